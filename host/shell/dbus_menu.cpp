// The tray menu over D-Bus in the layout protocol tray hosts read.
#include "shell/dbus_menu.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "shell/gobject_ptr.h"

namespace velmora {
namespace {

// Serves a flat menu to a tray host over D-Bus and runs the item the host reports as clicked. Ids
// carry the mapping: 0 is the root and id n is items_[n - 1]. Method calls arrive in call(), which
// picks a handler from a table; the handler unpacks the parameters, builds its answer, with
// layout() or properties() where items are described, and replies exactly once on each path.
// Values returned by those two are floating, so the call that takes them in becomes their owner.
constexpr const char* kInterface = "com.canonical.dbusmenu";
constexpr guint32 kRevision = 1;  // the menu never changes

// GDBus checks incoming arguments against these signatures before a call gets here, which is why
// the handlers unpack without testing types. A signature changed here must change in the matching
// g_variant_get and g_variant_new formats too.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
</node>)xml";

std::vector<std::string> stringList(GVariant* strv) {
  gsize length = 0;
  const char** strings = g_variant_get_strv(strv, &length);
  std::vector<std::string> list(strings, strings + length);
  // Only the array is ours to free; the strings belong to the variant, and the list holds copies
  // of them.
  g_free(strings);
  return list;
}

// An empty list of names asks for every property.
bool wanted(const std::vector<std::string>& names, const char* name) {
  return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

DbusMenu::DbusMenu(GDBusConnection* connection, const char* objectPath, std::vector<MenuItem> items)
    : items_(std::move(items)),
      export_(connection, objectPath, kIntrospection, *this, "menu de la zone de notification") {}

// The id must already be known to lie between 0 and items_.size(), as items_[id - 1] is not
// checked here. Names that the node does not have are left out of the result without an error.
GVariant* DbusMenu::properties(int id, const std::vector<std::string>& names) const {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  if (id == 0) {
    if (wanted(names, "children-display")) {
      g_variant_builder_add(&builder, "{sv}", "children-display", g_variant_new_string("submenu"));
    }
  } else {
    const MenuItem& item = items_[id - 1];
    if (wanted(names, "label")) {
      g_variant_builder_add(&builder, "{sv}", "label", g_variant_new_string(item.label.c_str()));
    }
    if (wanted(names, "enabled")) g_variant_builder_add(&builder, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    if (wanted(names, "visible")) g_variant_builder_add(&builder, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&builder);
}

// One node as (id, properties, children); `depth` -1 means the whole subtree.
GVariant* DbusMenu::layout(int id, int depth, const std::vector<std::string>& names) const {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  // Only the root has children. Depth 0 gives the root alone, 1 adds the items, and -1 never
  // reaches 0 on the way down (-1, then -2), so it sets no limit.
  if (id == 0 && depth != 0) {
    for (int child = 1; child <= static_cast<int>(items_.size()); ++child) {
      g_variant_builder_add(&children, "v", layout(child, depth - 1, names));
    }
  }
  // `@a{sv}` takes a finished value, while `av` takes the builder and ends it, so `children` needs
  // no g_variant_builder_end.
  return g_variant_new("(i@a{sv}av)", id, properties(id, names), &children);
}

void DbusMenu::call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) {
  using Handler = void (DbusMenu::*)(GVariant*, GDBusMethodInvocation*);
  static constexpr std::pair<std::string_view, Handler> handlers[] = {
      {"GetLayout", &DbusMenu::getLayout},
      {"GetGroupProperties", &DbusMenu::getGroupProperties},
      {"GetProperty", &DbusMenu::getProperty},
      {"Event", &DbusMenu::onEvent},
      {"EventGroup", &DbusMenu::onEventGroup},
      {"AboutToShow", &DbusMenu::aboutToShow},
      {"AboutToShowGroup", &DbusMenu::aboutToShowGroup},
  };
  for (const auto& [name, handler] : handlers) {
    // Compares the text, not the pointers, because `name` is a string_view.
    if (name == method) return (this->*handler)(parameters, invocation);
  }
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "Unknown method %s",
                                        method);
}

void DbusMenu::getLayout(GVariant* parameters, GDBusMethodInvocation* invocation) {
  gint32 parent = 0, depth = -1;
  GVariant* names = nullptr;
  g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
  // `@as` hands out a new reference, which this releases on every return, the unknown id included.
  GVariantPtr ownedNames(names);
  if (!exists(parent)) return unknownId(invocation, parent);
  GVariant* tree = layout(parent, depth, stringList(names));
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(u@(ia{sv}av))", kRevision, tree));
}

void DbusMenu::getGroupProperties(GVariant* parameters, GDBusMethodInvocation* invocation) {
  GVariant *ids = nullptr, *names = nullptr;
  g_variant_get(parameters, "(@ai@as)", &ids, &names);
  GVariantPtr ownedIds(ids), ownedNames(names);
  const std::vector<std::string> wantedNames = stringList(names);
  gsize count = 0;
  const auto* requested = static_cast<const gint32*>(g_variant_get_fixed_array(ids, &count, sizeof(gint32)));
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ia{sv})"));
  // Walking our own ids rather than the requested ones drops unknown ids and duplicates, and
  // answers in ascending order. With two items, a request for [2, 9, 2] gives a single entry, for
  // id 2.
  for (int id = 0; id <= static_cast<int>(items_.size()); ++id) {
    // No ids asked for means every item.
    const bool listed = count == 0 || std::find(requested, requested + count, id) != requested + count;
    if (listed) g_variant_builder_add(&builder, "(i@a{sv})", id, properties(id, wantedNames));
  }
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &builder));
}

