#include "comm/link/LinkCore.h"

#include "comm/link/ReplaceRule.h"

namespace devlink {

void LinkCore::handOver(BSTM frame) {
  sendBuf_ = std::move(frame);
  inFlightId_ = sendBuf_.size() > 3 ? sendBuf_[3] : 0;
  handedOver_ = true;
  inFlight_ = true;
}

bool LinkCore::Submit(const BSTM& frame, int append) {
  if (frame.empty()) return false;
  if (!inFlight_) {
    handOver(frame);
    return true;
  }
  if (append == 0) {
    // The last waiting frame is the candidate, looking past the replaceable
    // polls that wait behind it.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
      if (it->replaceable && Supersedes(it->frame, frame)) {
        it->frame = frame;
        return false;
      }
      if (!it->replaceable || !IsPollFrame(it->frame)) break;
    }
  }
  queue_.push_back({frame, append == 0});
  return false;
}

std::optional<BSTM> LinkCore::TakeHandedOver() {
  if (!handedOver_) return std::nullopt;
  handedOver_ = false;
  resendCount_ = 0;
  silentCount_ = 0;
  return sendBuf_;
}

void LinkCore::ReleaseNext() {
  // A frame handed over but not yet written cannot have been answered: the
  // reply that got here is a stray one (a late duplicate, the answer to a
  // forced resend), and the frame keeps its place in flight.
  if (handedOver_) return;
  if (queue_.empty()) {
    inFlight_ = false;
    return;
  }
  BSTM next = std::move(queue_.front().frame);
  queue_.pop_front();
  handOver(std::move(next));
}

LinkCore::TimeoutAction LinkCore::OnTimeout(int resendLimit, bool forced) {
  TimeoutAction a;
  if (forced && rules_.forcedResend) {
    // Whatever the buffer holds, answered or not; the resend count stays.
    if (!sendBuf_.empty()) {
      a.kind = TimeoutAction::Resend;
      a.frame = sendBuf_;
    }
    return a;
  }
  // Nothing awaits a reply: an answered frame is never sent again, and the
  // idle time does not count toward a dead link.
  if (!inFlight_ || handedOver_) return a;
  if (resendCount_ < resendLimit) {
    silentCount_ = 0;
    ++resendCount_;
    if (!sendBuf_.empty()) {
      a.kind = TimeoutAction::Resend;
      a.frame = sendBuf_;
    }
    return a;
  }
  if (silentCount_ >= rules_.silentTimeouts) {
    // Give up on this frame; the next cycle of time-outs reports again.
    resendCount_ = 0;
    silentCount_ = 0;
    sendBuf_.clear();
    a.kind = TimeoutAction::Error;
    a.deviceId = inFlightId_;
    return a;
  }
  ++silentCount_;
  return a;
}

std::deque<BSTM> LinkCore::QueuedFrames() const {
  std::deque<BSTM> out;
  for (const auto& e : queue_) out.push_back(e.frame);
  return out;
}

}  // namespace devlink
