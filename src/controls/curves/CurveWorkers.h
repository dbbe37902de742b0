#pragma once
// A few threads that work out the curves of several plots side by side: a
// load changes every channel's curves at once, some 0.7 ms of work on one
// thread that four finish in about half of that. The caller's thread takes
// jobs too and returns only when every job has run, so a job may use what
// the caller holds. Each job must touch only what no other job touches.
//
// The threads start when first needed and sleep between batches.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace curves {

class CurveWorkers {
 public:
  // helpers: threads beside the caller's (0 runs every job on the caller's thread).
  explicit CurveWorkers(int helpers);
  ~CurveWorkers();
  CurveWorkers(const CurveWorkers&) = delete;
  CurveWorkers& operator=(const CurveWorkers&) = delete;

  // Runs job(0) .. job(count - 1), each once, and returns when all have run.
  // One caller at a time (the window's thread), never from within a job.
  // An exception from a job is thrown here once every job has ended.
  void Run(int count, const std::function<void(int)>& job);

  // Beside the window's thread: up to three, fewer on a small machine.
  static int DefaultHelpers();

 private:
  void Work();
  // mutex_ held: takes the next job of the batch and runs it unlocked.
  bool RunNextLocked(std::unique_lock<std::mutex>& lock);

  const int helpers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int unfinished_ = 0;
  std::exception_ptr error_;
  bool stop_ = false;
};

}  // namespace curves
