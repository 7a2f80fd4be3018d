// Tests of the file manager reached over a private session bus.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/file_manager.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

constexpr const char* serviceName = "org.freedesktop.FileManager1";
// Both methods take an array of URIs and a startup id; the format string in onCall must match
// these argument types.
constexpr const char* serviceXml =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowFolders'><arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
    "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
    "</interface></node>";

// A file manager on a private session bus that records what it is asked to show. It answers on a thread of
// its own, as another process would, while the file manager under test waits for the answer.
class FakeFileManagerService {
 public:
  explicit FakeFileManagerService(std::string address) : address_(std::move(address)) {
    // The thread starts in the constructor's body, when every member is initialised; it uses flags
    // and a mutex that are declared after thread_.
    thread_ = std::thread([this] { serve(); });
    // Waits at most 500 times 10 ms, about 5 seconds, so a service that hangs makes the test fail
    // at ready() instead of blocking here.
    for (int i = 0; i < 500 && !started_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // The thread uses this object's members, so it has to end before they are destroyed.
  ~FakeFileManagerService() {
    stop_ = true;
    thread_.join();
  }

  bool ready() const { return ready_; }

  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void serve() {
    GMainContext* context = g_main_context_new();
    // GIO delivers the calls for an object to the context that was the thread's default at
    // registration, so this comes first. Otherwise they would go to a context that this loop does
    // not run.
    g_main_context_push_thread_default(context);
    // An address opened directly needs both flags: one to authenticate as the client, the other to
    // say hello to the bus and get a name on it.
    GDBusConnection* connection =
        g_dbus_connection_new_for_address_sync(address_.c_str(),
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(serviceXml, nullptr);
    static const GDBusInterfaceVTable vtable{&FakeFileManagerService::onCall, nullptr, nullptr, {}};
    unsigned registration = 0;
    if (connection != nullptr) {
      // The object is registered before the name is requested, so whoever finds the name also
      // finds the object behind it.
      registration = g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1", node->interfaces[0],
                                                       &vtable, this, nullptr, nullptr);
      g_autoptr(GVariant) reply =
          g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", serviceName, 0u),
                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      ready_ = registration != 0 && reply != nullptr;
    }
    // Set after ready_ and also when the connection failed: the constructor stops waiting either
    // way, and ready() then tells the outcome.
    started_ = true;
    while (!stop_) {
      // Handles whatever is pending without blocking; a blocking wait would not notice stop_ until
      // another event came.
      while (g_main_context_iteration(context, FALSE)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (connection != nullptr) {
      g_dbus_connection_unregister_object(connection, registration);
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_dbus_node_info_unref(node);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                     GDBusMethodInvocation* invocation, gpointer self) {
    auto* service = static_cast<FakeFileManagerService*>(self);
    // The format borrows the strings from parameters and allocates only the array, so only the
    // array is freed.
    g_autofree const char** uris = nullptr;
    const char* startupId = nullptr;
    g_variant_get(parameters, "(^a&s&s)", &uris, &startupId);
    {
      // The call is recorded before the reply is sent, so a caller that has its answer is sure to
      // find the entry in calls().
      std::lock_guard lock(service->mutex_);
      for (const char** uri = uris; *uri != nullptr; ++uri) service->calls_.push_back(std::string(method) + " " + *uri);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  std::string address_;
  std::thread thread_;
  std::atomic<bool> started_{false}, ready_{false}, stop_{false};
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

std::string uriOf(const stdfs::path& path) {
  // The URI form escapes characters, as in "Velmora%20sauvegarde.json" for the file below. The
  // returned string is a copy made before the buffer is freed.
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  return uri;
}

TEST(FileManagerOnTheBus, OpensFoldersAndShowsFilesThroughItsInterface) {
  TempFolder work;
  // Starting and stopping the test bus changes this variable for the whole process, so the guard
  // is set before either.
  ScopedEnv keepBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  {
    // The desktop's default handler would fail the test: there is none among these folders.
    ScopedEnv noHandlers{"XDG_DATA_DIRS", work.path().string()};
    ScopedEnv noOwnHandlers{"XDG_DATA_HOME", work.path().string()};
    FakeFileManagerService service(g_test_dbus_get_bus_address(bus));
    ASSERT_TRUE(service.ready());
    const auto folder = work / "Taches" / "A1B2C3";
    const auto file = work / "Exports" / "Velmora sauvegarde.json";
    auto fileManager = desktopFileManager();
    EXPECT_TRUE(fileManager->openFolder(folder).ok());
    EXPECT_TRUE(fileManager->showFile(file).ok());
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"ShowFolders " + uriOf(folder), "ShowItems " + uriOf(file)}));
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace velmora::testing
