// Login start on Windows: the Run value reached through the registry tool.
#include "platform/login_entry.h"

#include "platform/windows/login_entry.h"
#include "platform/windows/long_path.h"
#include "platform/windows/process.h"

namespace velmora::login {
namespace {

// The registry tool's exit code, 0 for success, or why it could not be started.
Result<unsigned long> runReg(const std::vector<std::wstring>& arguments) {
  return windows::runToEnd(L"reg", windows::quoteArguments(arguments));
}

}  // namespace

std::wstring entryCommand(const std::filesystem::path& executable) {
  return L"\"" + windows::plainPath(executable) + L"\" --autostart";
}

std::vector<std::wstring> queryArguments() { return {L"query", kRunKey, L"/v", kValueName}; }

std::vector<std::wstring> addArguments(const std::filesystem::path& executable) {
  return {L"add", kRunKey, L"/v", kValueName, L"/t", L"REG_SZ", L"/d", entryCommand(executable), L"/f"};
}

std::vector<std::wstring> deleteArguments() { return {L"delete", kRunKey, L"/v", kValueName, L"/f"}; }

bool entryExists() {
  auto exitCode = runReg(queryArguments());
  return exitCode && *exitCode == 0;
}

Status<EntryFailure> writeEntry(const std::filesystem::path& executable) {
  auto exitCode = runReg(addArguments(executable));
  if (!exitCode) return fail(EntryFailure{false, exitCode.error()});
  if (*exitCode != 0) return fail(EntryFailure{true, std::nullopt});
  return done;
}

Status<EntryFailure> removeEntry() {
  auto exitCode = runReg(deleteArguments());
  if (!exitCode) return fail(EntryFailure{false, exitCode.error()});
  // The tool's exit code alone does not tell a refusal from a value already gone: the registry does.
  if (*exitCode != 0 && entryExists()) return fail(EntryFailure{true, std::nullopt});
  return done;
}

}  // namespace velmora::login
