#include "comm/link/LinkEngine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "comm/link/Trace.h"
#include "comm/protocol/CommandCodes.h"

namespace devlink {

namespace {
std::atomic<uint64_t> nextGeneration{1};

bool StartsFrame(const uint8_t* d, std::size_t n) {
  return n > 0 && d[0] == frame::kDle && (n == 1 || d[1] == frame::kStx);
}
}  // namespace

// One reply on its way to the user-interface thread. The worker waits until
// the owner is done with it or Close abandons it; the task posted to the
// owner keeps the ticket (and so the frame) alive on its own.
struct LinkEngine::Ticket {
  std::mutex m;
  std::condition_variable cv;
  bool started = false;  // the window's thread has begun to handle the reply
  bool done = false;
  // Set by Close; a task that has not begun by then drops the reply.
  bool abandoned = false;
  BSTM frame;
  uint32_t elapsedMs = 0;
};

LinkEngine::LinkEngine(const LinkRules& rules, LinkTransport& transport, LinkOwner& owner)
    : rules_(rules),
      transport_(transport),
      owner_(owner),
      generation_(nextGeneration.fetch_add(1)),
      ownerThreadIo_(transport.OwnerThreadIo()),
      alive_(std::make_shared<char>(0)),
      core_(rules) {}

LinkEngine::~LinkEngine() { Close(); }

bool LinkEngine::Open() {
  if (everOpened_) return false;
  everOpened_ = true;
  // Non-blocking, so that a wake-up under mutex_ cannot stall. Several wake-ups add up in one
  // counter, which is why the worker takes all waiting chunks at once.
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return false;
  keepAlive_ = owner_.CreateUiTimer([this] { OnKeepAliveTimer(); });
  open_.store(true);
  try {
    thread_ = std::thread(&LinkEngine::run, this);
  } catch (...) {
    open_.store(false);
    keepAlive_.reset();
    ::close(wakeFd_);
    wakeFd_ = -1;
    return false;
  }
  if (keepAlive_) keepAlive_->Start(kKeepAliveIntervalMs);
  return true;
}

void LinkEngine::Close() {
  if (keepAlive_) keepAlive_->Stop();
  deferred_.clear();
  deferredBytes_ = 0;
  if (!thread_.joinable()) {
    open_.store(false);
    keepAlive_.reset();
    return;
  }
  std::shared_ptr<Ticket> t;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    core_.ClearQueue();
    stop_ = true;
    t = ticket_;
    wakeLocked();
  }
  if (t) {
    {
      std::lock_guard<std::mutex> g(t->m);
      t->abandoned = true;
    }
    t->cv.notify_all();
  }
  {
    std::unique_lock<std::mutex> lock(exitMutex_);
    if (!exitCv_.wait_for(lock, stopWait_, [this] { return exited_; })) {
      lock.unlock();
      postError(LinkErrorCode::StopTimedOut, 0);
    }
  }
  // Wait on even after the report: what the thread uses must outlive it.
  thread_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ::close(wakeFd_);
    wakeFd_ = -1;
  }
  open_.store(false);
  keepAlive_.reset();
}

void LinkEngine::SendQueued(const BSTM& frame, int append) {
  if (!open_.load()) return;
  if (keepAlive_) keepAlive_->Start(kKeepAliveIntervalMs);
  std::optional<BSTM> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!core_.Submit(frame, append)) return;
    transmitTime_ = Clock::now();
    if (!ownerThreadIo_) {
      wakeLocked();
      return;
    }
    // Written from here at once; while a reply is being handled it goes out
    // when the handler has returned.
    if (!handling_) now = takeHandedOverLocked();
  }
  if (now) write(*now, rules_.writePrefix, true);
}

void LinkEngine::OnReceive(const uint8_t* data, std::size_t n) {
  if (!open_.load() || n == 0) return;
  if (ownerThreadIo_) {
    receiveHere(data, n);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rxBytes_ + n > kMaxPendingRxBytes) n = kMaxPendingRxBytes - rxBytes_;
    if (n == 0) return;
    rx_.emplace_back(data, data + n);
    rxBytes_ += n;
    wakeLocked();
  }
}

void LinkEngine::OnKeepAliveTimer() {
  if (!open_.load() || keepAliveHold_.load()) return;
  {
    // Released before SendQueued, which locks the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!core_.Idle()) return;
  }
  // This time-out stays in force after the keep-alive, until SetReplyTimeout or the next
  // keep-alive stores a value.
  replyTimeoutMs_.store(rules_.keepAliveReplyTimeoutMs);
  SendQueued(BuildFrame(LCmd(deviceId_.load(), cmd::CM_MCS_KEEP_ALIVE)), cmd::kReplaceable);
}

