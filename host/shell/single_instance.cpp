// The single-instance lock on the session bus.
#include "shell/single_instance.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "shell/gobject_ptr.h"

namespace velmora {
namespace {

constexpr unsigned kHandOverSeconds = 1;

// The running instance did not answer: the launch has done what it could.
void giveUp(int) { _exit(0); }

void armHandOverDeadline() {
  struct sigaction action {};
  action.sa_handler = giveUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(kHandOverSeconds);
}

void disarmHandOverDeadline() {
  alarm(0);
  signal(SIGALRM, SIG_DFL);
}

// Whether an instance already holds the name: then even registering talks to it, and may wait on it.
bool lockIsHeld(const char* applicationId) {
  GObjectPtr<GDBusConnection> bus =
      GObjectPtr<GDBusConnection>::adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return false;
  GVariantPtr reply(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", applicationId), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr));
  gboolean held = FALSE;
  if (reply) g_variant_get(reply.get(), "(b)", &held);
  return held;
}

}  // namespace

void takeSingleInstanceLock(GApplication* application) {
  if (lockIsHeld(g_application_get_application_id(application))) armHandOverDeadline();
  ErrorSlot error;
  if (!g_application_register(application, nullptr, error.out())) {
    disarmHandOverDeadline();
    throw std::runtime_error(error.message());
  }
  if (g_application_get_is_remote(application)) {
    armHandOverDeadline();
  } else {
    disarmHandOverDeadline();
  }
}

}  // namespace velmora
