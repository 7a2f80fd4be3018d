// Tests of the rolling backups and of a document file changed by another program, through the commands.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "commands/document/backup_names.h"
#include "commands/document/backup_policy.h"
#include "platform/file_system.h"
#include "platform/os_error.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

class BackupsTest : public DocumentHostTest {
 protected:
  std::set<std::string> backups() const {
    std::set<std::string> names;
    if (!stdfs::exists(backupsDir())) return names;
    for (const auto& entry : stdfs::directory_iterator(backupsDir())) names.insert(entry.path().filename().string());
    return names;
  }

  CommandOutcome save(const std::string& json) { return run("save_data", {{"json", json}}); }

  // Puts a file where "Sauvegardes" should be; answers the text a copy then fails with, in the system's words.
  std::string blockBackups() {
    writeText(backupsDir(), "a file where the folder should be");
    auto made = fs::createFolders(backupsDir());
    return "Sauvegarde automatique impossible : " + (made ? std::string("?") : osErrorText(made.error()));
  }

  // Starts as the program does: a document on disk, loaded by the page.
  void startWith(const std::string& json) {
    stdfs::create_directories(dataDir());
    writeText(documentFile(), json);
    ASSERT_TRUE(run("load_data").ok);
  }

  // Another program replaces the document, as an editor or a sync tool would.
  void writeFromOutside(const std::string& json) {
    writeText(dataDir() / "outside.tmp", json);
    stdfs::rename(dataDir() / "outside.tmp", documentFile());
  }
};

TEST_F(BackupsTest, TheDaysFirstSaveCopiesTheDocumentOnceAndByteForByte) {
  startWith("{\"v\":\"hier\"}\n");
  EXPECT_SUCCEEDS_WITH(save("{\"v\":1}"), nullptr);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":2}"), nullptr);
  EXPECT_EQ(backups(), std::set<std::string>{"data-2025-03-03-0905.json"});
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905.json"), "{\"v\":\"hier\"}\n");

  now = {2025, 3, 4, 0, 1};
  EXPECT_SUCCEEDS_WITH(save("{\"v\":3}"), nullptr);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":4}"), nullptr);
  EXPECT_EQ(backups(), (std::set<std::string>{"data-2025-03-03-0905.json", "data-2025-03-04-0001.json"}));
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-04-0001.json"), "{\"v\":2}");
}

TEST_F(BackupsTest, TheVeryFirstSaveHasNothingToCopy) {
  ASSERT_TRUE(run("load_data").ok);
  EXPECT_SUCCEEDS_WITH(save("{}"), nullptr);
  EXPECT_TRUE(backups().empty());
}

TEST_F(BackupsTest, AYearOfDailyUseKeepsTheTenNewestAndOnePerWeekForEightWeeks) {
  startWith("{\"day\":0}");
  for (int month = 1; month <= 12; ++month) {
    const long length = (month == 12 ? daysSinceEpoch(2026, 1, 1) : daysSinceEpoch(2025, month + 1, 1)) -
                        daysSinceEpoch(2025, month, 1);
    for (int day = 1; day <= length; ++day) {
      now = {2025, month, day, 18, 30};
      const std::string stamp = std::to_string(month) + "-" + std::to_string(day);
      ASSERT_TRUE(save("{\"day\":\"" + stamp + "\",\"save\":1}").ok);
      ASSERT_TRUE(save("{\"day\":\"" + stamp + "\",\"save\":2}").ok);
      ASSERT_TRUE(backups().contains(backupName({now}))) << stamp;
      ASSERT_FALSE(backups().contains(backupName({now, 2}))) << "a second copy on " << stamp;
    }
  }
  // 31 December 2025 is a Wednesday: ten days from 22 December, then the Sunday of each of the eight weeks
  // before the one of 29 December.
  std::set<std::string> expected;
  for (int day = 22; day <= 31; ++day) expected.insert(backupName({{2025, 12, day, 18, 30}}));
  for (const auto& [month, day] :
       std::vector<std::pair<int, int>>{{12, 28}, {12, 21}, {12, 14}, {12, 7}, {11, 30}, {11, 23}, {11, 16}, {11, 9}}) {
    expected.insert(backupName({{2025, month, day, 18, 30}}));
  }
  EXPECT_EQ(backups(), expected);
}