void LinkEngine::ReportDeviceGone() {
  // The exchange lets only the first caller post, as the reader and a failed write can both notice
  // the same loss.
  if (!open_.load() || goneReported_.exchange(true)) return;
  postError(LinkErrorCode::DeviceGone, 0);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gone_ = true;
    wakeLocked();
  }
}

bool LinkEngine::InFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return core_.InFlight();
}

std::size_t LinkEngine::QueueLength() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return core_.QueueLength();
}

std::deque<BSTM> LinkEngine::QueuedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return core_.QueuedFrames();
}

BSTM LinkEngine::AnsweredFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answering_;
}

std::vector<BSTM> LinkEngine::PendingFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<BSTM> out;
  // A frame handed over but not yet written cannot have been answered: the
  // reply being handled is a stray one, and the frame's own is still to come.
  bool handled = answered_ || handling_;
  if (!handled && ticket_) {
    std::lock_guard<std::mutex> g(ticket_->m);
    handled = ticket_->started;
  }
  const bool answered = handled && !core_.HandedOverPending();
  if (core_.InFlight() && !answered) out.push_back(core_.SendBuffer());
  for (const BSTM& f : core_.QueuedFrames()) out.push_back(f);
  return out;
}

void LinkEngine::wakeLocked() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  ssize_t r = ::write(wakeFd_, &one, sizeof one);
  (void)r;  // a full counter is still a wake-up
}

LinkEngine::Clock::time_point LinkEngine::deadlineLocked() const {
  const auto timeout = std::chrono::milliseconds(std::max(1, replyTimeoutMs_.load()));
  // While a reply is being handled on the owner's thread no time-out runs;
  // the wait starts over when the handler returns.
  return handling_ ? Clock::now() + timeout : waitStart_ + timeout;
}

uint32_t LinkEngine::elapsedLocked() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transmitTime_).count();
  return elapsed >= std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                          : static_cast<uint32_t>(std::max<long long>(0, elapsed));
}

std::optional<BSTM> LinkEngine::takeHandedOverLocked() {
  std::optional<BSTM> f = core_.TakeHandedOver();
  if (!f) return f;
  // A new frame: its reply time-out starts with its write.
  waitStart_ = Clock::now();
  lastResend_.reset();
  // Written on the owner's thread: the worker sleeps toward the end of the
  // time-out it last saw, and a shorter one set since must not come late.
  if (ownerThreadIo_ && deadlineLocked() < sleepUntil_) wakeLocked();
  return f;
}

void LinkEngine::post(std::function<void(LinkOwner&)> work) {
  LinkOwner* owner = &owner_;
  owner_.PostToUi([engine = std::weak_ptr<const void>(alive_), alive = owner_.Lifeline(), owner,
                   work = std::move(work)] {
    // A closed worker is deleted by the window, a test's owner may go before
    // the queue it posted to: what they left behind is not delivered.
    if (engine.expired() || alive.expired()) return;
    work(*owner);
  });
}

void LinkEngine::postTrace(const std::string& prefix, const uint8_t* data, std::size_t n) {
  if (!traceEnabled_.load() || prefix.empty()) return;
  post([line = FormatTraceLine(prefix, data, n)](LinkOwner& o) { o.OnLinkTrace(line); });
}

void LinkEngine::postError(LinkErrorCode code, uint8_t deviceId) {
  const LinkError e{code, deviceId, generation_};
  post([e](LinkOwner& o) { o.OnLinkError(e); });
}

