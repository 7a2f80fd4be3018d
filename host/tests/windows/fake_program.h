// What the fake explorer or fake reg was started with, read back by the tests.
#pragma once

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace velmora::testing {

// The fake explorer beside the test programs: what it was started with, read from the record it leaves.
class FakeProgramRecord {
 public:
  FakeProgramRecord() : variable_("VELMORA_FAKE_RECORD", file().string()) {}

  stdfs::path file() const { return folder_ / "record.txt"; }

  // Waits for the fake to have run (nothing waits for it otherwise), then takes its record away for the next
  // start. Its lines: the whole command line, then each argument as the C runtime read it.
  std::vector<std::string> take() {
    for (int i = 0; i < 1000 && !stdfs::exists(file()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::istringstream text(readText(file()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    stdfs::remove(file());
    return lines;
  }

 private:
  TempFolder folder_;
  ScopedEnv variable_;
};

}  // namespace velmora::testing
