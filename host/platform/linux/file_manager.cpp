// The desktop's file manager: its D-Bus interface when the session bus has one, else the default handler of
// folders through GIO. Either way the answer is read, so that a failure comes back with its reason.
#include "platform/file_manager.h"

#include <gio/gio.h>

namespace velmora {
namespace {

constexpr const char* fileManagerName = "org.freedesktop.FileManager1";
constexpr int kBusTimeoutMs = 1000;
// The command waits on the window's thread: long enough for a file manager to be started by the bus, short
// enough that the window never seems stuck. Past it, the file manager is taken to be on its way.
constexpr int kShowTimeoutMs = 3000;

// Asks the bus daemon itself; answers null when it does not answer with `replyType` in time.
GVariant* askBus(GDBusConnection* bus, const char* method, GVariant* parameters, const GVariantType* replyType) {
  return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     method, parameters, replyType, G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr,
                                     nullptr);
}

// Whether a file manager runs on the bus, or can be started by it.
bool fileManagerOnBus(GDBusConnection* bus) {
  g_autoptr(GVariant) owned = askBus(bus, "NameHasOwner", g_variant_new("(s)", fileManagerName), G_VARIANT_TYPE("(b)"));
  gboolean hasOwner = FALSE;
  if (owned != nullptr) g_variant_get(owned, "(b)", &hasOwner);
  if (hasOwner) return true;

  g_autoptr(GVariant) listed = askBus(bus, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"));
  if (listed == nullptr) return false;
  g_autofree const char** names = nullptr;
  g_variant_get(listed, "(^a&s)", &names);
  for (const char** name = names; name != nullptr && *name != nullptr; ++name) {
    if (g_strcmp0(*name, fileManagerName) == 0) return true;
  }
  return false;
}

std::string uriOf(const std::filesystem::path& path) {
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  return uri != nullptr ? uri : "";
}

// Asks the session's file manager (`ShowFolders` or `ShowItems`) and waits for its answer. False when there is
// none on the bus or it refused, so that the default handler is tried.
bool askFileManager(const char* method, const std::string& uri) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr || !fileManagerOnBus(bus)) return false;
  const char* uris[] = {uri.c_str(), nullptr};
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      bus, fileManagerName, "/org/freedesktop/FileManager1", fileManagerName, method, g_variant_new("(^ass)", uris, ""),
      nullptr, G_DBUS_CALL_FLAGS_NONE, kShowTimeoutMs, nullptr, &error);
  return reply != nullptr || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
}

// The application the desktop opens this kind of item with.
Status<std::string> launchDefault(const std::string& uri) {
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return done;
  return fail(std::string(error != nullptr ? error->message : "?"));
}

class DesktopFileManager final : public FileManager {
 public:
  Status<std::string> openFolder(const std::filesystem::path& folder) override {
    const auto uri = uriOf(folder);
    if (uri.empty()) return fail("Chemin invalide : " + folder.string());
    if (askFileManager("ShowFolders", uri)) return done;
    return launchDefault(uri);
  }

  // Without the file manager's interface, a file can only be shown by opening its folder.
  Status<std::string> showFile(const std::filesystem::path& file) override {
    const auto uri = uriOf(file);
    if (uri.empty()) return fail("Chemin invalide : " + file.string());
    if (askFileManager("ShowItems", uri)) return done;
    return openFolderByDefault(file.parent_path());
  }

 private:
  static Status<std::string> openFolderByDefault(const std::filesystem::path& folder) {
    const auto uri = uriOf(folder);
    if (uri.empty()) return fail("Chemin invalide : " + folder.string());
    return launchDefault(uri);
  }
};

}  // namespace

std::shared_ptr<FileManager> desktopFileManager() { return std::make_shared<DesktopFileManager>(); }

}  // namespace velmora
