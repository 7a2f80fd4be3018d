// The tray icon as a status notifier item on the session bus.
#include "shell/tray_icon.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <string_view>

#include "shell/app_icon.h"

namespace velmora {
namespace {

// Publishes an object that tray hosts read over D-Bus to draw the icon, and passes clicks on it
// back to the program. Construction prepares the menu and the icon data, exports the item, claims
// a bus name and then watches for the status notifier watcher; each time that appears, the item is
// registered under the claimed name. Hosts then read values through `property` and send clicks
// through `call`. Of the stored values only the tooltip changes after construction, and a signal
// announces it.
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kTitle = "Velmora";
constexpr const char* kIconName = "velmora";  // present when the program is installed

// Must agree with the code below: each property listed here has a branch in `property` that
// returns a value of the declared type.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

GVariant* emptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The icon at the sizes trays commonly draw, for hosts that do not find it in the icon theme.
GVariant* iconPixmaps() {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  for (int size : {16, 22, 24, 32, 48, 64}) {
    GObjectPtr<GdkPixbuf> pixbuf = appIconPixbuf(size);
    const IconPixmap pixmap = toIconPixmap(pixbuf.get());
    // A size without pixels is left out; if all are, the builder's full type still makes a valid
    // empty array.
    if (pixmap.argb.empty()) continue;
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(), pixmap.argb.size(), 1);
    g_variant_builder_add(&builder, "(ii@ay)", pixmap.width, pixmap.height, bytes);
  }
  // Sinking turns the builder's floating reference into a full one, which `pixmaps_` holds so that
  // the sizes are rendered once.
  return g_variant_ref_sink(g_variant_builder_end(&builder));
}

bool iconThemeHasAppIcon() {
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  return theme && gtk_icon_theme_has_icon(theme, kIconName);
}

}  // namespace

// Members are built in the order of their declaration, so `item_`, which answers from `pixmaps_`
// and `toolTip_`, comes after both and is destroyed before them. The bus name carries the process
// id: for pid 4321 it is org.kde.StatusNotifierItem-4321-1.
TrayIcon::TrayIcon(GDBusConnection* connection, std::vector<MenuItem> menu, std::function<void()> activated)
    : connection_(GObjectPtr<GDBusConnection>::share(connection)),
      activated_(std::move(activated)),
      menu_(connection, kMenuPath, std::move(menu)),
      busName_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1"),
      pixmaps_(iconPixmaps()),
      toolTip_(kTitle),
      item_(connection, kItemPath, kIntrospection, *this, "icône de la zone de notification") {
  nameOwner_ = g_bus_own_name_on_connection(connection, busName_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                                            nullptr, nullptr);
  // Set after the name is claimed, since registration hands that name over. A watcher already
  // running is reported too, so start-up needs no separate registration.
  watcherWatch_ =
      g_bus_watch_name_on_connection(connection, "org.kde.StatusNotifierWatcher", G_BUS_NAME_WATCHER_FLAGS_NONE,
                                     &TrayIcon::onWatcherAppeared, nullptr, this, nullptr);
}

TrayIcon::~TrayIcon() {
  g_bus_unwatch_name(watcherWatch_);
  g_bus_unown_name(nameOwner_);
  // The answer to a "quit" chosen from the menu is still queued when the process ends.
  g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
}

void TrayIcon::setToolTip(const std::string& text) {
  if (text == toolTip_) return;
  // Stored before the signal goes out: the signal carries no text, and a host that reads `ToolTip`
  // in response must find the new one.
  toolTip_ = text;
  g_dbus_connection_emit_signal(connection_.get(), nullptr, kItemPath, "org.kde.StatusNotifierItem", "NewToolTip",
                                nullptr, nullptr);
}

void TrayIcon::onWatcherAppeared(GDBusConnection* connection, const char*, const char*, gpointer self) {
  const std::string& busName = static_cast<TrayIcon*>(self)->busName_;
  g_dbus_connection_call(connection, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                         "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem",
                         g_variant_new("(s)", busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                         nullptr);
}

void TrayIcon::call(const char* method, GVariant*, GDBusMethodInvocation* invocation) {
  // Answered before acting, so the host is not kept waiting while `activated_` runs. Methods other
  // than `Activate` get the same empty reply and do nothing more.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // A left click; the menu (right click) is drawn by the tray host from the menu object.
  if (g_strcmp0(method, "Activate") == 0) activated_();
}

GVariant* TrayIcon::property(std::string_view name) const {
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string("velmora");
  if (name == "Title") return g_variant_new_string(kTitle);
  if (name == "Status") return g_variant_new_string("Active");
  if (name == "WindowId") return g_variant_new_int32(0);
  // Looked up at each read; an empty name leaves hosts to use `IconPixmap`.
  if (name == "IconName") return g_variant_new_string(iconThemeHasAppIcon() ? kIconName : "");
  // The other values are made anew for each read, but this one is kept, so it is given out with an
  // added reference and `pixmaps_` keeps its own.
  if (name == "IconPixmap") return g_variant_ref(pixmaps_.get());
  if (name == "OverlayIconName" || name == "AttentionIconName" || name == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return emptyPixmaps();
  // The fields are icon name, pixmaps, title and description. Before the first `setToolTip` this
  // gives ("", [], "Velmora", "").
  if (name == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", emptyPixmaps(), toolTip_.c_str(), "");
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (name == "Menu") return g_variant_new_object_path(kMenuPath);
  return nullptr;
}

}  // namespace velmora
