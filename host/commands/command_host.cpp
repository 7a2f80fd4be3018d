// The command table and the commands the UI calls.
#include "commands/command_host.h"

#include <array>
#include <cctype>
#include <utility>

#include "commands/arguments.h"
#include "commands/data_directory.h"
#include "commands/document/backups.h"
#include "commands/exports.h"
#include "commands/login_start.h"
#include "commands/product.h"
#include "commands/reminder_day.h"
#include "commands/task_folders.h"
#include "commands/utf8.h"
#include "platform/file_manager.h"

namespace velmora {
namespace {

// Runs the page's commands by name: `dispatch` finds the handler in a fixed table, wraps the JSON
// in `Arguments` and calls it. A handler reads its arguments first and returns at the first error,
// then passes the work to the document, to free functions working from the executable's or the
// data folder, or to the host's own state. The `outcomeOf` overloads turn results into a
// `CommandOutcome`. Handlers return error texts raw, because `dispatch` makes them displayable in
// one place.
CommandOutcome outcomeOf(const Status<std::string>& status) {
  return status ? CommandOutcome::success() : CommandOutcome::failure(status.error());
}

// For values that convert to JSON as they are. The plain overloads below win over this template
// for their own types, since a non-template is preferred on an equal match.
template <class T>
CommandOutcome outcomeOf(const Result<T, std::string>& result) {
  return result ? CommandOutcome::success(*result) : CommandOutcome::failure(result.error());
}

// An empty optional answers null, which the page can tell from a text that is present but empty
// ("").
CommandOutcome outcomeOf(const Result<std::optional<std::string>, std::string>& result) {
  if (!result) return CommandOutcome::failure(result.error());
  return result->has_value() ? CommandOutcome::success(**result) : CommandOutcome::success();
}

// A save answers null, or what the user must be told about the copies made before it.
CommandOutcome outcomeOf(const Result<SaveNotice, std::string>& result) {
  if (!result) return CommandOutcome::failure(result.error());
  return CommandOutcome::success(noticeValue(*result));
}

}  // namespace

CommandHost::CommandHost(std::filesystem::path executableDir)
    : CommandHost(std::move(executableDir), desktopFileManager()) {}

// `document_` is built from the member, as the parameter has been moved from by then. This relies
// on `executableDir_` being declared before `document_` in the class.
CommandHost::CommandHost(std::filesystem::path executableDir, std::shared_ptr<FileManager> fileManager)
    : executableDir_(std::move(executableDir)), fileManager_(std::move(fileManager)), document_(executableDir_) {}

void CommandHost::setClock(std::function<LocalTime()> clock) {
  // The document gets a copy before the original is moved away. Both must follow the same clock,
  // or the backups made by the document and the pruning done here could disagree on the day.
  document_.setClock(clock);
  clock_ = std::move(clock);
}

std::optional<CommandHost::Handler> CommandHost::handlerFor(std::string_view command) {
  // Keep the size equal to the number of rows. One row too many does not compile, but a spare slot
  // would hold an empty name with a null handler, which an empty command name would match.
  static constexpr std::array<std::pair<std::string_view, Handler>, 23> table{{
      {"load_data", &CommandHost::loadData},
      {"save_data", &CommandHost::saveData},
      {"get_data_dir", &CommandHost::getDataDir},
      {"open_data_folder", &CommandHost::openDataFolder},
      {"create_task_folder", &CommandHost::createTaskFolder},
      {"move_task_folder", &CommandHost::moveTaskFolder},
      {"open_task_folder", &CommandHost::openTaskFolder},
      {"export_file", &CommandHost::exportFile},
      {"show_export", &CommandHost::showExport},
      {"get_autostart", &CommandHost::getAutostart},
      {"set_autostart", &CommandHost::setAutostart},
      {"set_close_to_tray", &CommandHost::setCloseToTray},
      {"get_tray_available", &CommandHost::getTrayAvailable},
      {"app_version", &CommandHost::appVersion},
      {"backup_data", &CommandHost::backupData},
      {"list_backups", &CommandHost::listBackups},
      {"read_backup", &CommandHost::readBackup},
      {"prune_backups", &CommandHost::pruneBackups},
      {"data_changed", &CommandHost::dataChanged},
      {"data_installed", &CommandHost::dataInstalled},
      {"keep_document", &CommandHost::keepDocument},
      {"get_lock_failure", &CommandHost::getLockFailure},
      {"set_due_tasks", &CommandHost::setDueTasks},
  }};
  for (const auto& [name, handler] : table) {
    if (name == command) return handler;
  }
  return std::nullopt;
}

CommandOutcome CommandHost::dispatch(std::string_view command, const nlohmann::json& args) {
  auto handler = handlerFor(command);
  if (!handler) return CommandOutcome::failure("Command " + std::string(command) + " not found");
  // `->*` applies the member pointer and the next star opens the optional. `Arguments` only refers
  // to the command and its JSON, so a handler must not keep it beyond the call.
  CommandOutcome outcome = (this->**handler)(Arguments(command, args));
  // Error texts carry paths and system messages, which need not be UTF-8; the page only takes text.
  if (!outcome.ok) outcome.error = toDisplayText(outcome.error);
  return outcome;
}

CommandOutcome CommandHost::loadData(const Arguments&) { return outcomeOf(document_.load()); }

CommandOutcome CommandHost::saveData(const Arguments& args) {
  auto json = args.string("json");
  if (!json) return CommandOutcome::failure(json.error());
  return outcomeOf(document_.save(*json));
}

// The folder is resolved anew at each call, as the host keeps only the executable's folder. The
// answer is the path's display form.
CommandOutcome CommandHost::getDataDir(const Arguments&) {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return CommandOutcome::success(displayPath(*dataDir));
}

CommandOutcome CommandHost::openDataFolder(const Arguments&) {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return outcomeOf(openInFileManager(*fileManager_, *dataDir));
}

CommandOutcome CommandHost::createTaskFolder(const Arguments& args) {
  auto path = args.stringList("path");
  if (!path) return CommandOutcome::failure(path.error());
  // The `velmora::` is needed here and in the handlers like this one: unqualified, the name would
  // find the member function of the same name, which hides the free one.
  return outcomeOf(velmora::createTaskFolder(executableDir_, *path));
}

CommandOutcome CommandHost::moveTaskFolder(const Arguments& args) {
  auto from = args.stringList("from");
  if (!from) return CommandOutcome::failure(from.error());
  // Both paths are read before anything moves, so a bad `to` leaves the folder where it was.
  auto to = args.stringList("to");
  if (!to) return CommandOutcome::failure(to.error());
  return outcomeOf(velmora::moveTaskFolder(executableDir_, *from, *to));
}

CommandOutcome CommandHost::openTaskFolder(const Arguments& args) {
  auto path = args.stringList("path");
  if (!path) return CommandOutcome::failure(path.error());
  return outcomeOf(velmora::openTaskFolder(executableDir_, *path, *fileManager_));
}

CommandOutcome CommandHost::exportFile(const Arguments& args) {
  auto name = args.string("name");
  if (!name) return CommandOutcome::failure(name.error());
  // An empty string is accepted as content; only a missing member or another type is refused.
  auto content = args.string("content");
  if (!content) return CommandOutcome::failure(content.error());
  return outcomeOf(velmora::exportFile(executableDir_, *name, *content, *fileManager_));
}

CommandOutcome CommandHost::showExport(const Arguments& args) {
  auto name = args.string("name");
  if (!name) return CommandOutcome::failure(name.error());
  return outcomeOf(velmora::showExport(executableDir_, *name, *fileManager_));
}

CommandOutcome CommandHost::getAutostart(const Arguments&) { return CommandOutcome::success(autostartEnabled()); }

CommandOutcome CommandHost::setAutostart(const Arguments& args) {
  auto enabled = args.boolean("enabled");
  if (!enabled) return CommandOutcome::failure(enabled.error());
  return outcomeOf(velmora::setAutostart(*enabled));
}

CommandOutcome CommandHost::setCloseToTray(const Arguments& args) {
  auto enabled = args.boolean("enabled");
  if (!enabled) return CommandOutcome::failure(enabled.error());
  // Atomic, so the shell may read it from another thread. Nothing is stored on disk here: each new
  // host starts with false until this command is called.
  closeToTray_.store(*enabled);
  return CommandOutcome::success();
}

// Answers what the shell last passed to `setTrayAvailable`, and true before that.
CommandOutcome CommandHost::getTrayAvailable(const Arguments&) {
  return CommandOutcome::success(trayAvailable_.load());
}

CommandOutcome CommandHost::appVersion(const Arguments&) { return CommandOutcome::success(productVersion); }

}  // namespace velmora

