// Tests of the document read ahead at start: the page must get what the file holds when it asks.
#include "commands/document/stored_document.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace velmora::testing {
namespace {

class ReadAheadTest : public HostTest {
 protected:
  stdfs::path documentFile() const { return dataDir() / "data.json"; }
  void store(const std::string& text) {
    stdfs::create_directories(dataDir());
    writeText(documentFile(), text);
  }
  static std::optional<std::string> text(StoredDocument::Loaded loaded) {
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? *loaded : std::nullopt;
  }
};

TEST_F(ReadAheadTest, AnswersTheStoredTextOrNothingBeforeTheFirstSave) {
  {
    CommandHost empty{executableDir.path(), fileManager};
    empty.document().startReadAhead();
    EXPECT_EQ(text(empty.document().loadForPage()), std::nullopt);
  }
  store("{\"version\":1,\"tasks\":[{\"title\":\"Réviser ✓\"}]}");
  host.document().startReadAhead();
  EXPECT_EQ(text(host.document().loadForPage()), "{\"version\":1,\"tasks\":[{\"title\":\"Réviser ✓\"}]}");
}

// Whether the read ahead ran before or after the change, the page gets the file as it is when it asks.
TEST_F(ReadAheadTest, AFileChangedBeforeThePageAsksIsReadAgain) {
  store("{\"before\":1}");
  host.document().startReadAhead();
  store("{\"after\":\"longer\"}");
  EXPECT_EQ(text(host.document().loadForPage()), "{\"after\":\"longer\"}");
  EXPECT_FALSE(host.document().changedOnDisk());
}

TEST_F(ReadAheadTest, LaterLoadsReadTheFileAnew) {
  store("{\"first\":1}");
  host.document().startReadAhead();
  EXPECT_EQ(text(host.document().loadForPage()), "{\"first\":1}");
  store("{\"second\":22}");
  EXPECT_EQ(text(host.document().loadForPage()), "{\"second\":22}");
  stdfs::remove(documentFile());
  EXPECT_EQ(text(host.document().loadForPage()), std::nullopt);
}

// The text read ahead counts as loaded: a later change by another program is noticed before a save.
TEST_F(ReadAheadTest, TheTextReadAheadIsRememberedAsLoaded) {
  store("{\"version\":1}");
  host.document().startReadAhead();
  ASSERT_TRUE(host.document().loadForPage());
  EXPECT_FALSE(host.document().changedOnDisk());
  store("{\"version\":1,\"edited\":\"elsewhere\"}");
  EXPECT_TRUE(host.document().changedOnDisk());
}

TEST_F(ReadAheadTest, AFileThatCannotBeReadGivesTheSameErrorAsLoadData) {
  const std::vector<std::pair<std::string, std::function<void(const stdfs::path&)>>> cases{
      {"not UTF-8", [](const stdfs::path& file) { writeText(file, "{\"title\":\"caf\xe9\"}"); }},
      {"a folder", [](const stdfs::path& file) { stdfs::create_directories(file / "inside"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    stdfs::remove_all(dataDir());
    stdfs::create_directories(dataDir());
    make(documentFile());
    const CommandOutcome direct = run("load_data");
    ASSERT_FALSE(direct.ok);
    CommandHost started{executableDir.path(), fileManager};
    started.document().startReadAhead();
    StoredDocument::Loaded loaded = started.document().loadForPage();
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), direct.error);
  }
}

}  // namespace
}  // namespace velmora::testing
