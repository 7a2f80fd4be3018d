// Tests of a document file another program changed, removed or spoiled: each version is kept somewhere before it
// is replaced, whatever the page manages to do with it.
#include <gtest/gtest.h>

#include "commands/document/stored_document.h"
#include "platform/file_system.h"
#include "platform/os_error.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

class FoundDocumentTest : public DocumentHostTest {
 protected:
  CommandOutcome save(const std::string& json) { return run("save_data", {{"json", json}}); }

  // The page starts on `json` and saves it once, so that the day's copy is behind it.
  void startSaved(const std::string& json) {
    stdfs::create_directories(dataDir());
    writeText(documentFile(), json);
    ASSERT_TRUE(run("load_data").ok);
    ASSERT_TRUE(save(json).ok);
  }

  // Puts a file where "Sauvegardes" should be: every copy then fails.
  void blockBackups() {
    stdfs::remove_all(backupsDir());
    writeText(backupsDir(), "a file where the folder should be");
  }

  // With "Sauvegardes" unusable, the found text stays where it is; once the folder is back, the save keeps it.
  void expectKeptBeforeReplaced(const std::string& found) {
    blockBackups();
    EXPECT_FALSE(run("backup_data").ok);
    EXPECT_FALSE(save("{\"v\":2}").ok);
    EXPECT_EQ(readText(documentFile()), found);
    stdfs::remove(backupsDir());
    EXPECT_SUCCEEDS_WITH(save("{\"v\":2}"), (nlohmann::json{{"keptExternal", "data-2025-03-03-0905.json"}}));
    EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0905.json"), found);
  }

  void writeFromOutside(const std::string& json) {
    writeText(dataDir() / "outside.tmp", json);
    stdfs::rename(dataDir() / "outside.tmp", documentFile());
  }
};

TEST_F(FoundDocumentTest, ARemovedFileIsAChangeAndTheNextSaveSaysItWroteItAnew) {
  startSaved("{\"v\":1}");
  stdfs::remove(documentFile());
  EXPECT_TRUE(host.document().changedOnDisk());
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);
  EXPECT_SUCCEEDS_WITH(run("load_data"), nullptr);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":1}"), (nlohmann::json{{"rewrittenRemoved", true}}));
  EXPECT_EQ(readText(documentFile()), "{\"v\":1}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
}

TEST_F(FoundDocumentTest, NoFileBeforeTheFirstSaveIsNoChange) {
  stdfs::create_directories(dataDir());
  ASSERT_TRUE(run("load_data").ok);
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
  EXPECT_SUCCEEDS_WITH(save("{}"), nullptr);
}

// A found text the page could not take is kept by `backup_data`; that copy makes it safe to save over.
TEST_F(FoundDocumentTest, AFoundFileKeptInSauvegardesIsReplacedWithoutAnotherCopy) {
  startSaved("{\"v\":1}");
  now.minute = 6;
  writeFromOutside("{\"v\": [");
  EXPECT_SUCCEEDS_WITH(run("load_data"), "{\"v\": [");
  EXPECT_SUCCEEDS_WITH(run("backup_data"), "data-2025-03-03-0906.json");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), false);
  EXPECT_SUCCEEDS_WITH(save("{\"v\":1}"), nullptr);
  EXPECT_EQ(readText(documentFile()), "{\"v\":1}");
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0906.json"), "{\"v\": [");
}

// A found text the page could not keep is never taken for ours: the next save keeps it first, and refuses while
// it cannot.
TEST_F(FoundDocumentTest, AFoundFileThatCouldNotBeKeptIsNeverReplacedWithoutACopy) {
  startSaved("{\"v\":1}");
  writeFromOutside("{\"v\": [");
  ASSERT_TRUE(run("load_data").ok);
  expectKeptBeforeReplaced("{\"v\": [");
}

TEST_F(FoundDocumentTest, AFoundFileReadThroughTheDocumentRequestIsKeptAsWell) {
  stdfs::create_directories(dataDir());
  writeText(documentFile(), "{\"v\":1}");
  host.document().startReadAhead();
  ASSERT_TRUE(host.document().loadForPage());  // the start's
  ASSERT_TRUE(save("{\"v\":1}").ok);
  writeFromOutside("{\"v\": [");
  ASSERT_TRUE(host.document().loadForPage());
  expectKeptBeforeReplaced("{\"v\": [");
}

TEST_F(FoundDocumentTest, KeepDocumentKeepsThePagesTextAsABackup) {
  startSaved("{\"v\":\"à nous\"}");
  now.minute = 7;
  writeFromOutside("{\"v\":\"d'ailleurs\"}");
  EXPECT_SUCCEEDS_WITH(run("keep_document", {{"json", "{\"v\":\"à nous\"}"}}), "data-2025-03-03-0907.json");
  EXPECT_EQ(readText(backupsDir() / "data-2025-03-03-0907.json"), "{\"v\":\"à nous\"}");
  EXPECT_EQ(readText(documentFile()), "{\"v\":\"d'ailleurs\"}");
  EXPECT_SUCCEEDS_WITH(run("data_changed"), true);  // keeping ours takes nothing from the found file
  EXPECT_EQ(run("keep_document").error.rfind("invalid args `json` for command `keep_document`", 0), 0u);
  blockBackups();
  EXPECT_FALSE(run("keep_document", {{"json", "{}"}}).ok);
}

TEST_F(FoundDocumentTest, TheLockFailureIsAnsweredAsTheShellSetIt) {
  EXPECT_SUCCEEDS_WITH(run("get_lock_failure"), nullptr);
  host.setLockFailure("Verrou du dossier de données impossible : raison.");
  EXPECT_SUCCEEDS_WITH(run("get_lock_failure"), "Verrou du dossier de données impossible : raison.");
}

}  // namespace
}  // namespace velmora::testing
