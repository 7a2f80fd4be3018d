#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {

struct MenuItem {
  std::string id;  // what the host is told when the item is chosen
  std::string label;
};

// A flat menu published over D-Bus in the layout protocol tray hosts read (com.canonical.dbusmenu).
// Items get the numeric ids 1, 2, … in order; 0 is the root.
class DbusMenu {
 public:
  using ChosenHandler = std::function<void(const std::string& id)>;

  // Throws std::runtime_error when the object cannot be exported.
  DbusMenu(GDBusConnection* connection, const char* objectPath, std::vector<MenuItem> items, ChosenHandler chosen);
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;
  ~DbusMenu();

 private:
  static void onMethodCall(GDBusConnection*, const char* sender, const char* path, const char* interface,
                           const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* onGetProperty(GDBusConnection*, const char* sender, const char* path, const char* interface,
                                 const char* property, GError** error, gpointer self);

  void call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation);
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

  GDBusConnection* connection_;
  std::vector<MenuItem> items_;
  ChosenHandler chosen_;
  guint registration_ = 0;
};

}  // namespace velmora
