// The single-instance lock: one running program per user.
#pragma once

#include <gio/gio.h>

namespace velmora {

// Takes the single-instance lock: the application's name on the session bus. When another instance holds
// it, this process becomes its messenger (the arguments go over when the application runs), and gives up
// with status 0 if the running instance has not answered within about a second.
// Throws std::runtime_error when registration fails.
void takeSingleInstanceLock(GApplication* application);

}  // namespace velmora