TEST_F(BackupsTest, ASecondCopyInTheSameMinuteNeverReplacesTheFirst) {
  startWith("{\"v\":1}");
  EXPECT_SUCCEEDS_WITH(run("backup_data"), "data-2025-03-03-0905.json");
  // The same content is kept once.
  EXPECT_SUCCEEDS_WITH(run("backup_data"), "data-2025-03-03-0905.json");
  writeText(documentFile(), "{\"v\":2}");
  EXPECT_SUCCEEDS_WITH(run("backup_data"), "data-2025-03-03-0905-2.json");
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905.json"), "{\"v\":1}");
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905-2.json"), "{\"v\":2}");
  EXPECT_SUCCEEDS_WITH(run("list_backups"),
                       (nlohmann::json{"data-2025-03-03-0905-2.json", "data-2025-03-03-0905.json"}));
}

TEST_F(BackupsTest, ANewCopyComesAfterTheHighestSerialOfItsMinute) {
  startWith("{\"v\":4}");
  stdfs::create_directories(backupsDir());
  writeText(backupsDir() / "data-2025-03-03-0905-3.json", "{\"v\":3}");  // -1 and -2 pruned
  EXPECT_SUCCEEDS_WITH(run("backup_data"), "data-2025-03-03-0905-4.json");
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905-3.json"), "{\"v\":3}");
}

TEST_F(BackupsTest, BackupDataWithoutADocumentMakesNothing) {
  EXPECT_SUCCEEDS_WITH(run("backup_data"), nullptr);
  EXPECT_TRUE(backups().empty());
}

TEST_F(BackupsTest, ADocumentChangedElsewhereIsKeptBeforeItIsReplaced) {
  startWith("{\"v\":\"chargé\"}");
  ASSERT_TRUE(save("{\"v\":\"à nous\"}").ok);  // the day's copy
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
  now.minute = 6;
  writeFromOutside("{\"v\":\"d'ailleurs\"}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);
  EXPECT_TRUE(host.document().changedOnDisk());
  EXPECT_SUCCEEDS_WITH(save("{\"v\":\"à nous 2\"}"), (nlohmann::json{{"keptExternal", "data-2025-03-03-0906.json"}}));
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0906.json"), "{\"v\":\"d'ailleurs\"}");
  EXPECT_EQ(readText(documentFile()), "{\"v\":\"à nous 2\"}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":\"à nous 3\"}"), nullptr);  // kept once, then ours again
}

TEST_F(BackupsTest, AReloadedDocumentIsTheKnownOneOnceThePageTookIt) {
  startWith("{\"v\":1}");
  writeFromOutside("{\"v\":2}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);
  EXPECT_SUCCEEDS_WITH(run("load_data"), "{\"v\":2}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);  // the page may still fail to take it
  EXPECT_SUCCEEDS_WITH(run("data_installed"), nullptr);
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
}

TEST_F(BackupsTest, AnInPlaceRewriteOfTheSameSizeIsNoticed) {
  startWith("{\"v\":1}");
  writeText(documentFile(), "{\"v\":2}");  // same file, same size
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);
}

// After a save the program looks at the file once more when its stamp has aged (the shell does, off the save's
// path), so that the next save need only compare stamps: a rewrite after that look must still be caught.
TEST_F(BackupsTest, AnInPlaceRewriteAfterTheSavedStampWasConfirmedIsKeptByTheNextSave) {
  startWith("{\"v\":0}");
  ASSERT_TRUE(save("{\"v\":1}").ok);  // the day's copy
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);  // the look that lets the stamp stand for the content
  now.minute = 6;
  writeText(documentFile(), "{\"v\":2}");  // same file, same size
  EXPECT_SUCCEEDS_WITH(save("{\"v\":3}"), (nlohmann::json{{"keptExternal", "data-2025-03-03-0906.json"}}));
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0906.json"), "{\"v\":2}");
}

