/*
 * Checks the order, the timing and the shutdown of a worker that runs jobs away from the calling
 * thread. Jobs record what they did in locals captured by reference, so those locals are declared
 * before the worker and outlive it. Where the worker lives in an inner block, leaving the block
 * destroys it and waits for the posted jobs, after which the results are read without a lock.
 */
#include "commands/serial_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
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
          // Counts this job as running and keeps the highest count seen. Two overlapping jobs
          // would raise it to 2, and the sleep outside the lock gives them time to overlap.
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

TEST(SerialWorker, RunsTheIdleJobOnlyAfterItsDelayAndAfterThePostedJobsAndTheLastSetOnly) {
  using namespace std::chrono_literals;
  std::mutex mutex;
  std::vector<std::string> ran;
  auto record = [&](std::string name) {
    return [&, name] {
      std::lock_guard lock(mutex);
      ran.push_back(name);
    };
  };
  auto ranSoFar = [&] {
    std::lock_guard lock(mutex);
    return ran;
  };
  SerialWorker worker;
  const auto set = SerialWorker::Clock::now();
  worker.whenIdleAfter(200ms, record("replaced"));
  worker.whenIdleAfter(200ms, record("idle"));
  worker.post(record("posted"));
  std::this_thread::sleep_for(100ms);
  // Halfway through the 200 ms delay only the posted job may have run, although it was handed over
  // last.
  EXPECT_EQ(ranSoFar(), std::vector<std::string>{"posted"});
  while (ranSoFar().size() < 2 && SerialWorker::Clock::now() - set < 5s) std::this_thread::sleep_for(5ms);
  EXPECT_GE(SerialWorker::Clock::now() - set, 200ms);
  EXPECT_EQ(ranSoFar(), (std::vector<std::string>{"posted", "idle"}));
}

TEST(SerialWorker, DropsAnIdleJobNotDueWhenDestroyedButRunsEveryPostedOne) {
  bool idleRan = false;
  bool postedRan = false;
  {
    SerialWorker worker;
    // An hour is far longer than the test may take, so a destructor that waited for the idle job
    // would hang here.
    worker.whenIdleAfter(std::chrono::hours(1), [&] { idleRan = true; });
    worker.post([&] { postedRan = true; });
  }
  EXPECT_TRUE(postedRan);
  EXPECT_FALSE(idleRan);
}

}  // namespace
}  // namespace velmora
