// Tests of the document read ahead at start: the page must get what the file holds when it asks.
#include "commands/document_preload.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace velmora::testing {
namespace {

class DocumentPreloadTest : public HostTest {
 protected:
  stdfs::path documentFile() const { return dataDir() / "data.json"; }
  void store(const std::string& text) {
    stdfs::create_directories(dataDir());
    writeText(documentFile(), text);
  }
  static std::optional<std::string> text(DocumentPreload::Loaded loaded) {
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? *loaded : std::nullopt;
  }
};

TEST_F(DocumentPreloadTest, AnswersTheStoredTextOrNothingBeforeTheFirstSave) {
  {
    DocumentPreload preload(host);
    EXPECT_EQ(text(preload.take()), std::nullopt);
  }
  store("{\"version\":1,\"tasks\":[{\"title\":\"Réviser ✓\"}]}");
  DocumentPreload preload(host);
  EXPECT_EQ(text(preload.take()), "{\"version\":1,\"tasks\":[{\"title\":\"Réviser ✓\"}]}");
}

// Whether the read ahead ran before or after the change, the page gets the file as it is when it asks.
TEST_F(DocumentPreloadTest, AFileChangedBeforeThePageAsksIsReadAgain) {
  store("{\"before\":1}");
  DocumentPreload preload(host);
  store("{\"after\":\"longer\"}");
  EXPECT_EQ(text(preload.take()), "{\"after\":\"longer\"}");
  EXPECT_FALSE(host.documentChangedOnDisk());
}

TEST_F(DocumentPreloadTest, LaterLoadsReadTheFileAnew) {
  store("{\"first\":1}");
  DocumentPreload preload(host);
  EXPECT_EQ(text(preload.take()), "{\"first\":1}");
  store("{\"second\":22}");
  EXPECT_EQ(text(preload.take()), "{\"second\":22}");
  stdfs::remove(documentFile());
  EXPECT_EQ(text(preload.take()), std::nullopt);
}

// The text read ahead counts as loaded: a later change by another program is noticed before a save.
TEST_F(DocumentPreloadTest, TheTextReadAheadIsRememberedAsLoaded) {
  store("{\"version\":1}");
  DocumentPreload preload(host);
  ASSERT_TRUE(preload.take());
  EXPECT_FALSE(host.documentChangedOnDisk());
  store("{\"version\":1,\"edited\":\"elsewhere\"}");
  EXPECT_TRUE(host.documentChangedOnDisk());
}

TEST_F(DocumentPreloadTest, AFileThatCannotBeReadGivesTheSameErrorAsLoadData) {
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
    DocumentPreload preload(host);
    DocumentPreload::Loaded loaded = preload.take();
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), direct.error);
  }
}

}  // namespace
}  // namespace velmora::testing
