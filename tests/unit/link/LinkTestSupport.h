#pragma once
// Stand-ins for the window and the wire, for tests of the link engine: a
// user-interface loop run by the test thread, a timer fired by hand and a
// transport that records (and may answer) what the worker writes.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ReplyFrame.h"
#include "comm/link/LinkInterfaces.h"

namespace linktest {

using namespace std::chrono_literals;

// A reply frame as a processor sends it: the ID in byte 2.
inline BSTM Reply(uint8_t id, uint8_t code, const std::vector<uint8_t>& payload = {}) {
  return ReplyFrame(id, code, payload);
}

class FakeTimer : public devlink::UiTimer {
 public:
  FakeTimer(FakeTimer** slot, std::function<void()> cb) : slot_(slot), cb_(std::move(cb)) { *slot_ = this; }
  ~FakeTimer() override {
    if (*slot_ == this) *slot_ = nullptr;
  }
  void Start(int ms) override {
    running = true;
    interval = ms;
    ++starts;
  }
  void Stop() override { running = false; }
  void Fire() {
    if (running) cb_();
  }
  bool running = false;
  int interval = 0;
  int starts = 0;

 private:
  FakeTimer** slot_;
  std::function<void()> cb_;
};

// The test thread is the user-interface thread: it runs what workers post
// when it calls Run*.
class ManualUiLoop : public devlink::LinkOwner {
 public:
  void PostToUi(std::function<void()> task) override {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(m_);
      tasks_.push_back(std::move(task));
      hook = onPost_;
    }
    cv_.notify_all();
    if (hook) hook();
  }
  // Runs on the posting thread after each post.
  void SetOnPost(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(m_);
    onPost_ = std::move(hook);
  }
  void OnLinkFrame(const BSTM& frame, uint32_t) override {
    frames.push_back(frame);
    if (onFrame) onFrame(frame);
  }
  void OnLinkError(const devlink::LinkError& e) override { errors.push_back(e); }
  void OnLinkTrace(const std::string& line) override { traces.push_back(line); }
  std::unique_ptr<devlink::UiTimer> CreateUiTimer(std::function<void()> cb) override {
    return std::make_unique<FakeTimer>(&timer, std::move(cb));
  }

  // Runs posted tasks until `done` holds; false after `timeout`.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      RunPending();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      // Short slices: some conditions change without a task being posted.
      std::unique_lock<std::mutex> lock(m_);
      cv_.wait_for(lock, 2ms, [&] { return !tasks_.empty(); });
    }
  }
  void RunPending() {
    for (;;) {
      std::function<void()> t;
      {
        std::lock_guard<std::mutex> lock(m_);
        if (tasks_.empty()) return;
        t = std::move(tasks_.front());
        tasks_.pop_front();
      }
      t();
    }
  }
  std::vector<std::string> TracesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& t : traces)
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }

  std::vector<BSTM> frames;
  std::vector<devlink::LinkError> errors;
  std::vector<std::string> traces;
  std::function<void(const BSTM&)> onFrame;
  FakeTimer* timer = nullptr;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  std::function<void()> onPost_;
};

class FakeTransport : public devlink::LinkTransport {
 public:
  devlink::WriteResult Write(const uint8_t* data, std::size_t n) override {
    BSTM bytes(data, data + n);
    std::function<void(const BSTM&)> answer;
    {
      std::unique_lock<std::mutex> lock(m_);
      writes_.push_back(bytes);
      cv_.notify_all();
      if (block_) cv_.wait(lock, [&] { return !block_; });
      answer = onWrite;
    }
    if (answer) answer(bytes);
    return result;
  }
  std::vector<BSTM> Writes() const {
    std::lock_guard<std::mutex> lock(m_);
    return writes_;
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(m_);
    return writes_.size();
  }
  bool WaitForWrites(std::size_t n, std::chrono::milliseconds timeout = 10s) const {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return writes_.size() >= n; });
  }
  void SetBlocking(bool on) {
    {
      std::lock_guard<std::mutex> lock(m_);
      block_ = on;
    }
    cv_.notify_all();
  }
  // Worker thread: may feed a reply straight back.
  std::function<void(const BSTM&)> onWrite;
  devlink::WriteResult result = devlink::WriteResult::Ok;

 private:
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<BSTM> writes_;
  bool block_ = false;
};

// A transport whose bytes arrive on the window's thread and that is written
// there, as the TCP socket is: the test thread is that thread. It notes the
// thread of every write.
class OwnerThreadWire : public FakeTransport {
 public:
  bool OwnerThreadIo() const override { return true; }
  devlink::WriteResult Write(const uint8_t* data, std::size_t n) override {
    {
      std::lock_guard<std::mutex> lock(m_);
      threads_.push_back(std::this_thread::get_id());
    }
    return FakeTransport::Write(data, n);
  }
  std::vector<std::thread::id> WriteThreads() const {
    std::lock_guard<std::mutex> lock(m_);
    return threads_;
  }

 private:
  mutable std::mutex m_;
  std::vector<std::thread::id> threads_;
};

// Posts into a queue that outlives it, as a benchmark's owner posting to the
// application's event queue does. Running the queue after the owner is gone
// must not reach it.
class OuterQueueOwner : public devlink::LinkOwner {
 public:
  explicit OuterQueueOwner(std::deque<std::function<void()>>& queue) : queue_(queue) {}
  void PostToUi(std::function<void()> task) override {
    std::lock_guard<std::mutex> lock(m_);
    queue_.push_back(std::move(task));
  }
  void OnLinkFrame(const BSTM&, uint32_t) override {}
  void OnLinkError(const devlink::LinkError& e) override { errors.push_back(e); }
  void OnLinkTrace(const std::string& line) override { traces.push_back(line); }
  std::unique_ptr<devlink::UiTimer> CreateUiTimer(std::function<void()> cb) override {
    return std::make_unique<FakeTimer>(&timer, std::move(cb));
  }
  std::size_t Queued() {
    std::lock_guard<std::mutex> lock(m_);
    return queue_.size();
  }
  std::vector<devlink::LinkError> errors;
  std::vector<std::string> traces;
  FakeTimer* timer = nullptr;

 private:
  std::mutex m_;
  std::deque<std::function<void()>>& queue_;
};

}  // namespace linktest