// The page's document is written piece by piece, never joined: data.json holds their text, which is then known
// as ours, and a rewrite of the same size from outside is still caught.
TEST_F(BackupsTest, ADocumentSentInPiecesIsWrittenWholeAndKnownAsOurs) {
  startWith("{\"v\":\"chargé\"}");
  const std::vector<DocumentPart> pieces = {std::string("{\"v\":"), std::string("\"à"), std::string(" nous\"}")};
  ASSERT_TRUE(host.document().saveSent({std::nullopt, pieces, 14}));
  EXPECT_EQ(readText(documentFile()), "{\"v\":\"à nous\"}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
  now.minute = 6;
  writeText(documentFile(), "{\"v\":\"à vous\"}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":2}"), (nlohmann::json{{"keptExternal", "data-2025-03-03-0906.json"}}));
}

// The look before a save takes the stamp of the save before as it is, however recent: a rewrite in place in the same
// tick of the clock leaves that stamp unchanged, and the replace, which reads what it replaces, must still keep it.
TEST_F(BackupsTest, AnInPlaceRewriteInTheTickOfTheSaveBeforeIsKeptByTheNextSave) {
  startWith("{\"v\":0}");
  for (int attempt = 0; attempt < 200; ++attempt) {
    ASSERT_TRUE(save("{\"v\":1}").ok);
    const auto saved = fs::fileStamp(documentFile());
    writeText(documentFile(), "{\"v\":2}");  // same file, same size
    const auto rewritten = fs::fileStamp(documentFile());
    if (!saved || !rewritten || !(*rewritten == *saved)) continue;  // the clock ticked in between
    now.minute = 6;
    EXPECT_SUCCEEDS_WITH(save("{\"v\":3}"), (nlohmann::json{{"keptExternal", "data-2025-03-03-0906.json"}}));
    EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0906.json"), "{\"v\":2}");
    return;
  }
  GTEST_SKIP() << "no rewrite fell in the tick of its save";
}

TEST_F(BackupsTest, RewritingTheSameContentIsNoChange) {
  startWith("{\"v\":1}");
  writeFromOutside("{\"v\":1}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
}

TEST_F(BackupsTest, AFailedCopySavesAllTheSameAndSaysWhy) {
  startWith("{\"v\":1}");
  const std::string failure = blockBackups();
  EXPECT_SUCCEEDS_WITH(save("{\"v\":2}"), (nlohmann::json{{"backupFailure", failure}}));
  EXPECT_EQ(readText(documentFile()), "{\"v\":2}");
  EXPECT_FAILS_WITH(run("backup_data"), failure);
}

TEST_F(BackupsTest, AnOutsideVersionThatCannotBeKeptIsNotReplaced) {
  startWith("{\"v\":1}");
  writeFromOutside("{\"v\":\"d'ailleurs\"}");
  const std::string failure = blockBackups();
  EXPECT_FAILS_WITH(save("{\"v\":2}"), failure);
  EXPECT_EQ(readText(documentFile()), "{\"v\":\"d'ailleurs\"}");
  EXPECT_FALSE(stdfs::exists(dataDir() / "data.json.tmp")) << "the text written while the copy was tried goes";
  stdfs::remove(backupsDir());
  EXPECT_TRUE(save("{\"v\":2}").ok) << "once the copy can be made, the save goes through";
  EXPECT_EQ(readText(documentFile()), "{\"v\":2}");
}

TEST_F(BackupsTest, ReadBackupTakesOnlyBackupNames) {
  startWith("{\"v\":1}");
  ASSERT_TRUE(run("backup_data").ok);
  EXPECT_SUCCEEDS_WITH(run("read_backup", {{"name", "data-2025-03-03-0905.json"}}), "{\"v\":1}");
  for (const char* name : {"../data.json", "data.json", "/etc/passwd", "data-2025-03-03-0905.json/../../data.json",
                           ".data-2025-03-03-0905.json.tmp", ""}) {
    EXPECT_FAILS_WITH(run("read_backup", {{"name", name}}), std::string("Nom de sauvegarde invalide : ") + name);
  }
  auto missing = fs::readFile(backupsDir() / "data-2024-01-01-0000.json");
  ASSERT_FALSE(missing);
  EXPECT_FAILS_WITH(run("read_backup", {{"name", "data-2024-01-01-0000.json"}}), osErrorText(missing.error()));
  EXPECT_FALSE(run("read_backup", {{"name", 3}}).ok);
  EXPECT_EQ(run("read_backup").error.rfind("invalid args `name` for command `read_backup`", 0), 0u);
}

TEST_F(BackupsTest, ListingShowsOnlyBackupsNewestFirst) {
  EXPECT_SUCCEEDS_WITH(run("list_backups"), nlohmann::json::array());
  stdfs::create_directories(backupsDir());
  for (const char* name : {"data-2025-03-01-0800.json", "data-2025-03-02-0700.json", "notes.txt",
                           ".data-2025-03-04-0000.json.tmp", "data-2024-12-31-2359.json"}) {
    writeText(backupsDir() / name, "{}");
  }
  EXPECT_SUCCEEDS_WITH(run("list_backups"), (nlohmann::json{"data-2025-03-02-0700.json", "data-2025-03-01-0800.json",
                                                            "data-2024-12-31-2359.json"}));
}

TEST_F(BackupsTest, PruningLeavesOtherFilesAndClearsCutShortCopies) {
  stdfs::create_directories(backupsDir());
  for (int day = 1; day <= 12; ++day) writeText(backupsDir() / backupName({{2025, 3, day, 8, 0}}), "{}");
  writeText(backupsDir() / "notes.txt", "mine");
  writeText(backupsDir() / ".data-2025-03-12-0900.json.tmp", "{\"partial");
  now = {2025, 3, 12, 9, 0};
  EXPECT_SUCCEEDS_WITH(run("prune_backups"), nullptr);
  std::set<std::string> expected{"notes.txt", "data-2025-03-02-0800.json"};  // the newest of the week before
  for (int day = 3; day <= 12; ++day) expected.insert(backupName({{2025, 3, day, 8, 0}}));
  EXPECT_EQ(backups(), expected);
}

// Copies named later today were made before the clock went back: the day still gets its first copy.
TEST_F(BackupsTest, CopiesNamedLaterTodayAreNotTheDaysCopy) {
  now = {2025, 3, 4, 9, 0};
  startWith("{\"v\":\"chargé\"}");
  stdfs::create_directories(backupsDir());
  writeText(backupsDir() / "data-2025-03-04-1000.json", "{\"v\":\"plus tard\"}");
  EXPECT_SUCCEEDS_WITH(save("{\"v\":1}"), nullptr);
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-04-0900.json"), "{\"v\":\"chargé\"}");
}

// Where the disk has no no-replace rename, a copy claims its name with an empty file before it is renamed
// over it: a copy cut short between the two is finished, a partial one cleared.
TEST_F(BackupsTest, PruningFinishesACopyCutShortAfterItsNameWasClaimed) {
  stdfs::create_directories(backupsDir());
  writeText(backupsDir() / "data-2025-03-03-0905.json", "");
  writeText(backupsDir() / ".data-2025-03-03-0905.json.tmp", "{\"v\":1}");
  writeText(backupsDir() / ".data-2025-03-03-0904.json.tmp", "{\"v\":");
  EXPECT_SUCCEEDS_WITH(run("prune_backups"), nullptr);
  EXPECT_EQ(backups(), std::set<std::string>{"data-2025-03-03-0905.json"});
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905.json"), "{\"v\":1}");
}

// Copies named later than the clock now says: the copy a save has just made, or announced as kept, stays.
TEST_F(BackupsTest, TheCopyJustMadeOutlivesCopiesNamedLaterThanNow) {
  const struct {
    const char* what;
    LocalTime laterCopies;  // ten copies, a minute apart from this one
    LocalTime now;
    bool outsideChange;  // otherwise the day's first save makes the copy
  } cases[] = {
      {"the clock set back a day", {2025, 3, 4, 10, 0}, {2025, 3, 3, 9, 5}, false},
      {"the clock set back a year", {2026, 1, 1, 0, 0}, {2025, 3, 3, 9, 5}, true},
      {"a zone an hour to the west", {2025, 3, 3, 10, 0}, {2025, 3, 3, 9, 5}, true},
      {"the autumn hour, the second time", {2025, 10, 26, 2, 31}, {2025, 10, 26, 2, 30}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stdfs::remove_all(dataDir());
    now = c.now;
    startWith("{\"v\":\"chargé\"}");
    stdfs::create_directories(backupsDir());
    for (int i = 0; i < 10; ++i) {
      LocalTime later = c.laterCopies;
      later.minute += i;
      writeText(backupsDir() / backupName({later}), "{\"v\":" + std::to_string(i) + "}");
    }
    const std::string made = backupName({c.now});
    if (c.outsideChange) {
      writeFromOutside("{\"v\":\"d'ailleurs\"}");
      EXPECT_SUCCEEDS_WITH(save("{\"v\":\"à nous\"}"), (nlohmann::json{{"keptExternal", made}}));
      EXPECT_EQ(readText(backupsDir() / made), "{\"v\":\"d'ailleurs\"}");
    } else {
      EXPECT_SUCCEEDS_WITH(save("{\"v\":\"à nous\"}"), nullptr);
      EXPECT_EQ(readText(backupsDir() / made), "{\"v\":\"chargé\"}");
    }
    EXPECT_EQ(backups().size(), 10u) << "the ten newest, this one first";
  }
}

}  // namespace
}  // namespace velmora::testing
