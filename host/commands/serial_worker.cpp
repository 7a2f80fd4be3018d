/*
 * Hands jobs from the calling threads to one worker thread, through a queue and a single idle slot
 * guarded by the same mutex. The worker picks a job under the lock but calls it after letting go,
 * so a running job may itself post another.
 */
#include "commands/serial_worker.h"

#include <utility>

namespace velmora {

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SerialWorker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SerialWorker::whenIdleAfter(Clock::duration delay, Job job) {
  {
    std::lock_guard lock(mutex_);
    idleJob_ = std::move(job);
    idleDue_ = Clock::now() + delay;
  }
  wake_.notify_one();
}

std::optional<SerialWorker::Job> SerialWorker::next(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      return job;
    }
    if (stopping_) return std::nullopt;  // everything posted has run
    if (!idleJob_) {
      wake_.wait(lock);
    } else if (wake_.wait_until(lock, idleDue_) == std::cv_status::timeout && jobs_.empty() && !stopping_ &&
               Clock::now() >= idleDue_) {
      // The due time was compared again because a new idle job may have moved it during the wait;
      // the exchange empties the slot, so the job runs once.
      return std::exchange(idleJob_, nullptr);
    }
  }
}

void SerialWorker::run() {
  for (;;) {
    std::optional<Job> job;
    {
      std::unique_lock lock(mutex_);
      job = next(lock);
    }
    if (!job) return;
    (*job)();
  }
}

}  // namespace velmora
