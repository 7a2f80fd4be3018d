// The desktop's file manager over the session bus, or xdg-open without one.
#include "platform/file_manager.h"

#include <gio/gio.h>

#include "platform/linux/spawn.h"

namespace velmora {
namespace {

constexpr const char* fileManagerName = "org.freedesktop.FileManager1";
constexpr int kBusTimeoutMs = 1000;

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

// Asks the session's file manager to show the file selected. The call is sent without waiting for its answer.
bool showItemsOverBus(const std::filesystem::path& file) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr || !fileManagerOnBus(bus)) return false;
  g_autofree char* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  if (uri == nullptr) return false;
  const char* uris[] = {uri, nullptr};
  g_dbus_connection_call(bus, fileManagerName, "/org/freedesktop/FileManager1", fileManagerName, "ShowItems",
                         g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                         nullptr);
  // Without an answer to wait for, only sending is left; make sure it happens even if this was the last reference
  // to the connection.
  g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  return true;
}

class DesktopFileManager final : public FileManager {
 public:
  Status<> openFolder(const std::filesystem::path& folder) override { return spawnDetached({"xdg-open", folder}); }

  Status<> showFile(const std::filesystem::path& file) override {
    if (showItemsOverBus(file)) return done;
    return openFolder(file.parent_path());
  }
};

}  // namespace

std::shared_ptr<FileManager> desktopFileManager() { return std::make_shared<DesktopFileManager>(); }

}  // namespace velmora
