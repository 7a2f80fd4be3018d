// Tests of login start through the real registry tool.
#include <gtest/gtest.h>
#include <windows.h>

#include "commands/login_start.h"
#include "platform/executable.h"
#include "platform/login_entry.h"
#include "platform/windows/login_entry.h"
#include "platform/windows/wide_text.h"
#include "test_support.h"

// Login start through the real registry tool, in the registry of the user running the tests (under Wine, the
// prefix's own). A value there before the tests is put back after each.
namespace velmora::testing {
namespace {

using nlohmann::json;

constexpr const wchar_t* kRunSubKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Answers nothing both when the value is missing and when it is not text.
std::optional<std::wstring> storedValue() {
  DWORD size = 0;
  // The first call has no buffer and only asks for the size, in bytes and with the ending null.
  if (RegGetValueW(HKEY_CURRENT_USER, kRunSubKey, L"Velmora", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, kRunSubKey, L"Velmora", RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // Cuts the ending null, which the size includes: "ab" is reported as 6 bytes, makes a string of
  // 3 and ends as 2 characters. Left in, it would make every comparison with an expected text
  // fail.
  value.resize(wcslen(value.c_str()));
  return value;
}

// Asks for whatever type is there, so it can tell a value of the wrong type from a missing one,
// which storedValue cannot.
DWORD storedType() {
  DWORD type = REG_NONE;
  RegGetValueW(HKEY_CURRENT_USER, kRunSubKey, L"Velmora", RRF_RT_ANY, &type, nullptr, nullptr);
  return type;
}

// Takes what storedValue answers, so that nothing stored is restored as nothing: an empty optional
// deletes the value.
void storeValue(const std::optional<std::wstring>& value) {
  if (!value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunSubKey, L"Velmora");
    return;
  }
  // The registry wants the length in bytes with the ending null, so 2 characters are passed as 6.
  RegSetKeyValueW(HKEY_CURRENT_USER, kRunSubKey, L"Velmora", REG_SZ, value->c_str(),
                  static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
}

class RegistryLoginStart : public HostTest {
 protected:
  void SetUp() override { storeValue(std::nullopt); }
  void TearDown() override { storeValue(earlier_); }

  CommandOutcome setAutostart(bool enabled) { return run("set_autostart", {{"enabled", enabled}}); }

  std::wstring expectedData() const { return L"\"" + runningExecutablePath()->native() + L"\" --autostart"; }

 private:
  // Read while the fixture is constructed, which comes before SetUp deletes the value. Moved into
  // SetUp, it would have to stand ahead of that deletion, or TearDown would wipe the user's own
  // entry.
  std::optional<std::wstring> earlier_ = storedValue();
};

TEST_F(RegistryLoginStart, OnWritesTheValueReadBackAndOffRemovesIt) {
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);

  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_EQ(storedValue(), expectedData());
  EXPECT_EQ(storedType(), static_cast<DWORD>(REG_SZ));
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);

  SCOPED_TRACE("enabling twice");
  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_EQ(storedValue(), expectedData());

  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_EQ(storedValue(), std::nullopt);
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);

  // Off is a state to reach, not a deletion that must find something, so a missing value still
  // counts as success.
  SCOPED_TRACE("disabling when no value exists");
  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_FALSE(stdfs::exists(dataDir())) << "login start touches no data file";
}

TEST_F(RegistryLoginStart, ValueOfAnotherCopyCountsAsOnAndIsReplacedByThisOne) {
  // The path differs from this program's, yet the state reads as on: the value's presence decides,
  // not its data. Enabling then overwrites it, leaving one entry.
  storeValue(L"\"C:\\Ailleurs\\velmora.exe\" --autostart");
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);
  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_EQ(storedValue(), expectedData());
}

// The path is only text here and no such file is needed, which allows a quote that Windows file
// names cannot hold. Its backslash right before the quote is the hardest case for the quoting on
// the way to the tool.
TEST_F(RegistryLoginStart, DataWithBlanksQuotesAndAccentsReachesTheRegistryUnchanged) {
  // The tool receives the data as one argument, whatever it holds.
  const stdfs::path executable = L"C:\\Program Files\\Mes outils \u00e9t\u00e9\\\"v\\velmora.exe";
  ASSERT_TRUE(login::writeEntry(executable).ok());
  EXPECT_EQ(storedValue(), L"\"" + executable.native() + L"\" --autostart");
  EXPECT_TRUE(login::entryExists());
  ASSERT_TRUE(login::removeEntry().ok());
  EXPECT_FALSE(login::entryExists());
}

TEST(RegistryArguments, AreTheThreeListsOfTheRunKey) {
  // The registry tool's short spelling of the key that the helpers above open through
  // HKEY_CURRENT_USER.
  const std::wstring key = L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  EXPECT_EQ(login::queryArguments(), (std::vector<std::wstring>{L"query", key, L"/v", L"Velmora"}));
  // The data is one element with its own inner quotes, not yet escaped for a command line. The
  // ending /f makes the tool overwrite or delete without asking, as nobody is there to answer.
  EXPECT_EQ(login::addArguments(L"C:\\Velmora\\velmora.exe"),
            (std::vector<std::wstring>{L"add", key, L"/v", L"Velmora", L"/t", L"REG_SZ", L"/d",
                                       L"\"C:\\Velmora\\velmora.exe\" --autostart", L"/f"}));
  EXPECT_EQ(login::deleteArguments(), (std::vector<std::wstring>{L"delete", key, L"/v", L"Velmora", L"/f"}));
}

}  // namespace
}  // namespace velmora::testing
