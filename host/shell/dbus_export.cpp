#include "shell/dbus_export.h"

#include <stdexcept>
#include <string>

namespace velmora {

DbusExport::DbusExport(GDBusConnection* connection, const char* path, const char* introspection,
                       const GDBusInterfaceVTable& vtable, gpointer self, const char* what)
    : connection_(GObjectPtr<GDBusConnection>::share(connection)) {
  ErrorSlot error;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, error.out());
  if (node) {
    registration_ =
        g_dbus_connection_register_object(connection, path, node->interfaces[0], &vtable, self, nullptr, error.out());
    g_dbus_node_info_unref(node);
  }
  if (registration_ == 0) throw std::runtime_error(std::string(what) + " : " + error.message());
}

DbusExport::~DbusExport() { g_dbus_connection_unregister_object(connection_.get(), registration_); }

}  // namespace velmora