namespace velmora {

Result<std::filesystem::path, std::string> CommandHost::dataDirectory() const { return resolveDataDir(executableDir_); }

CommandOutcome CommandHost::backupData(const Arguments&) { return outcomeOf(document_.backUpFile()); }

CommandOutcome CommandHost::listBackups(const Arguments&) {
  auto dataDir = dataDirectory();
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return outcomeOf(velmora::listBackups(*dataDir));
}

CommandOutcome CommandHost::readBackup(const Arguments& args) {
  auto name = args.string("name");
  if (!name) return CommandOutcome::failure(name.error());
  // The name is read first, so a malformed call is refused before the data folder is resolved.
  auto dataDir = dataDirectory();
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return outcomeOf(velmora::readBackup(*dataDir, *name));
}

// The day comes from the host's clock rather than straight from the system, so a clock set by a
// test decides here too.
CommandOutcome CommandHost::pruneBackups(const Arguments&) {
  auto dataDir = dataDirectory();
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return outcomeOf(velmora::pruneBackups(*dataDir, clock_()));
}

CommandOutcome CommandHost::dataChanged(const Arguments&) {
  // The path itself is not used: resolving it makes an unusable data folder answer with its error
  // instead of a plain yes or no.
  auto dataDir = dataDirectory();
  if (!dataDir) return CommandOutcome::failure(dataDir.error());
  return CommandOutcome::success(document_.changedOnDisk());
}

// Only the page knows when a document it was given is in place: until then a reload may still fail.
CommandOutcome CommandHost::dataInstalled(const Arguments&) {
  document_.takeOffered();
  return CommandOutcome::success();
}

// Unlike `backupData`, which takes no text and works from the file, this backs up the text sent
// with the call.
CommandOutcome CommandHost::keepDocument(const Arguments& args) {
  auto json = args.string("json");
  if (!json) return CommandOutcome::failure(json.error());
  return outcomeOf(document_.backUpText(*json));
}

CommandOutcome CommandHost::getLockFailure(const Arguments&) {
  // Converted here because `dispatch` treats only the texts of failed outcomes, and this one
  // travels as a value. Null means that no lock failure was set.
  return lockFailure_ ? CommandOutcome::success(toDisplayText(*lockFailure_)) : CommandOutcome::success();
}

}  // namespace velmora

