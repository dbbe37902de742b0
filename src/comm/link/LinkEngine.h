#pragma once
// The engine shared by the USB, TCP and serial workers: stop-and-wait with a
// queue, resends and the dead-link error, the idle keep-alive, the frame
// assembler and the hand-over of each complete reply to the owner.
//
// Threads: SendQueued, the setters, Open, Close and the keep-alive timer belong
// to the user-interface thread; OnReceive may be called from any thread. The
// worker thread waits for received bytes, a frame to send or stop, with the
// reply time-out, and makes the writes. The frame in flight is given up on
// by the clock, not by quiet: its reply time-out runs from the time it was
// written (or last timed out), and only a complete reply ends the wait, so
// bytes that complete no frame never postpone a resend or the dead-link
// report. A complete reply runs on the user-interface thread
// (LinkOwner::OnLinkFrame) while the worker waits on a ticket that Close also
// wakes, and no lock is held meanwhile: the reply handler may queue frames,
// and Close can neither deadlock nor free what the worker still uses.
//
// A transport whose bytes arrive on the user-interface thread and that writes
// there (OwnerThreadIo, the TCP socket) crosses no thread in a chain: the
// bytes are assembled where they arrive, the reply is handled there at once
// (the worker meanwhile sends and resends nothing and counts no time-out), and
// the frame it releases is written there. The worker thread then only keeps
// the time: resends and the dead-link report.
//
// Work posted to the owner (trace lines, errors, replies) is dropped when the
// owner or this engine is gone by the time it would run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "comm/link/FrameAssembler.h"
#include "comm/link/LinkCore.h"
#include "comm/link/LinkInterfaces.h"
#include "comm/link/LinkTypes.h"

namespace devlink {

class LinkEngine {
 public:
  LinkEngine(const LinkRules& rules, LinkTransport& transport, LinkOwner& owner);
  ~LinkEngine();
  LinkEngine(const LinkEngine&) = delete;
  LinkEngine& operator=(const LinkEngine&) = delete;

  // Starts the keep-alive timer and the worker thread. False when already
  // opened once (a worker is never reopened) or the thread cannot start.
  bool Open();
  // Drops queued frames, stops the timer and the thread (posting StopTimedOut
  // if it is still running after the stop wait, then waiting on).
  void Close();
  bool IsOpen() const { return open_.load(); }
  // Identifies this worker in its errors; unique in the process.
  uint64_t Generation() const { return generation_; }
  const LinkRules& Rules() const { return rules_; }

  // Sends at once when nothing is in flight, else queues (append 0: replaceable
  // by a newer frame of the same code and target while it waits). Restarts the
  // keep-alive timer.
  void SendQueued(const BSTM& frame, int append);
  // Bytes that arrived for this link (one HID report, one socket read).
  void OnReceive(const uint8_t* data, std::size_t n);
  void OnReceive(const std::vector<uint8_t>& data) { OnReceive(data.data(), data.size()); }
  // The keep-alive timer's expiry (user-interface thread).
  void OnKeepAliveTimer();
  // The transport noticed that its device or socket went away (any thread):
  // posts DeviceGone once and ends the worker thread.
  void ReportDeviceGone();

  void SetReplyTimeout(int ms) { replyTimeoutMs_.store(ms); }
  int ReplyTimeout() const { return replyTimeoutMs_.load(); }
  void SetResendLimit(int n) { resendLimit_.store(n); }
  int ResendLimit() const { return resendLimit_.load(); }
  void SetKeepAliveHold(bool hold) { keepAliveHold_.store(hold); }
  bool KeepAliveHold() const { return keepAliveHold_.load(); }
  void SetDeviceId(uint8_t id) { deviceId_.store(id); }
  uint8_t DeviceId() const { return deviceId_.load(); }
  // Serial worker: write the last frame once more at the next time-out.
  void SetForcedResend(int n) { forcedResend_.store(n); }
  // Trace lines cost a formatted string and a post a frame; the window turns
  // them off while nobody looks.
  void SetTraceEnabled(bool on) { traceEnabled_.store(on); }
  bool TraceEnabled() const { return traceEnabled_.load(); }
  // How long Close waits before it reports StopTimedOut (tests shorten it).
  void SetStopWait(std::chrono::milliseconds wait) { stopWait_ = wait; }

