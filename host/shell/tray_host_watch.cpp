// Reading and following the status notifier watcher's tray host.
#include "shell/tray_host_watch.h"

namespace velmora {
namespace {

// Keeps one yes-or-no answer, whether a tray host is registered, and reports its changes through a
// callback. The constructor reads it with a blocking call, then subscribes to the watcher's
// signals and to its name coming and going on the bus. What arrives there either settles the
// answer at once or leads to an asynchronous question, and every new answer goes through `set`,
// which drops repeats. The callbacks hold a bare pointer to the object, so the destructor has to
// stop them.
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr int kFirstAnswerMs = 1000;

// The call this is passed to takes over the floating reference, so each question needs a new one.
GVariant* hostRegisteredQuery() { return g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"); }

// The property's value in a Properties.Get reply; no watcher, or one that does not say, counts as no host.
bool hostRegisteredIn(GVariant* reply) {
  if (!reply) return false;
  GVariantPtr boxed(g_variant_get_child_value(reply, 0));
  GVariantPtr value(g_variant_get_variant(boxed.get()));
  return g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value.get());
}

}  // namespace

TrayHostWatch::TrayHostWatch(GDBusConnection* connection, std::function<void(bool)> changed)
    : connection_(GObjectPtr<GDBusConnection>::share(connection)),
      cancellable_(GObjectPtr<GCancellable>::adopt(g_cancellable_new())),
      changed_(std::move(changed)) {
  // No auto-start: asking must not launch a watcher where none runs.
  GVariantPtr reply(g_dbus_connection_call_sync(
      connection, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get", hostRegisteredQuery(),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kFirstAnswerMs, nullptr, nullptr));
  present_ = hostRegisteredIn(reply.get());
  signals_ =
      g_dbus_connection_signal_subscribe(connection, kWatcherName, kWatcherInterface, nullptr, kWatcherPath, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, &TrayHostWatch::onWatcherSignal, this, nullptr);
  // GLib reports the name's present state soon after the watch is set, so a watcher already
  // running is asked a second time; that catches a host that changed between the first answer and
  // the subscription.
  watcherWatch_ = g_bus_watch_name_on_connection(connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                 &TrayHostWatch::onWatcherAppeared, &TrayHostWatch::onWatcherVanished,
                                                 this, nullptr);
}

TrayHostWatch::~TrayHostWatch() {
  // An unfinished question still gets its callback after this, with a cancelled error, and
  // `onHostAnswer` then returns without touching `self`.
  g_cancellable_cancel(cancellable_.get());
  g_bus_unwatch_name(watcherWatch_);
  g_dbus_connection_signal_unsubscribe(connection_.get(), signals_);
}

void TrayHostWatch::onWatcherAppeared(GDBusConnection*, const char*, const char*, gpointer self) {
  static_cast<TrayHostWatch*>(self)->askWatcher();
}

void TrayHostWatch::onWatcherVanished(GDBusConnection*, const char*, gpointer self) {
  static_cast<TrayHostWatch*>(self)->set(false);
}

void TrayHostWatch::onWatcherSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                                    GVariant*, gpointer self) {
  auto* watch = static_cast<TrayHostWatch*>(self);
  if (g_strcmp0(signal, "StatusNotifierHostRegistered") == 0) watch->set(true);
  // Another host may still be there: the watcher knows.
  if (g_strcmp0(signal, "StatusNotifierHostUnregistered") == 0) watch->askWatcher();
}

void TrayHostWatch::askWatcher() {
  g_dbus_connection_call(connection_.get(), kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
                         hostRegisteredQuery(), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                         cancellable_.get(), &TrayHostWatch::onHostAnswer, this);
}

void TrayHostWatch::onHostAnswer(GObject* connection, GAsyncResult* result, gpointer self) {
  ErrorSlot error;
  GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, error.out()));
  // Cancelled: the watch is gone, and `self` with it.
  if (!reply && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  // Errors other than cancellation, such as a watcher that left before answering, give a null
  // reply and so false.
  static_cast<TrayHostWatch*>(self)->set(hostRegisteredIn(reply.get()));
}

void TrayHostWatch::set(bool present) {
  if (present == present_) return;
  // Stored before the call, so a callback that reads `hostPresent()` finds the new answer.
  present_ = present;
  changed_(present);
}

}  // namespace velmora
