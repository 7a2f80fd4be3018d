// One object exported on a D-Bus connection from its introspection text, unexported when this goes away.
#pragma once

#include <gio/gio.h>

#include <string_view>

#include "shell/gobject_ptr.h"

namespace velmora {

// What an exported object answers: its method calls, and its properties (null for one it does not have).
class DbusObject {
 public:
  virtual void call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) = 0;
  virtual GVariant* property(std::string_view name) const = 0;

 protected:
  ~DbusObject() = default;
};

class DbusExport {
 public:
  // Exports the first interface of `introspection` at `path`, answered by `object`.
  // Throws std::runtime_error, its text led by `what`, when the object cannot be exported.
  DbusExport(GDBusConnection* connection, const char* path, const char* introspection, DbusObject& object,
             const char* what);
  DbusExport(const DbusExport&) = delete;
  DbusExport& operator=(const DbusExport&) = delete;
  ~DbusExport();

 private:
  GObjectPtr<GDBusConnection> connection_;
  guint registration_ = 0;
};

}  // namespace velmora
