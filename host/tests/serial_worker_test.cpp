#include "commands/serial_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {
namespace {

TEST(SerialWorker, RunsJobsOneAtATimeInTheOrderPostedAndFinishesThemBeforeItGoes) {
  std::mutex mutex;
  std::vector<int> order;
  int running = 0;
  int most = 0;
  const auto callerThread = std::this_thread::get_id();
  bool offTheCaller = true;
  {
    SerialWorker worker;
    for (int i = 0; i < 50; ++i) {
      worker.post([&, i] {
        {
          std::lock_guard lock(mutex);
          most = std::max(most, ++running);
          offTheCaller = offTheCaller && std::this_thread::get_id() != callerThread;
        }
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a slow write
        std::lock_guard lock(mutex);
        --running;
        order.push_back(i);
      });
    }
  }  // the destructor waits for every job posted
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(most, 1);
  EXPECT_TRUE(offTheCaller);
}

}  // namespace
}  // namespace velmora
