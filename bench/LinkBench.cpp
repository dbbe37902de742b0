// Throughput of the link engine with a transport that answers at once, and
// the wire cost of a slider drag while a reply is outstanding.

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "BenchLink.h"
#include "comm/link/LinkEngine.h"
#include "comm/protocol/Commands.h"
#include "models/ModelParams.h"

using namespace devlink;

namespace {

using benchlink::Ack;

// The engine gets timers that never fire, so no timer callback adds work or frames to a
// measurement.
struct NoTimer : UiTimer {
  void Start(int) override {}
  void Stop() override {}
};

// A user-interface thread of its own that runs what the worker posts.
class ThreadOwner : public LinkOwner {
 public:
  ThreadOwner() : ui_([this] { loop(); }) {}
  // The flag is set under the mutex so that the waiting thread can't miss the wake-up; join then
  // waits until the tasks still queued have run.
  ~ThreadOwner() override {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    cv_.notify_all();
    ui_.join();
  }
  void PostToUi(std::function<void()> t) override {
    {
      std::lock_guard<std::mutex> l(m_);
      q_.push_back(std::move(t));
    }
    cv_.notify_one();
  }
  void OnLinkFrame(const BSTM&, uint32_t) override {
    std::lock_guard<std::mutex> l(doneM_);
    ++replies_;
    doneCv_.notify_all();
  }
  void OnLinkError(const LinkError&) override {}
  void OnLinkTrace(const std::string&) override {}
  std::unique_ptr<UiTimer> CreateUiTimer(std::function<void()>) override { return std::make_unique<NoTimer>(); }

  // The count runs from the owner's construction and is not reset, so callers pass a running
  // total: 1000 after the first batch, 2000 after the second.
  void WaitReplies(long n) {
    std::unique_lock<std::mutex> l(doneM_);
    doneCv_.wait(l, [&] { return replies_ >= n; });
  }
  long Replies() {
    std::lock_guard<std::mutex> l(doneM_);
    return replies_;
  }

 private:
  void loop() {
    for (;;) {
      std::function<void()> t;
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return stop_ || !q_.empty(); });
        // Tested after the wait, so a stop request ends the thread only once the queue is empty.
        if (q_.empty()) return;
        t = std::move(q_.front());
        q_.pop_front();
      }
      // Run with the mutex released, so a task may itself call PostToUi without a deadlock.
      t();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> q_;
  bool stop_ = false;
  std::mutex doneM_;
  std::condition_variable doneCv_;
  long replies_ = 0;
  // Declared last because the thread starts in the constructor and uses the mutexes, the queue and
  // the flag at once; members are initialised in declaration order.
  std::thread ui_;
};

// Acknowledges from inside Write, on the writing thread, so the reply reaches the engine before
// Write has returned.
class InstantTransport : public LinkTransport {
 public:
  WriteResult Write(const uint8_t*, std::size_t) override {
    writes.fetch_add(1, std::memory_order_relaxed);
    if (engine) engine->OnReceive(ack_);
    return WriteResult::Ok;
  }
  LinkEngine* engine = nullptr;
  std::atomic<long> writes{0};

 private:
  const BSTM ack_ = Ack();
};

void BM_FramesThroughTheEngine(benchmark::State& state) {
  const bool trace = state.range(0) != 0;
  ThreadOwner owner;
  InstantTransport wire;
  LinkEngine engine(LinkRules::For(LinkKind::Usb, models::Ht5522()), wire, owner);
  engine.SetTraceEnabled(trace);
  engine.SetReplyTimeout(10000);
  // The transport exists before the engine that takes it, so the pointer is filled in afterwards,
  // and before Open, or a first frame could go unanswered.
  wire.engine = &engine;
  engine.Open();
  constexpr int kBatch = 1000;
  std::vector<BSTM> frames;
  // Built outside the timed loop. Channels run 0 to 8 and gains 0 to 399, so the last frame, 999,
  // has channel 0 and gain 199.
  for (int ch = 0; ch < kBatch; ++ch) frames.push_back(BuildFrame(CM_MCS_GAIN(1, ch % 9, ch % 400)));
  long expected = 0;
  for (auto _ : state) {
    for (const auto& f : frames) engine.SendQueued(f, cmd::kAppend);
    expected += kBatch;
    // Waiting for the whole batch makes an iteration cover the replies' way to the owner's thread
    // as well as the queueing.
    owner.WaitReplies(expected);
  }
  engine.Close();
  state.SetItemsProcessed(expected);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(expected), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because much of the work happens on threads other than the benchmark's,
// whose own CPU time would miss it.
BENCHMARK(BM_FramesThroughTheEngine)->Arg(0)->Arg(1)->ArgName("trace")->UseRealTime()->Unit(benchmark::kMillisecond);

// 1000 gain edits of one channel arrive while the first frame's reply is
// outstanding: the wire sees that frame and the newest edit, nothing else.
class HeldTransport : public LinkTransport {
 public:
  // Only counts; the benchmark itself plays the processor by calling OnReceive.
  WriteResult Write(const uint8_t*, std::size_t) override {
    writes.fetch_add(1);
    return WriteResult::Ok;
  }
  std::atomic<long> writes{0};
};

void BM_DragWhileAReplyIsOutstanding(benchmark::State& state) {
  const BSTM ack = Ack();
  long wireFrames = 0;
  for (auto _ : state) {
    ThreadOwner owner;
    HeldTransport wire;
    LinkEngine engine(LinkRules::For(LinkKind::Usb, models::Ht5522()), wire, owner);
    engine.SetReplyTimeout(10000);
    engine.Open();
    // The gain wraps at 400, so the newest edit, v = 1000, carries 200.
    for (int v = 0; v <= 1000; ++v) engine.SendQueued(BuildFrame(CM_MCS_GAIN(1, 3, v % 400)), cmd::kReplaceable);
    engine.OnReceive(ack);
    owner.WaitReplies(1);
    while (wire.writes.load() < 2) std::this_thread::yield();
    // Given only after the second write has been seen, so that it answers the newest edit and not
    // the first frame.
    engine.OnReceive(ack);
    owner.WaitReplies(2);
    engine.Close();
    // Read after Close, so an extra frame written up to then is counted too.
    wireFrames = wire.writes.load();
  }
  state.counters["wire_frames"] = static_cast<double>(wireFrames);
  if (wireFrames != 2) state.SkipWithError("more than the outstanding frame and the newest edit reached the wire");
}
BENCHMARK(BM_DragWhileAReplyIsOutstanding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
