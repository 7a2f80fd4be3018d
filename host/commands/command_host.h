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

#include "commands/document/stored_document.h"
#include "commands/due_reminders.h"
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

// The commands the UI reaches through the bridge, the flags the host keeps and the document. Plain portable C++:
// the shell hands each bridge message to `answer` (commands/bridge_message.h), which runs its command through
// `dispatch`; it reads `closeToTray`, says whether the desktop shows a tray, and asks the document whether it
// changed on disk when its file monitor sees the document file change.
class CommandHost {
 public:
  // `executableDir` overrides the running executable's folder (tests); empty means look it up.
  explicit CommandHost(std::filesystem::path executableDir = {});
  // As above, with the file manager that the folder and export commands start (tests give a fake).
  CommandHost(std::filesystem::path executableDir, std::shared_ptr<FileManager> fileManager);

  // Runs the named command with its arguments object; answers its value or its error text.
  CommandOutcome dispatch(std::string_view command, const nlohmann::json& args);

  // The document: "data.json", its backups and what it held last. The shells start its read ahead and ask it
  // whether another program changed the file; the bridge's answers load and store it.
  StoredDocument& document() { return document_; }

  bool closeToTray() const { return closeToTray_.load(); }
  // Whether the desktop has a notification area (a tray host) to keep the program's icon in; true until told.
  void setTrayAvailable(bool available) { trayAvailable_.store(available); }

  // Why the data folder's lock could not be taken, in the words the window shows; `get_lock_failure` answers it.
  void setLockFailure(std::optional<std::string> text) { lockFailure_ = std::move(text); }

  // The data directory, prepared as every command prepares it.
  Result<std::filesystem::path, std::string> dataDirectory() const;

  // The reminders of the tasks due today, which `set_due_tasks` keeps told; `changed` is called after each.
  DueReminders& reminders() { return reminders_; }
  void onDueTasksChanged(std::function<void()> changed) { dueTasksChanged_ = std::move(changed); }

  // The clock that names backups and tells which day it is (tests set their own).
  void setClock(std::function<LocalTime()> clock);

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
  StoredDocument document_;
  std::optional<std::string> lockFailure_;  // set once, before the page starts
  std::function<LocalTime()> clock_ = localTimeNow;
  DueReminders reminders_{[this] { return dataDirectory(); }};
  std::function<void()> dueTasksChanged_;
};

}  // namespace velmora
