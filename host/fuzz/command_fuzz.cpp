// Arbitrary command names and arguments thrown at the command dispatcher, documents sent in pieces at the
// bridge's answer, and arbitrary "data.json" files read for the page, in a scratch executable folder. Besides
// crashes and undefined behaviour (the sanitizers), it stops on any accepted task path, export name or backup
// name that lands outside "Taches", "Exports" or "Sauvegardes", on anything written outside the data directory,
// on a document written other than as sent, and on a document read for the page other than as stored.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "commands/bridge_message.h"
#include "commands/command_host.h"
#include "platform/file_manager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::array<const char*, 23> kCommands{
    "load_data",        "save_data",         "create_task_folder", "move_task_folder",   "open_task_folder",
    "open_data_folder", "get_data_dir",      "export_file",        "show_export",        "get_autostart",
    "set_autostart",    "set_close_to_tray", "app_version",        "get_tray_available", "backup_data",
    "list_backups",     "read_backup",       "prune_backups",      "data_changed",       "data_installed",
    "keep_document",    "get_lock_failure",  "set_due_tasks"};
constexpr std::array<const char*, 13> kMembers{"json", "path",  "from",    "to",     "name",      "content", "enabled",
                                               "day",  "count", "overdue", "titles", "reminders", "time"};
// Pieces that make the task IDs and file names interesting: separators, dots, escapes, look-alikes.
constexpr std::array<const char*, 19> kPieces{"..",
                                              ".",
                                              "/",
                                              "\\",
                                              "A1B2C3",
                                              "a",
                                              "Z9",
                                              "-",
                                              "_",
                                              "é",
                                              "%2e",
                                              "\0",
                                              "~",
                                              " ",
                                              "CON",
                                              "data.json",
                                              "data-2025-03-03-0905",
                                              ".json",
                                              "Sauvegardes"};
// Task IDs, most of them valid, so that folders get created, moved onto each other and nested.
constexpr std::array<const char*, 8> kIds{
    "A1B2C3",    "D4E5F6", "abc", "Z", "0123456789abcdefABCDEF0123456789", "0123456789abcdefABCDEF01234567890",
    "A1B2C3/..", "a1b2c3"};

fs::path scratch, exeDir, dataDir;
constexpr const char* kToken = "fuzz-token";
std::map<std::string, unsigned> accepted;  // calls that succeeded, by command: shown at exit

[[noreturn]] void violation(const std::string& what) {
  std::fprintf(stderr, "confinement broken: %s\n", what.c_str());
  std::abort();
}

std::optional<std::string> readIfThere(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string fuzzedName(FuzzedDataProvider& input) {
  std::string name;
  for (int pieces = input.ConsumeIntegralInRange(0, 6); pieces > 0; --pieces) {
    name += input.ConsumeBool() ? std::string(kPieces[input.ConsumeIntegralInRange<size_t>(0, kPieces.size() - 1)])
                                : input.ConsumeRandomLengthString(40);
  }
  return name;
}

json fuzzedValue(FuzzedDataProvider& input, int depth = 0) {
  switch (input.ConsumeIntegralInRange(0, depth > 2 ? 4 : 6)) {
    case 0: return nullptr;
    case 1: return input.ConsumeBool();
    case 2: return input.ConsumeIntegral<int64_t>();
    case 3: return input.ConsumeFloatingPoint<double>();
    case 4: return fuzzedName(input);
    case 5: {
      json list = json::array();
      for (int n = input.ConsumeIntegralInRange(0, 5); n > 0; --n) {
        const int kind = input.ConsumeIntegralInRange(0, 9);
        list.push_back(kind < 6   ? json(kIds[input.ConsumeIntegralInRange<size_t>(0, kIds.size() - 1)])
                       : kind < 9 ? json(fuzzedName(input))
                                  : fuzzedValue(input, depth + 1));
      }
      return list;
    }
    default: {
      json object = json::object();
      for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
        object[fuzzedName(input)] = fuzzedValue(input, depth + 1);
      return object;
    }
  }
}

json fuzzedArguments(FuzzedDataProvider& input) {
  if (input.ConsumeIntegralInRange(0, 7) == 0) {
    // Raw text: whatever JSON the bytes make, an object or not.
    const json parsed = json::parse(input.ConsumeRandomLengthString(2000), nullptr, false);
    return parsed.is_discarded() ? json::object() : parsed;
  }
  json args = json::object();
  for (const char* member : kMembers) {
    if (input.ConsumeBool()) args[member] = fuzzedValue(input);
  }
  return args;
}

bool validTaskId(const std::string& id) {
  static const std::regex pattern("[A-Za-z0-9]{1,32}");
  return std::regex_match(id, pattern);
}

bool validExportName(const std::string& name) {
  static const std::regex pattern("[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]*");
  return std::regex_match(name, pattern);
}

bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path resolved = fs::weakly_canonical(path);
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
  return end == folder.end() && resolved != folder;
}

