// Exporting one object on a D-Bus connection, and its GDBus callbacks.
#include "shell/dbus_export.h"

#include <stdexcept>
#include <string>

namespace velmora {
namespace {

// Keeps a DbusObject reachable on a D-Bus connection for as long as a DbusExport lives. GDBus
// calls the static callbacks with the object's address as user data, and they pass method calls
// and property reads on to its virtual methods. The export shares ownership of the connection but
// not of the object, which must outlive it.
void onMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer object) {
  static_cast<DbusObject*>(object)->call(method, parameters, invocation);
}

GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*, const char* property, GError** error,
                        gpointer object) {
  GVariant* value = static_cast<const DbusObject*>(object)->property(property);
  // GDBus expects an error to be set whenever a getter returns null.
  if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "Unknown property %s", property);
  return value;
}

constexpr GDBusInterfaceVTable kCalls{&onMethodCall, &onGetProperty, nullptr, {}};

}  // namespace

DbusExport::DbusExport(GDBusConnection* connection, const char* path, const char* introspection, DbusObject& object,
                       const char* what)
    : connection_(GObjectPtr<GDBusConnection>::share(connection)) {
  ErrorSlot error;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, error.out());
  if (node) {
    registration_ = g_dbus_connection_register_object(connection, path, node->interfaces[0], &kCalls, &object, nullptr,
                                                      error.out());
    // The registration holds its own reference to the interface description, so the parsed node
    // can go.
    g_dbus_node_info_unref(node);
  }
  // Valid ids are above 0, so 0 means that either the parsing or the registration failed, with the
  // reason in `error`.
  if (registration_ == 0) throw std::runtime_error(std::string(what) + " : " + error.message());
}

DbusExport::~DbusExport() { g_dbus_connection_unregister_object(connection_.get(), registration_); }

}  // namespace velmora
