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
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string autostartExecValue(const std::filesystem::path& executable) {
  return escapeValue(quoteArgument(executable.native()) + " --autostart");
}

std::string autostartDesktopEntry(const std::filesystem::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Velmora\n"
         "Comment=Velmora - gestionnaire de tâches\n"
         "Exec=" + autostartExecValue(executable) + "\n"
         "Terminal=false\n";
}

}  // namespace velmora