void LinkEngine::run() {
  std::vector<uint8_t> readBuf;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waitStart_ = Clock::now();
  }
  for (;;) {
    bool pending;
    Clock::time_point due;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || gone_) break;
      // An owner-thread transport writes what is handed over itself.
      pending = !rx_.empty() || (!ownerThreadIo_ && core_.HandedOverPending());
      // The reply time-out is read afresh at each look: a chain may set
      // another one for the frame it has just queued.
      due = pending ? Clock::now() : deadlineLocked();
      sleepUntil_ = due;
    }
    pollfd fds[2];
    nfds_t nfds = 1;
    fds[0] = {wakeFd_, POLLIN, 0};
    const int readFd = transport_.ReadFd();
    if (readFd >= 0) fds[nfds++] = {readFd, POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    const int timeout = pending ? 0 : static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
    const int r = ::poll(fds, nfds, timeout);
    if (r < 0) {
      if (errno == EINTR) continue;
      uint8_t id;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        id = core_.SendBuffer().size() > 3 ? core_.SendBuffer()[3] : 0;
      }
      postError(LinkErrorCode::WaitFailed, id);
      break;
    }
    if (fds[0].revents & POLLIN) {
      uint64_t count;
      ssize_t n = ::read(wakeFd_, &count, sizeof count);
      (void)n;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || gone_) break;
    }
    if (nfds > 1 && fds[1].revents) {
      readBuf.clear();
      if (transport_.ReadAvailable(readBuf) == LinkTransport::ReadStatus::Gone) {
        ReportDeviceGone();
        break;
      }
      if (!readBuf.empty() && !processChunk(readBuf.data(), readBuf.size())) break;
    }
    std::deque<std::vector<uint8_t>> chunks;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      chunks.swap(rx_);
      rxBytes_ = 0;
    }
    bool stopped = false;
    for (const auto& chunk : chunks)
      if (!processChunk(chunk.data(), chunk.size())) {
        stopped = true;
        break;
      }
    if (stopped || !flushHandedOver()) break;
    // Whatever woke the wait (bytes that complete no frame, even a flood of
    // them, a frame queued behind the one in flight), the time-out comes when
    // its time is up.
    onTimeout();
  }
  finishThread();
}

void LinkEngine::finishThread() {
  // From here on SendQueued and OnReceive ignore their input. The thread stays joinable until
  // Close collects it.
  open_.store(false);
  {
    std::lock_guard<std::mutex> lock(exitMutex_);
    exited_ = true;
  }
  exitCv_.notify_all();
}

bool LinkEngine::processChunk(const uint8_t* data, std::size_t n) {
  postTrace(rules_.receivePrefix, data, n);
  if (!shortReadResend(data, n)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (auto f = assembler_.Feed(data[i])) {
      // False also when the reply's handler closed or deleted this engine:
      // nothing of it is touched any more.
      if (!deliver(std::move(*f))) return false;
    }
  }
  return true;
}

bool LinkEngine::shortReadResend(const uint8_t* data, std::size_t n) {
  // The processor answers a frame it could not take with a few bytes; the
  // frame then goes out again. A frame's start, or bytes that continue one,
  // never count as such an answer, and a peer that keeps sending such bytes
  // gets the frame again at most once a reply time-out: not when it has been
  // resent (for a complaint or by the time-out) since the current time-out
  // began.
  if (!rules_.shortReadResend || n > kShortReadBytes || assembler_.Assembling() || StartsFrame(data, n)) return true;
  BSTM frame;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the frame in flight, written and still unanswered (and not given up on).
    if (!core_.InFlight() || core_.HandedOverPending() || answered_ || handling_) return true;
    frame = core_.SendBuffer();
    if (frame.empty() || (lastResend_ && *lastResend_ >= waitStart_)) return true;
    lastResend_ = Clock::now();
  }
  return write(frame, kNetResendPrefix, true);
}

bool LinkEngine::deliver(BSTM reply) {
  if (ownerThreadIo_) return deliverHere(std::move(reply));
  postTrace(rules_.replyPrefix, reply.data(), reply.size());
  uint32_t ms;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answering_ = core_.InFlight() && !core_.HandedOverPending() ? core_.SendBuffer() : BSTM{};
    ms = elapsedLocked();
  }
  if (!handOver(std::move(reply), ms)) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A complete reply is a sign of life: the wait starts over.
    waitStart_ = Clock::now();
    core_.ReleaseNext();
    answered_ = false;
    if (core_.HandedOverPending()) transmitTime_ = Clock::now();
  }
  // Write the released frame before parsing on, so that a second reply in
  // the same read cannot release another one over it.
  return flushHandedOver();
}

bool LinkEngine::handOver(BSTM reply, uint32_t elapsedMs) {
  auto t = std::make_shared<Ticket>();
  t->frame = std::move(reply);
  t->elapsedMs = elapsedMs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
    ticket_ = t;
  }
  LinkOwner* owner = &owner_;
  owner_.PostToUi([t, owner, alive = owner_.Lifeline()] {
    {
      std::lock_guard<std::mutex> g(t->m);
      if (t->abandoned || alive.expired()) return;
      t->started = true;
    }
    // The worker is released however the handler ends: an exception that
    // escapes it (and is reported by the application) must not leave the
    // link waiting for ever.
    struct Release {
      Ticket& t;
      ~Release() {
        {
          std::lock_guard<std::mutex> g(t.m);
          t.done = true;
        }
        t.cv.notify_all();
      }
    } release{*t};
    owner->OnLinkFrame(t->frame, t->elapsedMs);
  });
  {
    std::unique_lock<std::mutex> g(t->m);
    t->cv.wait(g, [&] { return t->done || t->abandoned; });
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ticket_.reset();
  answering_.clear();
  answered_ = true;  // until the worker releases the next frame
  return !stop_;
}

