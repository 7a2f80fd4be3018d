// Tests of saving and loading the document file.
#include "commands/document/document_file.h"

#include <gtest/gtest.h>

#include "reported_errors.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

class DocumentFileTest : public HostTest {
 protected:
  stdfs::path documentFile() const { return dataDir() / "data.json"; }
  stdfs::path tempFile() const { return dataDir() / "data.json.tmp"; }

  // Writes the file directly instead of through `save_data`, so a test can plant bytes that no
  // save produced. The folder is created first because writing the file does not depend on an
  // earlier command.
  void storeDocument(const std::string& bytes) {
    stdfs::create_directories(dataDir());
    writeText(documentFile(), bytes);
  }
};

TEST_F(DocumentFileTest, LoadAnswersNullBeforeTheFirstSave) { EXPECT_SUCCEEDS_WITH(run("load_data"), nullptr); }

TEST_F(DocumentFileTest, SavedTextComesBackByteForByte) {
  const std::string document = "{\"version\":1,\"tasks\":[{\"title\":\"Réviser \\u00e9 ✓ 🗂\"}]}\n";
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", document}}), nullptr);
  EXPECT_EQ(readText(documentFile()), document);
  EXPECT_FALSE(stdfs::exists(tempFile()));
  EXPECT_SUCCEEDS_WITH(run("load_data"), document);
}

TEST_F(DocumentFileTest, LargeDocumentComesBackWhole) {
  std::string document;
  // Grows past 3,000,000 bytes, with multibyte characters throughout, so any boundary between
  // chunks could fall inside one. The text ends in a comma and is not valid JSON, which saving
  // does not mind.
  for (int i = 0; document.size() < 3'000'000; ++i)
    document += "{\"id\":\"" + std::to_string(i) + "\",\"title\":\"Tâche ✓\"},";
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", document}}), nullptr);
  auto loaded = run("load_data");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  // Compares inside `EXPECT_TRUE` so that a mismatch prints the short message and not megabytes of
  // text.
  EXPECT_TRUE(loaded.value == document) << "the document changed on its way back";
}

TEST_F(DocumentFileTest, SaveReplacesTheEarlierDocumentAndAStaleTempFile) {
  storeDocument("old");
  // A leftover temp file must neither block the save nor leak into it: the new text is shorter, so
  // anything not truncated would show in the document.
  writeText(tempFile(), "left behind by a failed save");
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", "new"}}), nullptr);
  EXPECT_EQ(readText(documentFile()), "new");
  EXPECT_FALSE(stdfs::exists(tempFile()));
}

TEST_F(DocumentFileTest, TextThatIsNotJsonIsStoredUnread) {
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", "not json at all {"}}), nullptr);
  EXPECT_SUCCEEDS_WITH(run("load_data"), "not json at all {");
}

TEST_F(DocumentFileTest, EmptyFileLoadsAsTheEmptyString) {
  storeDocument("");
  // An empty file answers `""`, while a missing one answers null. The caller can therefore tell an
  // emptied document from a first start.
  EXPECT_SUCCEEDS_WITH(run("load_data"), "");
}

TEST_F(DocumentFileTest, FileThatIsNotUtf8FailsToLoad) {
  // In UTF-8 the byte E9 opens a three-byte sequence, but a plain quote follows it, so the text is
  // invalid.
  storeDocument("{\"title\":\"caf\xE9\"}");
  EXPECT_FAILS_WITH(run("load_data"), "stream did not contain valid UTF-8");
}

TEST_F(DocumentFileTest, UnreadableDocumentFailsInsteadOfPassingForAFirstStart) {
  // Makes `data.json` itself a folder, so the entry exists but cannot be read as a file. Answering
  // null here would look the same as having no document yet.
  stdfs::create_directories(documentFile());
  EXPECT_FAILS_WITH(run("load_data"), reported::text(reported::kEntryIsAFolder));
}

TEST_F(DocumentFileTest, DocumentThatCannotBeReplacedKeepsItsContent) {
  // A folder in place of the document: the rename onto it fails as a locked file would, and the day's copy
  // of it could not be made either.
  stdfs::create_directories(documentFile() / "kept");
  const std::string isAFolder = reported::text(reported::kEntryIsAFolder);
  // Both failures are reported in one message, the write first and the backup second, each with
  // its own reason.
  EXPECT_FAILS_WITH(run("save_data", {{"json", "new"}}),
                    "Écriture impossible : " + isAFolder + ". Sauvegarde automatique impossible : " + isAFolder);
  EXPECT_TRUE(stdfs::exists(documentFile() / "kept"));
  // The temp file is written in full before the rename, so a failed rename leaves the new text
  // there.
  EXPECT_EQ(readText(tempFile()), "new") << "the new text waits in the temp file";
}

TEST_F(DocumentFileTest, TempFileThatCannotBeWrittenLeavesTheDocumentUntouched) {
  storeDocument("old");
  // A folder at the temp path stops the save before the rename is reached. The error then has only
  // the write part, with no backup failure after it.
  stdfs::create_directories(tempFile());
  EXPECT_FAILS_WITH(run("save_data", {{"json", "new"}}),
                    "Écriture impossible : " + reported::text(reported::kEntryIsAFolder));
  EXPECT_EQ(readText(documentFile()), "old");
}

// The file write on its own, without the backups of a save: over any data directory.
TEST(WriteDocumentFile, WorksOnAnyDataDirectory) {
  TempFolder dataDir;
  ASSERT_TRUE(writeDocumentFile(dataDir.path(), "{\"version\":1}").ok());
  auto loaded = readDocumentFile(dataDir.path());
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->value_or("<none>"), "{\"version\":1}");
}

TEST(WriteDocumentFile, WritesATextInPiecesOneAfterAnother) {
  TempFolder dataDir;
  // The empty piece in the middle must add nothing and must not end the writing early.
  const std::vector<std::string_view> pieces = {"{", "", "\"version\"", ":1}"};
  ASSERT_TRUE(writeDocumentFile(dataDir.path(), pieces).ok());
  EXPECT_EQ(readDocumentFile(dataDir.path())->value_or("<none>"), "{\"version\":1}");
}

TEST(WriteDocumentFile, MissingDataDirectoryIsAWriteFailure) {
  TempFolder parent;
  // The parent exists but `missing` does not. The write does not create the data directory, so its
  // caller has to.
  auto saved = writeDocumentFile(parent / "missing", "{}");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Écriture impossible : " + reported::text(reported::kMissingFolder));
}

}  // namespace
}  // namespace velmora::testing
