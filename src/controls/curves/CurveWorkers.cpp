/*
 * Shares a batch of numbered jobs between the calling thread and helper threads. Run publishes the
 * batch under the mutex, wakes the helpers and then takes jobs itself; both sides draw the next
 * index through RunNextLocked. Run returns only when unfinished_ reaches zero, which keeps the
 * caller's function behind job_ alive while jobs use it.
 */
#include "controls/curves/CurveWorkers.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace curves {

CurveWorkers::CurveWorkers(int helpers) : helpers_(std::max(0, helpers)) {}

CurveWorkers::~CurveWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so a helper that has just tested its wait condition cannot miss the
    // wake-up and sleep on while join waits.
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int CurveWorkers::DefaultHelpers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown; -1 is then clamped to 0 helpers.
  // Eight cores give 3.
  return std::clamp(cores - 1, 0, 3);
}

void CurveWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // A thread that cannot start leaves its share to the others.
  while (static_cast<int>(threads_.size()) < std::min(helpers_, count - 1)) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  job_ = &job;
  count_ = count;
  next_ = 0;
  unfinished_ = count;
  error_ = nullptr;
  lock.unlock();
  wake_.notify_all();
  lock.lock();
  while (RunNextLocked(lock)) {
  }
  done_.wait(lock, [this] { return unfinished_ == 0; });
  job_ = nullptr;
  if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

bool CurveWorkers::RunNextLocked(std::unique_lock<std::mutex>& lock) {
  if (!job_ || next_ >= count_) return false;
  const int n = next_++;
  const std::function<void(int)>& job = *job_;
  lock.unlock();
  std::exception_ptr error;
  try {
    job(n);
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  if (error && !error_) error_ = error;
  if (--unfinished_ == 0) done_.notify_all();
  return true;
}

void CurveWorkers::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || (job_ && next_ < count_); });
    if (stop_) return;
    RunNextLocked(lock);
  }
}

}  // namespace curves
