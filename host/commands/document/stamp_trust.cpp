// The racy-stamp rule: a time is trusted once older than its own resolution, plus a tick.
#include "commands/document/stamp_trust.h"

#include <chrono>

namespace velmora {
namespace {

constexpr std::int64_t kSecondNs = 1'000'000'000;
// File times advance by the ticks of the system's clock: a write in the same tick leaves them unchanged.
constexpr std::int64_t kTickMarginNs = 100'000'000;
// FAT keeps even seconds: a time on a whole second may stand for anything up to two seconds later.
constexpr std::int64_t kCoarseResolutionNs = 2 * kSecondNs;

bool hasAged(std::int64_t timeNs, std::int64_t nowNs) {
  // One time in a billion falls on a second by chance: it is only trusted a little later than it could be.
  const std::int64_t resolution = timeNs % kSecondNs == 0 ? kCoarseResolutionNs : 0;
  return timeNs < nowNs - resolution - kTickMarginNs;
}

}  // namespace

std::int64_t wallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool stampCanStandForContent(const fs::FileStamp& stamp, std::int64_t nowNs) {
  return hasAged(stamp.modified, nowNs) && hasAged(stamp.changed, nowNs);
}

}  // namespace velmora
