// What the command line asks of a start.
#pragma once

#include <span>
#include <string_view>

namespace velmora {

// What the command line asks of a start. Only two arguments mean anything; every other one is ignored.
struct StartOptions {
  bool hidden = false;      // "--autostart", written by the login entry: start in the tray
  bool automation = false;  // "--automation": a WebDriver session drives the window (tests)
};

// `arguments` without the program name; exact, case-sensitive matches in any position.
inline StartOptions readStartOptions(std::span<const char* const> arguments) {
  StartOptions options;
  for (std::string_view argument : arguments) {
    if (argument == "--autostart") options.hidden = true;
    if (argument == "--automation") options.automation = true;
  }
  return options;
}

}  // namespace velmora
