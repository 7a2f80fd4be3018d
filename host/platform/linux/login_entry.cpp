// The login entry in the desktop session's autostart folder.
#include "platform/login_entry.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/file_system.h"
#include "platform/linux/desktop_entry.h"

namespace velmora::login {
namespace {

using std::filesystem::path;

// The desktop session starts every entry of this folder at login.
std::optional<path> autostartFolder() {
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return path(config) / "autostart";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return path(home) / ".config" / "autostart";
  return std::nullopt;
}

std::optional<path> entryFile() {
  auto folder = autostartFolder();
  if (!folder) return std::nullopt;
  return *folder / "velmora.desktop";
}

Failure<EntryFailure> refused(OsError reason) { return fail(EntryFailure{true, reason}); }

}  // namespace

bool entryExists() {
  auto entry = entryFile();
  return entry && fs::exists(*entry);
}

Status<EntryFailure> writeEntry(const path& executable) {
  auto entry = entryFile();
  if (!entry) return refused(OsError{ENOENT});
  if (auto created = fs::createFolders(entry->parent_path()); !created) return refused(created.error());
  // Written beside and renamed over, so that a session starting meanwhile never reads half an entry.
  path temp = *entry;
  temp += ".tmp";
  if (auto written = fs::writeFile(temp, autostartDesktopEntry(executable), fs::Durability::flushed); !written) {
    return refused(written.error());
  }
  if (auto renamed = fs::renameReplacing(temp, *entry); !renamed) return refused(renamed.error());
  return done;
}

Status<EntryFailure> removeEntry() {
  auto entry = entryFile();
  if (!entry) return done;
  if (auto removed = fs::removeFile(*entry); !removed && removed.error().code != ENOENT) {
    return refused(removed.error());
  }
  return done;
}

}  // namespace velmora::login
