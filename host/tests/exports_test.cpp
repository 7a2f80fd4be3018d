// Tests of export names and export files.
#include "commands/exports.h"

#include <gtest/gtest.h>

#include "reported_errors.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Tests export_file, which writes a text into the Exports folder of the data folder and shows it
// in the file manager, and show_export, which shows an earlier one again. Both take a bare file
// name, and the table of names checks the rule itself and the command that applies it together.
// The fixture's file manager records the paths it is asked to show, and reports an error once its
// failure text is set. The remaining tests separate the errors: a refused name, a folder that
// cannot be made, a file that cannot be written and a file manager that does not start.
struct NameCase {
  std::string name;
  bool valid;
};

// HostTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class ExportNameTest : public HostTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ExportNameTest, OnlyPlainFileNamesInsideTheExportsFolder) {
  const auto& [name, valid] = GetParam();
  EXPECT_EQ(isValidExportName(name), valid);
  auto outcome = run("export_file", {{"name", name}, {"content", "x"}});
  if (valid) {
    EXPECT_SUCCEEDS_WITH(outcome, text(dataDir() / "Exports" / name));
  } else {
    EXPECT_FAILS_WITH(outcome, "Nom de fichier invalide : " + name);
    // The name is checked before anything is created, so a refusal does not even leave an empty
    // Exports folder.
    EXPECT_FALSE(stdfs::exists(dataDir() / "Exports"));
  }
}

// A dot may end a name but not begin it. The refused rows also cover the empty name, spaces, both
// slashes, a colon and an accented letter.
INSTANTIATE_TEST_SUITE_P(Names, ExportNameTest,
                         ::testing::Values(NameCase{"Velmora-sauvegarde-2026-12-31-0705.json", true},
                                           NameCase{"Velmora-taches-2026-12-31-0705.csv", true},
                                           NameCase{"Velmora-sessions-2026-12-31-0705.csv", true},
                                           NameCase{"a_b.c.d", true}, NameCase{"json.", true},
                                           NameCase{std::string(255, 'n'), true}, NameCase{"", false},
                                           NameCase{".json", false}, NameCase{"..", false}, NameCase{"a b.json", false},
                                           NameCase{"a/b.json", false}, NameCase{"../data.json", false},
                                           NameCase{"a\\b.json", false}, NameCase{"éxport.csv", false},
                                           NameCase{"a:b", false}));

TEST_F(HostTest, ExportWritesTheContentAndShowsTheFile) {
  const std::string content = "Titre;Statut\r\n\"Réviser\";\"À faire\"\r\n";
  const auto file = dataDir() / "Exports" / "Velmora-taches-2026-12-31-0705.csv";
  EXPECT_SUCCEEDS_WITH(run("export_file", {{"name", file.filename()}, {"content", content}}), text(file));
  EXPECT_EQ(readText(file), content);
  EXPECT_EQ(fileManager->shownFiles, std::vector<stdfs::path>{file});
}

TEST_F(HostTest, ExportingTwiceOverwritesAndShowsTwice) {
  const json first = {{"name", "backup.json"}, {"content", "a much longer first text"}};
  // The second text is the shorter one so that leftovers would show: writing over the start alone
  // would leave "shorth longer first text".
  const json second = {{"name", "backup.json"}, {"content", "short"}};
  auto a = run("export_file", first);
  auto b = run("export_file", second);
  EXPECT_TRUE(a.ok && b.ok) << a << b;
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(readText(dataDir() / "Exports" / "backup.json"), "short");
  EXPECT_EQ(fileManager->shownFiles.size(), 2u);
}

TEST_F(HostTest, ExportSucceedsWhenTheFileManagerCannotStart) {
  // The file is already written when the file manager fails, so the export still counts as done.
  // In show_export the same failure is an error, since showing is all it does.
  fileManager->failure = reported::text(reported::kSomeError);
  EXPECT_SUCCEEDS_WITH(run("export_file", {{"name", "backup.json"}, {"content", "{}"}}),
                       text(dataDir() / "Exports" / "backup.json"));
}

TEST_F(HostTest, ExportsFolderThatCannotBeCreatedIsTheSystemReasonAlone) {
  stdfs::create_directories(dataDir());
  // A plain file takes the place where the folder should be made.
  writeText(dataDir() / "Exports", "");
  EXPECT_FAILS_WITH(run("export_file", {{"name", "backup.json"}, {"content", "{}"}}),
                    reported::text(reported::kFileWhereAFolderIsCreated));
}

TEST_F(HostTest, NameLongerThanTheFileSystemAllowsCannotBeWritten) {
  // One character more than the longest name in the table. It passes the name rule, so the error
  // is that of writing, not that of an invalid name.
  auto outcome = run("export_file", {{"name", std::string(256, 'n')}, {"content", "{}"}});
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(reported::isOneOf(outcome.error, "Export impossible : ", reported::nameTooLong())) << outcome.error;
}

TEST_F(HostTest, ExportThatCannotBeWrittenSaysSo) {
  // A folder bearing the export's own name makes the write fail although Exports itself is usable.
  stdfs::create_directories(dataDir() / "Exports" / "backup.json");
  EXPECT_FAILS_WITH(run("export_file", {{"name", "backup.json"}, {"content", "{}"}}),
                    "Export impossible : " + reported::text(reported::kEntryIsAFolder));
  EXPECT_TRUE(fileManager->shownFiles.empty());
}

TEST_F(HostTest, ShowExportSelectsAnEarlierExportInTheFileManager) {
  ASSERT_TRUE(run("export_file", {{"name", "backup.json"}, {"content", "{}"}}).ok);
  // The export has already shown the file once; without clearing, the check below would see two
  // entries.
  fileManager->shownFiles.clear();
  EXPECT_SUCCEEDS_WITH(run("show_export", {{"name", "backup.json"}}), nullptr);
  EXPECT_EQ(fileManager->shownFiles, std::vector<stdfs::path>{dataDir() / "Exports" / "backup.json"});
}

TEST_F(HostTest, ShowExportRefusesWhatIsNotAnExportItCanShow) {
  ASSERT_TRUE(run("export_file", {{"name", "backup.json"}, {"content", "{}"}}).ok);
  // The file outside Exports really exists, so the refusal must come from the name and not from a
  // missing file.
  writeText(dataDir() / "data.json", "{}");
  fileManager->shownFiles.clear();
  EXPECT_FAILS_WITH(run("show_export", {{"name", "../data.json"}}), "Nom de fichier invalide : ../data.json");
  EXPECT_FAILS_WITH(run("show_export", {{"name", "absent.csv"}}),
                    "Fichier introuvable : " + text(dataDir() / "Exports" / "absent.csv"));
  EXPECT_TRUE(fileManager->shownFiles.empty());
  fileManager->failure = reported::text(reported::kSomeError);
  EXPECT_FAILS_WITH(run("show_export", {{"name", "backup.json"}}),
                    "Impossible d'ouvrir l'explorateur : " + reported::text(reported::kSomeError));
}

}  // namespace
}  // namespace velmora::testing