// An accepted task path: every ID valid, and its folder (which must exist unless nothing was done)
// lies inside "Taches".
void checkTaskPath(const json& path, bool mustExist = true) {
  if (!path.is_array() || path.empty()) violation("accepted a task path that is not a list of IDs: " + path.dump());
  fs::path folder = dataDir / "Taches";
  for (const json& id : path) {
    if (!id.is_string() || !validTaskId(id.get<std::string>())) violation("accepted task ID " + id.dump());
    folder /= id.get<std::string>();
  }
  if (!inside(folder, fs::canonical(dataDir / "Taches"))) violation("task folder outside Taches: " + folder.string());
  if (mustExist && !fs::is_directory(folder)) violation("accepted task folder does not exist: " + folder.string());
}

// An accepted backup name is one the listing could give, and names a file inside "Sauvegardes".
void checkBackupRead(const json& args) {
  static const std::regex pattern("data-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}(-[1-9][0-9]{0,2})?\\.json");
  const json& name = args.at("name");
  if (!name.is_string() || !std::regex_match(name.get<std::string>(), pattern)) violation("read backup " + name.dump());
  if (!inside(dataDir / "Sauvegardes" / name.get<std::string>(), fs::canonical(dataDir / "Sauvegardes"))) {
    violation("backup outside Sauvegardes: " + name.dump());
  }
}

void checkExport(const json& args, const json& result) {
  const json& name = args.at("name");
  if (!name.is_string() || !validExportName(name.get<std::string>())) violation("accepted export name " + name.dump());
  if (!result.is_string()) violation("export answered " + result.dump());
  const fs::path file = result.get<std::string>();
  if (fs::weakly_canonical(file).parent_path() != fs::canonical(dataDir / "Exports"))
    violation("export outside Exports: " + file.string());
  std::ifstream in(file, std::ios::binary);
  if (std::string(std::istreambuf_iterator<char>(in), {}) != args.at("content").get<std::string>())
    violation("export content differs");
}

// Stands in for the desktop's file manager: starts nothing, and checks it is only ever shown what lies
// in the data directory.
class ConfinedFileManager final : public velmora::FileManager {
 public:
  velmora::Status<std::string> openFolder(const fs::path& folder) override {
    if (folder != fs::canonical(dataDir) && !inside(folder, fs::canonical(dataDir / "Taches")))
      violation("opened folder " + folder.string());
    return velmora::done;
  }
  velmora::Status<std::string> showFile(const fs::path& file) override {
    if (!inside(file, fs::canonical(dataDir / "Exports"))) violation("showed file " + file.string());
    return velmora::done;
  }
};

// Nothing but the data directory appears beside the executable, and nothing unknown inside it.
void checkNothingStrayed() {
  static const std::set<std::string> scratchEntries{"exe", "config", "bin"}, exeEntries{"data"},
      dataEntries{"data.json", "data.json.tmp", "Taches", "Exports", "Sauvegardes"};
  const auto expectOnly = [](const fs::path& folder, const std::set<std::string>& allowed) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!allowed.contains(entry.path().filename().string())) violation("unexpected entry " + entry.path().string());
    }
  };
  expectOnly(scratch, scratchEntries);
  expectOnly(exeDir, exeEntries);
  if (fs::exists(dataDir)) expectOnly(dataDir, dataEntries);
  static const std::regex backupEntry(
      "\\.?data-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}(-[1-9][0-9]{0,2})?\\.json(\\.tmp)?");
  if (fs::is_directory(dataDir / "Sauvegardes")) {
    for (const auto& entry : fs::directory_iterator(dataDir / "Sauvegardes")) {
      if (!std::regex_match(entry.path().filename().string(), backupEntry))
        violation("unexpected backup " + entry.path().string());
    }
  }
}

