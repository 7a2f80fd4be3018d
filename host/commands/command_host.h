// The commands the UI reaches through the bridge, and what each answers.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/due_reminders.h"
#include "commands/known_document.h"
#include "platform/local_time.h"
#include "platform/result.h"

namespace velmora {

class Arguments;
class FileManager;

// What a command answers: a JSON value, or the French error text shown to the user.
struct CommandOutcome {
  bool ok = true;
  nlohmann::json value;  // meaningful when ok
  std::string error;     // meaningful when !ok

  static CommandOutcome success(nlohmann::json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandOutcome failure(std::string error) { return {false, nullptr, std::move(error)}; }
};

// The commands the UI reaches through the bridge, the flags the host keeps and what "data.json" held when it
// was last loaded or saved. Plain portable C++: the shell forwards each bridge call to `dispatch`, reads
// `closeToTray`, says whether the desktop shows a tray, and asks `documentChangedOnDisk` when its file monitor
// sees the document file change.
class CommandHost {
 public:
  // `executableDir` overrides the running executable's folder (tests); empty means look it up.
  explicit CommandHost(std::filesystem::path executableDir = {});
  // As above, with the file manager that the folder and export commands start (tests give a fake).
  CommandHost(std::filesystem::path executableDir, std::shared_ptr<FileManager> fileManager);

  // Runs the named command with its arguments object; answers its value or its error text.
  CommandOutcome dispatch(std::string_view command, const nlohmann::json& args);

  // The one way the document is stored: `save_data` comes here, and so does the shell's direct path that
  // hands over the page's text without a JSON envelope. Touches no state of its own beyond the data
  // directory, so it may run on a worker thread while other commands run on the caller's.
  CommandOutcome saveDocumentText(std::string_view json);
  // The one way the document is read: `load_data` answers the same. The text, nothing before the first save,
  // or the error to show. Like `saveDocumentText`, it may run on a worker thread.
  Result<std::optional<std::string>, std::string> loadDocumentText();

  bool closeToTray() const { return closeToTray_.load(); }
  // Whether the desktop has a notification area (a tray host) to keep the program's icon in; true until told.
  void setTrayAvailable(bool available) { trayAvailable_.store(available); }

  // Whether another program has changed "data.json" since the program last loaded or saved it.
  bool documentChangedOnDisk();
  // The page took the document it was last given (`data_installed` does the same): it is the known one now.
  void takeLoadedDocument() { knownDocument_.takeOffered(); }

  // Why the data folder's lock could not be taken, in the words the window shows; `get_lock_failure` answers it.
  void setLockFailure(std::optional<std::string> text) { lockFailure_ = std::move(text); }

  // The data directory, prepared as every command prepares it.
  Result<std::filesystem::path, std::string> dataDirectory() const;

  // The reminders of the tasks due today, which `set_due_tasks` keeps told; `changed` is called after each.
  DueReminders& reminders() { return reminders_; }
  void onDueTasksChanged(std::function<void()> changed) { dueTasksChanged_ = std::move(changed); }

  // The clock that names backups and tells which day it is (tests set their own).
  void setClock(std::function<LocalTime()> clock) { clock_ = std::move(clock); }

 private:
  using Handler = CommandOutcome (CommandHost::*)(const Arguments&);
  static std::optional<Handler> handlerFor(std::string_view command);

  CommandOutcome loadData(const Arguments&);
  CommandOutcome saveData(const Arguments&);
  CommandOutcome getDataDir(const Arguments&);
  CommandOutcome openDataFolder(const Arguments&);
  CommandOutcome createTaskFolder(const Arguments&);
  CommandOutcome moveTaskFolder(const Arguments&);
  CommandOutcome openTaskFolder(const Arguments&);
  CommandOutcome exportFile(const Arguments&);
  CommandOutcome showExport(const Arguments&);
  CommandOutcome getAutostart(const Arguments&);
  CommandOutcome setAutostart(const Arguments&);
  CommandOutcome setCloseToTray(const Arguments&);
  CommandOutcome getTrayAvailable(const Arguments&);
  CommandOutcome appVersion(const Arguments&);
  CommandOutcome backupData(const Arguments&);
  CommandOutcome listBackups(const Arguments&);
  CommandOutcome readBackup(const Arguments&);
  CommandOutcome pruneBackups(const Arguments&);
  CommandOutcome dataChanged(const Arguments&);
  CommandOutcome dataInstalled(const Arguments&);
  CommandOutcome keepDocument(const Arguments&);
  CommandOutcome getLockFailure(const Arguments&);
  CommandOutcome setDueTasks(const Arguments&);

  std::filesystem::path executableDir_;
  std::shared_ptr<FileManager> fileManager_;
  std::atomic<bool> closeToTray_{false};
  std::atomic<bool> trayAvailable_{true};
  KnownDocument knownDocument_;
  std::optional<std::string> lockFailure_;  // set once, before the page starts
  std::function<LocalTime()> clock_ = localTimeNow;
  DueReminders reminders_{[this] { return dataDirectory(); }};
  std::function<void()> dueTasksChanged_;
};

}  // namespace velmora
