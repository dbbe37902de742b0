#pragma once
// The bookkeeping of one link, without threads or time: the queue with its
// replace rule, the frame in flight, the resend and silent time-out counts.
// The engine calls it under its lock; tests call it directly.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "comm/link/LinkTypes.h"
#include "comm/protocol/LCmd.h"

namespace devlink {

class LinkCore {
 public:
  explicit LinkCore(const LinkRules& rules) : rules_(rules) {}

  // A frame from the user-interface thread (append 0 = replaceable while it
  // waits). True when it goes to the transmitter at once.
  bool Submit(const BSTM& frame, int append);

  // The frame handed to the transmitter and not yet written, if any; taking it
  // starts a fresh resend count.
  std::optional<BSTM> TakeHandedOver();
  bool HandedOverPending() const { return handedOver_; }

  // A complete reply arrived: the next queued frame, if any, is handed over.
  void ReleaseNext();

  struct TimeoutAction {
    enum Kind { None, Resend, Error } kind = None;
    BSTM frame;            // Resend: the bytes to write again
    uint8_t deviceId = 0;  // Error: the ID byte of the unanswered frame
  };
  // No event within the reply time-out. `forced`: the serial worker was asked
  // for one more write of whatever frame it holds.
  TimeoutAction OnTimeout(int resendLimit, bool forced);

  void ClearQueue() { queue_.clear(); }
  bool InFlight() const { return inFlight_; }
  std::size_t QueueLength() const { return queue_.size(); }
  bool Idle() const { return !inFlight_ && queue_.empty(); }
  // The last frame written (kept after its reply; emptied when the link gives up).
  const BSTM& SendBuffer() const { return sendBuf_; }
  // Queued frames, front first (for tests and diagnostics).
  std::deque<BSTM> QueuedFrames() const;

 private:
  struct Entry {
    BSTM frame;
    bool replaceable;
  };
  void handOver(BSTM frame);

  LinkRules rules_;
  std::deque<Entry> queue_;
  bool inFlight_ = false;
  bool handedOver_ = false;
  BSTM sendBuf_;
  uint8_t inFlightId_ = 0;
  int resendCount_ = 0;
  int silentCount_ = 0;
};

}  // namespace devlink
