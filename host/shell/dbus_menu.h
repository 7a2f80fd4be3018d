// The tray menu's entries, and the menu published over D-Bus.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dbus_export.h"

namespace velmora {

// One entry of the tray menu: its name, the label shown, and what choosing it does.
struct MenuItem {
  std::string id;
  std::string label;
  std::function<void()> chosen;
};

// A flat menu published over D-Bus in the layout protocol tray hosts read (com.canonical.dbusmenu).
// Items get the numeric ids 1, 2, … in order; 0 is the root.
class DbusMenu final : private DbusObject {
 public:
  // Throws std::runtime_error when the object cannot be exported.
  DbusMenu(GDBusConnection* connection, const char* objectPath, std::vector<MenuItem> items);
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;

 private:
  void call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) override;
  GVariant* property(std::string_view name) const override;
  void getLayout(GVariant* parameters, GDBusMethodInvocation* invocation);
  void getGroupProperties(GVariant* parameters, GDBusMethodInvocation* invocation);
  void getProperty(GVariant* parameters, GDBusMethodInvocation* invocation);
  void onEvent(GVariant* parameters, GDBusMethodInvocation* invocation);
  void onEventGroup(GVariant* parameters, GDBusMethodInvocation* invocation);
  void aboutToShow(GVariant* parameters, GDBusMethodInvocation* invocation);
  void aboutToShowGroup(GVariant* parameters, GDBusMethodInvocation* invocation);
  void handleEvent(int id, const std::string& event);
  static void unknownId(GDBusMethodInvocation* invocation, int id);
  GVariant* layout(int id, int depth, const std::vector<std::string>& names) const;
  GVariant* properties(int id, const std::vector<std::string>& names) const;
  bool exists(int id) const { return id >= 0 && id <= static_cast<int>(items_.size()); }

  std::vector<MenuItem> items_;
  DbusExport export_;
};

}  // namespace velmora