  bool InFlight() const;
  std::size_t QueueLength() const;
  std::deque<BSTM> QueuedFrames() const;
  // The frame in flight (when one is and its reply has not come yet), then the
  // queued ones: every frame whose reply is still to come, in reply order.
  std::vector<BSTM> PendingFrames() const;
  // During the hand-over of a reply: the frame that reply answers (the one in
  // flight when it came). Empty for a reply that answers nothing (a stray one)
  // and outside a hand-over.
  BSTM AnsweredFrame() const;

  // Bytes waiting for the worker beyond this are dropped.
  static constexpr std::size_t kMaxPendingRxBytes = 64 * 1024;

 private:
  using Clock = std::chrono::steady_clock;
  struct Ticket;
  void run();
  void wakeLocked();  // mutex_ held: the descriptor is closed under it
  bool processChunk(const uint8_t* data, std::size_t n);
  bool deliver(BSTM frame);
  bool handOver(BSTM frame, uint32_t elapsedMs);
  bool flushHandedOver();
  bool write(const BSTM& bytes, const std::string& prefix, bool trace);
  // What follows a write made: the trace line, and a device gone.
  bool written(WriteResult r, const BSTM& bytes, const std::string& prefix, bool trace);
  bool shortReadResend(const uint8_t* data, std::size_t n);
  void onTimeout();
  void postTrace(const std::string& prefix, const uint8_t* data, std::size_t n);
  void postError(LinkErrorCode code, uint8_t deviceId);
  // Runs `work` on the owner's thread unless the owner or this engine is gone by then.
  void post(std::function<void(LinkOwner&)> work);
  void finishThread();
  // mutex_ held: when the current reply time-out ends.
  Clock::time_point deadlineLocked() const;
  uint32_t elapsedLocked() const;
  // mutex_ held: the frame handed over, taken for its write now (its reply
  // time-out starts); the worker is woken when its wait would end too late.
  std::optional<BSTM> takeHandedOverLocked();

  // Owner-thread transports: the bytes, the reply and the next write on the
  // user-interface thread.
  void receiveHere(const uint8_t* data, std::size_t n);
  bool deliverHere(BSTM reply);
  bool releaseHere();

  const LinkRules rules_;
  LinkTransport& transport_;
  LinkOwner& owner_;
  const uint64_t generation_;
  const bool ownerThreadIo_;
  // Expires with this engine; posted work checks it.
  const std::shared_ptr<const void> alive_;

  std::atomic<bool> open_{false};
  std::atomic<int> replyTimeoutMs_{kInitialReplyTimeoutMs};
  std::atomic<int> resendLimit_{kInitialResendLimit};
  std::atomic<bool> keepAliveHold_{false};
  std::atomic<uint8_t> deviceId_{1};
  std::atomic<int> forcedResend_{0};
  std::atomic<bool> traceEnabled_{true};
  std::atomic<bool> goneReported_{false};
  std::chrono::milliseconds stopWait_{kStopWaitMs};

  // Guarded by mutex_.
  mutable std::mutex mutex_;
  LinkCore core_;
  std::deque<std::vector<uint8_t>> rx_;
  std::size_t rxBytes_ = 0;
  bool stop_ = false;
  bool gone_ = false;
  std::shared_ptr<Ticket> ticket_;
  // The reply handed over has been handled on the window's thread: the frame
  // in flight is answered, though it keeps its place until the worker releases
  // the next. While the handler runs, the ticket says so.
  bool answered_ = false;
  BSTM answering_;  // the frame the reply being handed over answers
  Clock::time_point transmitTime_{};
  // Owner-thread transports: a reply is being handled on the owner's thread.
  bool handling_ = false;
  // Where the current reply time-out started: the last write of a new frame,
  // the last complete reply or the last time-out.
  Clock::time_point waitStart_{};
  // The last resend of the frame in flight (unset while it has none).
  std::optional<Clock::time_point> lastResend_;
  // When the worker's current wait ends.
  Clock::time_point sleepUntil_{};

  // The thread that parses: the worker, or for an owner-thread transport the
  // user-interface thread.
  FrameAssembler assembler_;
  // User-interface thread only (owner-thread transports): bytes that came
  // while a reply handler ran an event loop wait for it to return.
  bool handingOver_ = false;
  std::deque<std::vector<uint8_t>> deferred_;
  std::size_t deferredBytes_ = 0;

  int wakeFd_ = -1;  // written under mutex_; read freely by the worker while it runs
  bool everOpened_ = false;
  std::unique_ptr<UiTimer> keepAlive_;
  std::thread thread_;
  std::mutex exitMutex_;
  std::condition_variable exitCv_;
  bool exited_ = false;
};

}  // namespace devlink