void LinkEngine::receiveHere(const uint8_t* data, std::size_t n) {
  if (handingOver_) {
    // A reply handler that runs an event loop: what arrives meanwhile is
    // parsed when it has returned, as the waiting worker would.
    if (deferredBytes_ + n > kMaxPendingRxBytes) n = kMaxPendingRxBytes - deferredBytes_;
    if (n == 0) return;
    deferred_.emplace_back(data, data + n);
    deferredBytes_ += n;
    return;
  }
  if (!processChunk(data, n)) return;
  while (!deferred_.empty()) {
    const std::vector<uint8_t> chunk = std::move(deferred_.front());
    deferred_.pop_front();
    deferredBytes_ -= chunk.size();
    if (!processChunk(chunk.data(), chunk.size())) return;
  }
}

bool LinkEngine::deliverHere(BSTM reply) {
  postTrace(rules_.replyPrefix, reply.data(), reply.size());
  uint32_t ms;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_ || gone_) return false;
    answering_ = core_.InFlight() && !core_.HandedOverPending() ? core_.SendBuffer() : BSTM{};
    ms = elapsedLocked();
    handling_ = true;
  }
  bool goOn = false;
  {
    // However the handler ends (an exception the application reports), the
    // link goes on; a handler that closed or deleted this engine leaves it be.
    struct AfterHandler {
      LinkEngine& e;
      std::weak_ptr<const void> alive;
      bool& goOn;
      ~AfterHandler() {
        if (alive.expired()) return;
        e.handingOver_ = false;
        goOn = e.releaseHere();
      }
    } after{*this, alive_, goOn};
    handingOver_ = true;
    owner_.OnLinkFrame(reply, ms);
  }
  return goOn;
}

bool LinkEngine::releaseHere() {
  std::optional<BSTM> next;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handling_ = false;
    answering_.clear();
    if (stop_ || gone_) return false;
    // A complete reply is a sign of life: the wait starts over.
    waitStart_ = Clock::now();
    core_.ReleaseNext();
    if (core_.HandedOverPending()) transmitTime_ = Clock::now();
    next = takeHandedOverLocked();
  }
  return !next || write(*next, rules_.writePrefix, true);
}

bool LinkEngine::flushHandedOver() {
  // An owner-thread transport's frames are written where they are released.
  if (ownerThreadIo_) return true;
  std::optional<BSTM> f;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
    f = takeHandedOverLocked();
  }
  if (!f) return true;
  return write(*f, rules_.writePrefix, true);
}

bool LinkEngine::write(const BSTM& bytes, const std::string& prefix, bool trace) {
  return written(transport_.Write(bytes.data(), bytes.size()), bytes, prefix, trace);
}

bool LinkEngine::written(WriteResult r, const BSTM& bytes, const std::string& prefix, bool trace) {
  if (trace) postTrace(prefix, bytes.data(), bytes.size());
  if (r == WriteResult::Gone) {
    ReportDeviceGone();
    return false;
  }
  return true;
}

void LinkEngine::onTimeout() {
  LinkCore::TimeoutAction a;
  std::optional<WriteResult> writtenHere;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (handling_ || Clock::now() < deadlineLocked()) return;
    waitStart_ = Clock::now();
    bool forced = false;
    if (rules_.forcedResend) {
      int f = forcedResend_.load();
      while (f > 0 && !forcedResend_.compare_exchange_weak(f, f - 1)) {
      }
      forced = f > 0;
    }
    a = core_.OnTimeout(resendLimit_.load(), forced);
    if (a.kind == LinkCore::TimeoutAction::Resend) {
      lastResend_ = Clock::now();
      // The owner's thread writes the frames a reply releases; a resend made
      // here is queued under the lock, so it cannot pass one of them.
      if (ownerThreadIo_) writtenHere = transport_.Write(a.frame.data(), a.frame.size());
    }
  }
  if (a.kind == LinkCore::TimeoutAction::Resend) {
    if (writtenHere) written(*writtenHere, a.frame, rules_.writePrefix, rules_.traceResends);
    else write(a.frame, rules_.writePrefix, rules_.traceResends);
  } else if (a.kind == LinkCore::TimeoutAction::Error) {
    postError(LinkErrorCode::NoReply, a.deviceId);
  }
}

}  // namespace devlink
