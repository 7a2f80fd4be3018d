// Tests of the racy-stamp rule: when a file's stamp may stand for its content.
#include "commands/document/stamp_trust.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kSecond = 1000 * kMs;

TEST(StampTrust, AStampIsTrustedOnceOlderThanItsResolution) {
  const std::int64_t now = 1'798'740'242 * kSecond + 500 * kMs;
  const struct {
    const char* what;
    std::int64_t modified;
    std::int64_t changed;
    bool trusted;
  } cases[] = {
      {"fine times, a second old", now - kSecond + 3, now - kSecond + 7, true},
      {"fine times, within the tick", now - 50 * kMs + 3, now - 50 * kMs + 7, false},
      {"fine content time, a recent change time", now - kSecond + 3, now - 10 * kMs + 7, false},
      {"a time in the future", now + kSecond + 3, now + kSecond + 7, false},
      // Whole seconds (exFAT through FUSE): a write later in that second, or the next for FAT, keeps them.
      {"whole seconds, this very second", now - 500 * kMs, now - 500 * kMs, false},
      {"whole seconds, a second and a half old", now - 1500 * kMs, now - 1500 * kMs, false},
      {"whole seconds, three seconds old", now - 3500 * kMs, now - 3500 * kMs, true},
      {"10 ms steps (exFAT in the kernel), a second old", now - 990 * kMs, now - 990 * kMs, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stampCanStandForContent({1, 2, 3, c.modified, c.changed}, now), c.trusted) << c.what;
  }
}

}  // namespace
}  // namespace velmora