// Half the calls go through the bridge's message envelope, as the page's calls do; the answer read back
// must be the envelope's own JSON. Arguments that are no valid UTF-8 cannot be sent as JSON text by a
// page, so those go to the dispatcher directly.
velmora::CommandOutcome call(velmora::CommandHost& host, const std::string& command, const json& args, bool envelope) {
  std::string message;
  try {
    message = json{{"token", kToken}, {"command", command}, {"args", args}}.dump();
  } catch (const json::type_error&) {
    envelope = false;
  }
  if (!envelope) return host.dispatch(command, args);
  const json answer = json::parse(velmora::answer(host, kToken, message).json(), nullptr, false);
  if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
    violation("envelope answered " + answer.dump());
  if (answer["ok"]) return velmora::CommandOutcome::success(answer.value("value", json()));
  if (!answer.contains("error") || !answer["error"].is_string()) violation("envelope failed without a text");
  return velmora::CommandOutcome::failure(answer["error"].get<std::string>());
}

// A document message as the page script sends it: a call (right or wrong token, `save_data` or not), parts that
// are text or places in the base, a base among the ids the host gave so far. Answered as the shells answer it:
// a refused message leaves the file as it was, an accepted whole one writes exactly its text.
void sendDocumentMessage(velmora::CommandHost& host, FuzzedDataProvider& input) {
  const std::string token = input.ConsumeIntegralInRange(0, 7) > 0 ? kToken : input.ConsumeRandomLengthString(12);
  const std::string command = input.ConsumeIntegralInRange(0, 7) > 0 ? "save_data" : "load_data";
  const std::string call = json{{"token", token}, {"command", command}, {"args", json::object()}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
  velmora::SentDocument sent;
  std::string whole;
  for (int n = input.ConsumeIntegralInRange(0, 8); n > 0; --n) {
    if (input.ConsumeIntegralInRange(0, 3) == 0) {
      sent.parts.emplace_back(static_cast<double>(input.ConsumeIntegralInRange(-1, 8)));
    } else {
      std::string piece = input.ConsumeRandomLengthString(30);
      whole += piece;
      sent.parts.emplace_back(std::move(piece));
    }
  }
  if (input.ConsumeBool()) sent.base = static_cast<double>(input.ConsumeIntegralInRange(0, 40));
  sent.length = input.ConsumeBool() ? static_cast<double>(whole.size()) : input.ConsumeFloatingPoint<double>();
  sent.keep = input.ConsumeBool();
  const bool writesWhole = !sent.base && !sent.keep;
  const bool admitted = velmora::admitDocument(kToken, call, sent.parts.size()).ok();
  if (admitted != (token == kToken && command == "save_data")) violation("admitted a document wrongly: " + call);
  const std::optional<std::string> before = readIfThere(dataDir / "data.json");
  const json answer = json::parse(velmora::answer(host, kToken, velmora::DocumentMessage{call, std::move(sent)}).json(),
                                  nullptr, false);
  if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
    violation("document answered " + answer.dump());
  if (answer["ok"] && !admitted) violation("answered a document that was not admitted");
  if (!answer["ok"] && readIfThere(dataDir / "data.json") != before) violation("a refused document was written");
  if (answer["ok"] && writesWhole && readIfThere(dataDir / "data.json") != whole)
    violation("the document written differs");
  if (answer["ok"]) ++accepted["document message"];
}

// `text` without the white space outside its strings, as the page's load may get it.
std::string withoutSpaces(const std::string& text) {
  std::string kept;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      inString = escaped || c != '"';
      escaped = !escaped && c == '\\';
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      continue;
    } else {
      inString = c == '"';
    }
    kept += c;
  }
  return kept;
}

