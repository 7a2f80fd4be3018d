// The save's timing log: off unless VELMORA_SAVE_TIMING is set when the program starts.
#include "commands/document/save_timing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace velmora::saveTiming {
namespace {

using Clock = std::chrono::steady_clock;

const bool kOn = std::getenv("VELMORA_SAVE_TIMING") != nullptr;

struct Timing {
  // 0 means no save is being timed on this thread: `step` and `finish` then do nothing.
  double startedAtMs = 0;  // since the epoch, to line up with the page's marks
  Clock::time_point last;
  std::vector<std::pair<const char*, double>> steps;
};

// One per thread, so saves on different threads need no lock and cannot mix their steps.
thread_local Timing timing;

double epochMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void start() {
  if (!kOn) return;
  timing.startedAtMs = epochMs();
  timing.last = Clock::now();
  timing.steps.clear();
}

void step(const char* name) {
  if (!kOn || timing.startedAtMs == 0) return;
  const auto now = Clock::now();
  // Each step counts from the one before: steps closed 5 ms and 12 ms after `start` are logged as
  // 5 and 7.
  timing.steps.emplace_back(name, std::chrono::duration<double, std::milli>(now - timing.last).count());
  timing.last = now;
}

void finish() {
  if (!kOn || timing.startedAtMs == 0) return;
  std::string line = "velmora-save-timing at=" + std::to_string(timing.startedAtMs);
  for (const auto& [name, ms] : timing.steps) line += std::string(" ") + name + "=" + std::to_string(ms);
  line += " end=" + std::to_string(epochMs()) + "\n";
  std::fputs(line.c_str(), stderr);
  // Steps reached before the next `start` are ignored; the old ones stay in the vector until
  // `start` clears them.
  timing.startedAtMs = 0;
}

}  // namespace velmora::saveTiming
