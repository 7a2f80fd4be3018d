#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora {

// Runs jobs on a thread of its own, one at a time, in the order they were posted: slow work (writing the
// document) leaves the caller's thread free without ever reordering. Destroying the worker runs every job
// already posted before it returns, so nothing handed over is dropped.
class SerialWorker {
 public:
  using Job = std::function<void()>;
  using Clock = std::chrono::steady_clock;

  SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  ~SerialWorker();

  void post(Job job);
  // Runs `job` once `delay` has passed, when no posted job waits: work that may wait, and may be dropped.
  // It replaces the one set before, if that has not run yet; a worker destroyed first never runs it.
  void whenIdleAfter(Clock::duration delay, Job job);

 private:
  void run();
  // The next job to run, or none once stopping; waits for it with the lock held by `lock`.
  std::optional<Job> next(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  Job idleJob_;
  Clock::time_point idleDue_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace velmora
