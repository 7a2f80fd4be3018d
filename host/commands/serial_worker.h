#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora {

// Runs jobs on a thread of its own, one at a time, in the order they were posted: slow work (writing the
// document) leaves the caller's thread free without ever reordering. Destroying the worker runs every job
// already posted before it returns, so nothing handed over is dropped.
class SerialWorker {
 public:
  using Job = std::function<void()>;

  SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  ~SerialWorker();

  void post(Job job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace velmora
