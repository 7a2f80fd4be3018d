// Tests of the Windows file calls: replace rule, names beyond ASCII, long paths, error texts.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "commands/document/document_file.h"
#include "platform/executable.h"
#include "platform/os_error.h"
#include "platform/windows/long_path.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/wide_text.h"
#include "reported_errors.h"
#include "test_support.h"

// The Windows file system calls: the replace rule, names beyond ASCII, paths beyond 260 characters, error texts.
namespace velmora::testing {
namespace {

using reported::underWine;
using windows::narrow;

// Names that exercise UTF-16 beyond the Latin range: accents, a symbol, a character outside the BMP.
const std::vector<std::wstring> names{L"plain", L"t\u00e2che \u00e9t\u00e9", L"\u2713 fait", L"\U0001F5C2 dossier",
                                      L"\u4efb\u52a1"};

// Runs each rename rule once for every entry in names. GoogleTest builds a new fixture per run, so
// each starts in an empty folder. at() adds a suffix to the name: "plain" with ".tmp" becomes
// plain.tmp in that folder.
class ReplaceRule : public ::testing::TestWithParam<std::wstring> {
 protected:
  TempFolder work;
  stdfs::path at(const std::wstring& suffix) const { return work / (GetParam() + suffix); }
};

TEST_P(ReplaceRule, FileReplacesFile) {
  writeText(at(L".tmp"), "new");
  writeText(at(L".json"), "old");
  ASSERT_TRUE(fs::renameReplacing(at(L".tmp"), at(L".json")).ok());
  EXPECT_EQ(readText(at(L".json")), "new");
  EXPECT_FALSE(stdfs::exists(at(L".tmp")));
}

TEST_P(ReplaceRule, FileReplacesAFileHeldOpenWithDeleteSharing) {
  writeText(at(L".tmp"), "new");
  writeText(at(L".json"), "old");
  // Sharing deletion is what allows a file to be replaced while a reader still has it open.
  windows::UniqueHandle reader(CreateFileW(at(L".json").c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(reader);
  auto renamed = fs::renameReplacing(at(L".tmp"), at(L".json"));
  // Closed once the result is known and before either branch reads the files, so the open handle
  // affects the rename alone.
  reader.close();
  if (underWine()) {
    // Wine has no rename with POSIX semantics: the replace is refused, and nothing is lost.
    ASSERT_FALSE(renamed.ok());
    EXPECT_EQ(renamed.error().code, ERROR_ACCESS_DENIED);
    EXPECT_EQ(readText(at(L".json")), "old");
    EXPECT_EQ(readText(at(L".tmp")), "new");
    return;
  }
  // The streamed text is evaluated only when the assertion fails, which is when error() has
  // something to give.
  ASSERT_TRUE(renamed.ok()) << osErrorText(renamed.error());
  EXPECT_EQ(readText(at(L".json")), "new");
}

TEST_P(ReplaceRule, FolderMovesWithItsContent) {
  // The nested folder is left empty, to show that the move carries folders as well as files.
  stdfs::create_directories(at(L" source") / L"sous-t\u00e2che");
  writeText(at(L" source") / L"notes \u00e9.txt", "mine");
  ASSERT_TRUE(fs::renameReplacing(at(L" source"), at(L" target")).ok());
  EXPECT_EQ(readText(at(L" target") / L"notes \u00e9.txt"), "mine");
  EXPECT_TRUE(stdfs::is_directory(at(L" target") / L"sous-t\u00e2che"));
  EXPECT_FALSE(stdfs::exists(at(L" source")));
}

TEST_P(ReplaceRule, FolderNeverReplacesAFile) {
  stdfs::create_directories(at(L" source"));
  writeText(at(L" source") / "notes.txt", "in the folder");
  writeText(at(L" target"), "the user's file");
  auto renamed = fs::renameReplacing(at(L" source"), at(L" target"));
  ASSERT_FALSE(renamed.ok());
  // Both sides are read back afterwards: a refusal must leave the target's text and the source's
  // content as they were.
  EXPECT_EQ(renamed.error().code, ERROR_ACCESS_DENIED);
  EXPECT_EQ(readText(at(L" target")), "the user's file");
  EXPECT_EQ(readText(at(L" source") / "notes.txt"), "in the folder");
}

TEST_P(ReplaceRule, FolderNeverReplacesAFolderWithContent) {
  stdfs::create_directories(at(L" source"));
  stdfs::create_directories(at(L" target"));
  writeText(at(L" target") / "kept.txt", "kept");
  // Only the refusal is checked here, not its code, unlike the case of a file in the way.
  EXPECT_FALSE(fs::renameReplacing(at(L" source"), at(L" target")).ok());
  EXPECT_EQ(readText(at(L" target") / "kept.txt"), "kept");
  EXPECT_TRUE(stdfs::is_directory(at(L" source")));
}

// Five rules with five names make 25 tests. The names hold blanks and non-ASCII characters, so
// failures are easier to find by index.
INSTANTIATE_TEST_SUITE_P(Names, ReplaceRule, ::testing::ValuesIn(names));

// Another program holds the document open without sharing: the save fails, and neither text is lost.
TEST_F(HostTest, SaveWhileTheDocumentIsHeldOpenKeepsBothTexts) {
  // Puts a first document in place, so that the second save has something to replace.
  ASSERT_TRUE(run("save_data", {{"json", "old"}}).ok);
  // Share mode 0 makes every other attempt to open the file fail until the handle is closed.
  windows::UniqueHandle holder(
      CreateFileW((dataDir() / "data.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  auto outcome = run("save_data", {{"json", "new"}});
  // Must come before the checks below, which could not read data.json while it is held.
  holder.close();
  EXPECT_FALSE(outcome.ok);
  // The day's copy could not read the held file either: its reason follows the save's.
  const std::string saveFailure = outcome.error.substr(0, outcome.error.find(". Sauvegarde automatique impossible : "));
  // Either system reason is accepted. When the second message is absent, find gives npos and
  // substr keeps the whole error.
  EXPECT_TRUE(reported::isOneOf(
      saveFailure, "Écriture impossible : ", {OsError{ERROR_ACCESS_DENIED}, OsError{ERROR_SHARING_VIOLATION}}))
      << outcome.error;
  EXPECT_EQ(readText(dataDir() / "data.json"), "old");
  // The new text was written beside the document and only the replacement failed, so it survives
  // in the .tmp file.
  EXPECT_EQ(readText(dataDir() / "data.json.tmp"), "new");
}

TEST(LongPaths, FoldersAndFilesBeyondTheOldLimitWork) {
  TempFolder work;
  stdfs::path deep = work.path();
  // Each of the first ten levels adds 25 characters: a separator, 23 of text and a digit. The path
  // passes 400 while every single name stays far below the 255 that NTFS allows.
  for (int level = 0; deep.native().size() < 400; ++level)
    deep /= L"dossier-assez-long-\u00e9t\u00e9-" + std::to_wstring(level);
  ASSERT_GT(deep.native().size(), static_cast<size_t>(MAX_PATH));
  ASSERT_TRUE(fs::createFolders(deep).ok());
  ASSERT_TRUE(writeDocumentFile(deep, "{\"version\":1}").ok());
  auto loaded = readDocumentFile(deep);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded->value_or("<none>"), "{\"version\":1}");
  ASSERT_TRUE(fs::renameReplacing(deep / "data.json", deep / "moved.json").ok());
  EXPECT_TRUE(fs::exists(deep / "moved.json"));
  // moved.json is still there, so the folder must not count as empty.
  auto empty = fs::folderIsEmpty(deep);
  ASSERT_TRUE(empty.ok());
  EXPECT_FALSE(*empty);
}

TEST(LongPaths, OnlyLongNamesTakeTheLiteralForm) {
  // Three characters of root and 300 of name make 303, past the 260 of MAX_PATH.
  const std::wstring deep = L"C:\\" + std::wstring(300, L'd');
  EXPECT_EQ(windows::longPath(L"C:\\a\\b"), L"C:\\a\\b");
  // Slashes turn round, "." goes, "c/.." cancels out and the closing slash is dropped.
  EXPECT_EQ(windows::longPath(L"C:/a/./c/../b/"), L"C:\\a\\b");
  EXPECT_EQ(windows::longPath(deep), L"\\\\?\\" + deep);
  EXPECT_EQ(windows::longPath(L"C:/" + std::wstring(300, L'd') + L"/./x/.."), L"\\\\?\\" + deep);
  EXPECT_EQ(windows::longPath(L"\\\\serveur\\partage\\" + std::wstring(300, L'd')),
            L"\\\\?\\UNC\\serveur\\partage\\" + std::wstring(300, L'd'));
  EXPECT_EQ(windows::longPath(L"\\\\?\\C:\\d\u00e9j\u00e0"), L"\\\\?\\C:\\d\u00e9j\u00e0");
  EXPECT_EQ(windows::plainPath(L"\\\\?\\C:\\a"), L"C:\\a");
  EXPECT_EQ(windows::plainPath(L"C:/a/b"), L"C:\\a\\b");
  EXPECT_EQ(windows::plainPath(L"//serveur/partage/a"), L"\\\\serveur\\partage\\a");
}

TEST(OsErrorText, IsTheSystemMessageWithoutTrailingBlanksAndTheCode) {
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DIR_NOT_EMPTY}) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the call stores a pointer to its own memory through this argument,
    // hence the cast; LocalFree has to release it, after narrow has made its copy.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    ASSERT_NE(buffer, nullptr);
    std::string message = narrow(buffer);
    LocalFree(buffer);
    // For "Denied.\r\n" the last kept character is at 6, so erasing starts at 7. An all-blank text
    // gives npos, which plus one is 0 and erases everything.
    message.erase(message.find_last_not_of(" \t\r\n") + 1);
    EXPECT_EQ(osErrorText(OsError{static_cast<int>(code)}), message + " (os error " + std::to_string(code) + ")");
  }
}

TEST(OsErrorText, UnknownCodeHasAFixedDescription) {
  // 0x3FFFFFF0 is 1073741808, printed in decimal like the known codes.
  EXPECT_EQ(osErrorText(OsError{0x3FFFFFF0}), "Erreur système inconnue (os error 1073741808)");
}

TEST(OsError, FileAndFolderNotFoundBothMeanNotFound) {
  EXPECT_TRUE(isNotFound(OsError{ERROR_FILE_NOT_FOUND}));
  // Windows gives this code when a folder along the path is missing, the other when only the last
  // name is.
  EXPECT_TRUE(isNotFound(OsError{ERROR_PATH_NOT_FOUND}));
  EXPECT_FALSE(isNotFound(OsError{ERROR_ACCESS_DENIED}));
}

TEST(RunningExecutable, IsTheProgramFileOfThisProcess) {
  auto executable = runningExecutablePath();
  ASSERT_TRUE(executable.ok());
  EXPECT_TRUE(executable->is_absolute());
  // Tied to the name of the test program: renaming its build target means changing this line.
  EXPECT_EQ(executable->filename(), "velmora_host_tests.exe");
  EXPECT_TRUE(stdfs::is_regular_file(*executable));
}

TEST(PathText, LoneSurrogateBecomesTheReplacementCharacter) {
  // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own, so U+FFFD stands in for
  // it.
  EXPECT_EQ(displayPath(stdfs::path(std::wstring(L"C:\\caf") + wchar_t(0xD800))), "C:\\caf\xEF\xBF\xBD");
  // The expected literal is split because "c" is a hex digit and would otherwise be read as part
  // of \xA2.
  EXPECT_EQ(displayPath(L"C:\\t\u00e2che"),
            "C:\\t\xC3\xA2"
            "che");
}

}  // namespace
}  // namespace velmora::testing