void DbusMenu::getProperty(GVariant* parameters, GDBusMethodInvocation* invocation) {
  gint32 id = 0;
  const char* property = nullptr;
  g_variant_get(parameters, "(i&s)", &id, &property);
  if (!exists(id)) return unknownId(invocation, id);
  // Built with this one name as the filter, so the dictionary holds one entry or none. Sinking the
  // floating reference makes it a real one that GVariantPtr can release.
  GVariantPtr all(g_variant_ref_sink(properties(id, {property})));
  // A null type accepts a value of whatever type. A property of the other kind of node is missing
  // too: "label" on the root ends in the error below.
  GVariantPtr value(g_variant_lookup_value(all.get(), property, nullptr));
  if (!value) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "Unknown property %s",
                                          property);
    return;
  }
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value.get()));
}

void DbusMenu::onEvent(GVariant* parameters, GDBusMethodInvocation* invocation) {
  gint32 id = 0;
  const char* eventId = nullptr;
  g_variant_get(parameters, "(i&svu)", &id, &eventId, nullptr, nullptr);
  if (!exists(id)) return unknownId(invocation, id);
  // `eventId` points into the parameters, which may go with the invocation once the reply is sent,
  // so the text is copied first.
  const std::string event = eventId;
  // Answer first: choosing "quit" ends the process.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  handleEvent(id, event);
}

void DbusMenu::onEventGroup(GVariant* parameters, GDBusMethodInvocation* invocation) {
  GVariantIter* events = nullptr;
  g_variant_get(parameters, "(a(isvu))", &events);
  GVariantBuilder unknown;
  g_variant_builder_init(&unknown, G_VARIANT_TYPE("ai"));
  // Events are set aside with their own copy of the text, since the reply must go out before an
  // item runs and the iterator's strings do not last that long.
  std::vector<std::pair<int, std::string>> known;
  gint32 id = 0;
  const char* eventId = nullptr;
  while (g_variant_iter_loop(events, "(i&svu)", &id, &eventId, nullptr, nullptr)) {
    if (exists(id)) {
      known.emplace_back(id, eventId);
    } else {
      // Unknown ids do not fail the group: they are returned as idErrors while the other events
      // still run. With two items, events for ids 1 and 7 answer [7] and then handle 1.
      g_variant_builder_add(&unknown, "i", id);
    }
  }
  g_variant_iter_free(events);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &unknown));
  // Runs in the order the host sent the events.
  for (const auto& [item, event] : known) handleEvent(item, event);
}

void DbusMenu::aboutToShow(GVariant*, GDBusMethodInvocation* invocation) {
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));  // the menu never changes
}

void DbusMenu::aboutToShowGroup(GVariant*, GDBusMethodInvocation* invocation) {
  // The empty arrays need their `@ai` type written out, as the parser cannot infer an element type
  // from nothing.
  g_dbus_method_invocation_return_value(invocation, g_variant_new_parsed("(@ai [], @ai [])"));
}

void DbusMenu::handleEvent(int id, const std::string& event) {
  // Other events and clicks on the root have been answered by now and have no further effect. The
  // id was checked by the caller, so the index is in range.
  if (id > 0 && event == "clicked") items_[id - 1].chosen();
}

void DbusMenu::unknownId(GDBusMethodInvocation* invocation, int id) {
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "Unknown id %d", id);
}

// Read through DbusExport, whose getter turns null into an "Unknown property" error. These belong
// to the menu as a whole; an item's own properties come from properties().
GVariant* DbusMenu::property(std::string_view name) const {
  if (name == "Version") return g_variant_new_uint32(3);
  if (name == "TextDirection") return g_variant_new_string("ltr");
  if (name == "Status") return g_variant_new_string("normal");
  if (name == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

}  // namespace velmora