// A "data.json" of any bytes, read for the page as at start (ahead or not): the page gets the text as stored,
// or the same JSON value without its spaces, or the error `load_data` gives.
void loadForPage(FuzzedDataProvider& input) {
  fs::create_directories(dataDir);
  const std::string stored = input.ConsumeRandomLengthString(4000);
  std::ofstream(dataDir / "data.json", std::ios::binary | std::ios::trunc) << stored;
  velmora::CommandHost host(exeDir);
  if (input.ConsumeBool()) host.document().startReadAhead();
  const std::string token = input.ConsumeIntegralInRange(0, 7) > 0 ? kToken : input.ConsumeRandomLengthString(12);
  const velmora::DocumentResponse response = velmora::answerDocumentRequest(host, kToken, token);
  if (token != kToken) {
    if (response.status != 403) violation("served the document without the token");
    return;
  }
  const velmora::CommandOutcome direct = host.dispatch("load_data", json::object());
  if (response.status == 500) {
    if (direct.ok || direct.error != response.body) violation("the page's load failed otherwise than load_data");
    return;
  }
  if (response.status != 200 || !direct.ok) violation("the page's load lost the stored text");
  const std::string& text = response.body;
  if (text == stored) return;
  if (text != withoutSpaces(stored)) violation("the page's load changed the text: " + text);
  const json original = json::parse(stored, nullptr, false);
  if (!original.is_discarded() && json::parse(text, nullptr, false) != original)
    violation("the page's load changed the value: " + text);
  ++accepted["compacted load"];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  scratch = pattern;
  exeDir = scratch / "exe";
  dataDir = exeDir / "data";
  fs::create_directories(exeDir);
  fs::create_directories(scratch / "bin");
  // Login start writes its entry into the scratch folder, and nothing else can be started.
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("PATH", (scratch / "bin").c_str(), 1);
  std::atexit([] {
    fs::remove_all(scratch);
    for (const auto& [command, count] : accepted) std::fprintf(stderr, "accepted %s: %u\n", command.c_str(), count);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static unsigned runs = 0;
  if (++runs % 2000 == 0) fs::remove_all(dataDir);  // keep the scratch disk small

  FuzzedDataProvider input(data, size);
  static const auto fileManager = std::make_shared<ConfinedFileManager>();
  // Documents sent in pieces refer to the ones before: one host receives them all, as in the program.
  static velmora::CommandHost documentHost(exeDir, fileManager);
  switch (input.ConsumeIntegralInRange(0, 11)) {
    case 0:
    case 1: sendDocumentMessage(documentHost, input); return checkNothingStrayed(), 0;
    case 2: loadForPage(input); return checkNothingStrayed(), 0;
    default: break;
  }
  const std::string command =
      input.ConsumeIntegralInRange(0, 15) > 0
          ? std::string(kCommands[input.ConsumeIntegralInRange<size_t>(0, kCommands.size() - 1)])
          : input.ConsumeRandomLengthString(30);
  json args = fuzzedArguments(input);
  // Backups are named after the real clock, which no input guesses: sometimes read one that is there.
  if (command == "read_backup" && args.is_object() && input.ConsumeBool() &&
      fs::is_directory(dataDir / "Sauvegardes")) {
    for (const auto& entry : fs::directory_iterator(dataDir / "Sauvegardes"))
      args["name"] = entry.path().filename().string();
  }
  const bool envelope = input.ConsumeBool();

  velmora::CommandHost host(exeDir, fileManager);
  const velmora::CommandOutcome outcome = call(host, command, args, envelope);
  if (!outcome.ok && outcome.error.empty()) violation(command + " failed without a text");
  if (outcome.ok) {
    ++accepted[command];
    if (command == "create_task_folder" || command == "open_task_folder") checkTaskPath(args.at("path"));
    if (command == "move_task_folder") {
      const json &from = args.at("from"), &to = args.at("to");
      checkTaskPath(from, false);
      checkTaskPath(to, from != to);
    }
    if (command == "export_file") checkExport(args, outcome.value);
    if (command == "show_export" && !validExportName(args.at("name").get<std::string>())) {
      violation("showed export " + args.at("name").dump());
    }
    if (command == "read_backup") checkBackupRead(args);
  }
  checkNothingStrayed();
  return 0;
}
