// Desktop entry text: the Exec value quoted and escaped.
#include "platform/linux/desktop_entry.h"

#include <string_view>

namespace velmora {
namespace {

// Inside a quoted argument, these four are escaped with a backslash; "%" starts a field code unless doubled.
std::string quoteArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + '"';
}

// The escapes of every string value in the file, undone by readers before the quoting above.
std::string escapeValue(std::string_view value) {
  std::string escaped;
  for (char c : value) {
    if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\t') escaped += "\\t";
    else if (c == '\r') escaped += "\\r";
    else escaped += c;
  }
  return escaped;
}

}  // namespace

std::string autostartExecValue(const std::filesystem::path& executable) {
  return escapeValue(quoteArgument(executable.native()) + " --autostart");
}

std::string autostartDesktopEntry(const std::filesystem::path& executable) {
  std::string entry = "[Desktop Entry]\n";
  entry += "Type=Application\n";
  entry += "Version=1.0\n";
  entry += "Name=Velmora\n";
  entry += "Comment=Velmora - gestionnaire de tâches\n";
  entry += "Exec=" + autostartExecValue(executable) + "\n";
  entry += "Terminal=false\n";
  return entry;
}

}  // namespace velmora
