// The desktop's notification service over GDBus: capabilities, the notice, and what the user does with it.
#include "shell/desktop_notifications.h"

#include <string>
#include <utility>

namespace velmora {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kShowAction = "show";

bool hasCapability(GVariant* reply, const char* wanted) {
  GVariantIter* names = nullptr;
  g_variant_get(reply, "(as)", &names);
  bool found = false;
  const char* name = nullptr;
  while (!found && g_variant_iter_next(names, "&s", &name)) found = g_strcmp0(name, wanted) == 0;
  g_variant_iter_free(names);
  return found;
}

// The body as markup: only the three characters that markup reads are escaped (servers take a subset of HTML,
// where the apostrophe's XML entity is not always known).
std::string asMarkup(const std::string& text) {
  std::string markup;
  markup.reserve(text.size());
  for (char c : text) {
    if (c == '&') markup += "&amp;";
    else if (c == '<') markup += "&lt;";
    else if (c == '>') markup += "&gt;";
    else markup += c;
  }
  return markup;
}

// The reply of a call to the service, or null once the failure is told; a call cancelled because the
// notifications are going away is no failure.
GVariantPtr replyOf(GObject* source, GAsyncResult* result) {
  ErrorSlot error;
  GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, error.out()));
  if (!reply && !g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
    g_message("Notification impossible : %s", error.message());
  return reply;
}

}  // namespace

DesktopNotifications::DesktopNotifications(GDBusConnection* connection, std::function<void()> opened)
    : connection_(GObjectPtr<GDBusConnection>::share(connection)),
      cancellable_(GObjectPtr<GCancellable>::adopt(g_cancellable_new())),
      opened_(std::move(opened)) {
  // Signals of the service's owner only; each also names a notice, which must be the one this program shows.
  subscription_ =
      g_dbus_connection_signal_subscribe(connection, kService, kInterface, nullptr, kPath, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, &DesktopNotifications::onSignal, this, nullptr);
}

DesktopNotifications::~DesktopNotifications() {
  g_cancellable_cancel(cancellable_.get());
  g_dbus_connection_signal_unsubscribe(connection_.get(), subscription_);
}

// The service is asked first whether it reads markup in the body (the titles are then escaped, so that a "<" in
// one shows as itself) and whether it offers actions.
void DesktopNotifications::show(const ReminderNotice& notice) {
  notice_ = notice;
  g_dbus_connection_call(connection_.get(), kService, kPath, kInterface, "GetCapabilities", nullptr,
                         G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 5000, cancellable_.get(),
                         &DesktopNotifications::onCapabilities, this);
}

void DesktopNotifications::withdraw() {
  if (shown_ == 0) return;
  g_dbus_connection_call(connection_.get(), kService, kPath, kInterface, "CloseNotification",
                         g_variant_new("(u)", std::exchange(shown_, 0)), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
                         cancellable_.get(), nullptr, nullptr);
}

void DesktopNotifications::onCapabilities(GObject* source, GAsyncResult* result, gpointer self) {
  GVariantPtr reply = replyOf(source, result);
  if (!reply) return;
  static_cast<DesktopNotifications*>(self)->send(hasCapability(reply.get(), "body-markup"),
                                                 hasCapability(reply.get(), "actions"));
}

void DesktopNotifications::send(bool markup, bool actions) {
  const std::string body = markup ? asMarkup(notice_.body) : notice_.body;
  GVariantBuilder actionList;
  g_variant_builder_init(&actionList, G_VARIANT_TYPE("as"));
  if (actions) {
    // "default" is opening the notice itself; servers draw no button for it.
    for (const char* entry : {"default", "", kShowAction, "Afficher"}) g_variant_builder_add(&actionList, "s", entry);
  }
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("org.velmora.Velmora"));
  g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
  GVariant* parameters = g_variant_new("(susssasa{sv}i)", "Velmora", shown_, "velmora", notice_.summary.c_str(),
                                       body.c_str(), &actionList, &hints, -1);
  g_dbus_connection_call(connection_.get(), kService, kPath, kInterface, "Notify", parameters, G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, 5000, cancellable_.get(), &DesktopNotifications::onShown, this);
}

void DesktopNotifications::onShown(GObject* source, GAsyncResult* result, gpointer self) {
  GVariantPtr reply = replyOf(source, result);
  if (!reply) return;
  g_variant_get(reply.get(), "(u)", &static_cast<DesktopNotifications*>(self)->shown_);
}

void DesktopNotifications::onSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                                    GVariant* parameters, gpointer self) {
  auto* notifications = static_cast<DesktopNotifications*>(self);
  if (g_strcmp0(signal, "ActionInvoked") != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) return;
  guint32 id = 0;
  const char* action = nullptr;
  g_variant_get(parameters, "(u&s)", &id, &action);
  const bool ours = id != 0 && id == notifications->shown_;
  if (ours && (g_strcmp0(action, "default") == 0 || g_strcmp0(action, kShowAction) == 0)) notifications->opened_();
}

}  // namespace velmora
