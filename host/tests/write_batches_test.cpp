// Writing a file in pieces: the pieces gathered into few writes, in order, and the first failure ends it.
#include "platform/write_batches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::fs {
namespace {

struct Recorder {
  std::vector<std::string> writes;
  std::size_t failAt = SIZE_MAX;  // the write that fails, counted from 0

  Status<> operator()(std::string_view bytes) {
    if (writes.size() == failAt) return fail(OsError{28});
    writes.emplace_back(bytes);
    return done;
  }
  std::string text() const {
    std::string all;
    for (const auto& write : writes) all += write;
    return all;
  }
};

TEST(WriteInBatches, GathersSmallPiecesAndKeepsTheirOrderAroundLargeOnes) {
  const std::string large(kWriteBatchBytes + 3, 'L');
  std::vector<std::string> texts;
  for (int i = 0; i < 200'000; ++i) texts.push_back(std::to_string(i) + ",");
  texts.insert(texts.begin() + 1000, large);
  texts.push_back("");
  const std::vector<std::string_view> pieces(texts.begin(), texts.end());
  std::string expected;
  for (const auto& text : texts) expected += text;

  Recorder recorder;
  ASSERT_TRUE(writeInBatches(pieces, recorder).ok());
  EXPECT_EQ(recorder.text(), expected);
  EXPECT_LT(recorder.writes.size(), 8u);  // 1.3 MB of small pieces and one large one
  for (const auto& write : recorder.writes) EXPECT_FALSE(write.empty());
}

TEST(WriteInBatches, StopsAtTheFirstFailedWrite) {
  const std::string large(kWriteBatchBytes, 'L');
  const std::vector<std::string_view> pieces = {"a", large, "b", large, "c"};
  for (std::size_t failAt : {0u, 1u, 2u, 3u, 4u}) {
    Recorder recorder{.writes = {}, .failAt = failAt};
    auto written = writeInBatches(pieces, recorder);
    ASSERT_FALSE(written.ok()) << failAt;
    EXPECT_EQ(recorder.writes.size(), failAt);
  }
}

}  // namespace
}  // namespace velmora::fs