namespace velmora {
namespace {

// The titles a reminder lists.
constexpr std::size_t kReminderTitles = 3;
// No document holds more tasks than this; a larger count is no count of the page's.
constexpr int kMostTasks = 100'000'000;

// The length test comes first and makes the fixed indexes valid. "23:59" passes; "24:00" fails on
// the hour, "12:60" on the tens of its minutes, and "7:05" on its length. The casts matter, as
// `isdigit` is undefined for negative characters.
bool isTimeText(std::string_view text) {
  return text.size() == 5 && text[2] == ':' && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1])) && std::isdigit(static_cast<unsigned char>(text[3])) &&
         std::isdigit(static_cast<unsigned char>(text[4])) && (text[0] - '0') * 10 + (text[1] - '0') < 24 &&
         text[3] < '6';
}

// Minutes since midnight, from 0 to 1439, for a text that `isTimeText` has accepted: "07:05" gives
// 7 * 60 + 5 = 425.
int minuteOf(const std::string& time) {
  return ((time[0] - '0') * 10 + (time[1] - '0')) * 60 + (time[3] - '0') * 10 + (time[4] - '0');
}

}  // namespace

// The page's count of the tasks due today and its reminder settings; checked like every command's arguments.
CommandOutcome CommandHost::setDueTasks(const Arguments& args) {
  auto day = args.string("day", isDayText, "a day YYYY-MM-DD");
  if (!day) return CommandOutcome::failure(day.error());
  auto count = args.count("count", kMostTasks);
  if (!count) return CommandOutcome::failure(count.error());
  // The overdue tasks are part of the count, so the count is their upper limit: with a count of 3,
  // an overdue of 4 is refused.
  auto overdue = args.count("overdue", *count);
  if (!overdue) return CommandOutcome::failure(overdue.error());
  auto titles = args.stringList("titles");
  if (!titles) return CommandOutcome::failure(titles.error());
  auto enabled = args.boolean("reminders");
  if (!enabled) return CommandOutcome::failure(enabled.error());
  auto time = args.string("time", isTimeText, "a time of day hh:mm");
  if (!time) return CommandOutcome::failure(time.error());
  // Only ever shortens the list: of five titles the first three stay, while the count still tells
  // the full number.
  if (titles->size() > kReminderTitles) titles->resize(kReminderTitles);
  // Reached only once every argument has been read, so a call with one bad member leaves the
  // earlier reminders unchanged.
  reminders_.update({*day, *count, *overdue, std::move(*titles)}, {*enabled, minuteOf(*time)});
  // Called after the update, so the listener finds the new state. The test is needed because
  // calling an empty `std::function` throws.
  if (dueTasksChanged_) dueTasksChanged_();
  return CommandOutcome::success();
}

}  // namespace velmora
