// One object exported on a D-Bus connection from its introspection text, unexported when this goes away.
#pragma once

#include <gio/gio.h>

#include "shell/gobject_ptr.h"

namespace velmora {

class DbusExport {
 public:
  // Exports the first interface of `introspection` at `path`, its calls going to `vtable` with `self`.
  // Throws std::runtime_error, its text led by `what`, when the object cannot be exported.
  DbusExport(GDBusConnection* connection, const char* path, const char* introspection,
             const GDBusInterfaceVTable& vtable, gpointer self, const char* what);
  DbusExport(const DbusExport&) = delete;
  DbusExport& operator=(const DbusExport&) = delete;
  ~DbusExport();

 private:
  GObjectPtr<GDBusConnection> connection_;
  guint registration_ = 0;
};

}  // namespace velmora
