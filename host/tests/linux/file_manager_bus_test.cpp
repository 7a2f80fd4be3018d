// Tests of the file manager reached over a private session bus.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/file_manager.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

constexpr const char* serviceName = "org.freedesktop.FileManager1";
constexpr const char* serviceXml =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
    "</interface></node>";

// A file manager on a private session bus that records the items it is asked to show.
class FakeFileManagerService {
 public:
  explicit FakeFileManagerService(const char* address) {
    connection_ =
        g_dbus_connection_new_for_address_sync(address,
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr);
    node_ = g_dbus_node_info_new_for_xml(serviceXml, nullptr);
    static const GDBusInterfaceVTable vtable{&FakeFileManagerService::onCall, nullptr, nullptr, {}};
    registration_ = g_dbus_connection_register_object(connection_, "/org/freedesktop/FileManager1",
                                                      node_->interfaces[0], &vtable, this, nullptr, nullptr);
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", serviceName, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  }

  ~FakeFileManagerService() {
    g_dbus_connection_unregister_object(connection_, registration_);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
    g_dbus_node_info_unref(node_);
  }

  bool ready() const { return connection_ != nullptr && registration_ != 0; }

  // Runs the default main context, where the calls arrive, until one has come or five seconds have passed.
  const std::vector<std::string>& waitForItems() {
    for (int i = 0; i < 500 && items_.empty(); ++i) {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      if (items_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return items_;
  }

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                     GDBusMethodInvocation* invocation, gpointer self) {
    if (g_strcmp0(method, "ShowItems") == 0) {
      g_autofree const char** uris = nullptr;
      const char* startupId = nullptr;
      g_variant_get(parameters, "(^a&s&s)", &uris, &startupId);
      for (const char** uri = uris; *uri != nullptr; ++uri)
        static_cast<FakeFileManagerService*>(self)->items_.push_back(*uri);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  GDBusConnection* connection_ = nullptr;
  GDBusNodeInfo* node_ = nullptr;
  unsigned registration_ = 0;
  std::vector<std::string> items_;
};

TEST(FileManagerOnTheBus, ShowsAnExportSelected) {
  TempFolder work;
  ScopedEnv keepBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  {
    // A fallback to xdg-open would fail the test: there is none on this PATH.
    ScopedEnv noXdgOpen{"PATH", work.path().string()};
    FakeFileManagerService service(g_test_dbus_get_bus_address(bus));
    ASSERT_TRUE(service.ready());
    const auto file = work / "Exports" / "Velmora sauvegarde.json";
    EXPECT_TRUE(desktopFileManager()->showFile(file).ok());
    g_autofree char* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    EXPECT_EQ(service.waitForItems(), std::vector<std::string>{uri});
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace velmora::testing
