#include "session/ChainWatchdog.h"

#include <algorithm>

#include "comm/protocol/CommandCodes.h"

namespace {
// The level poll keeps going during a preset file; its requests and replies
// are no step of any chain.
bool IsPoll(uint8_t request) { return request == cmd::CM_MCS_GET_LEVELS; }
}  // namespace

ChainWatchdog::ChainWatchdog(Hooks hooks) : hooks_(std::move(hooks)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { expired(); });
}

void ChainWatchdog::Begin() { watching_ = true; }

void ChainWatchdog::End() {
  watching_ = false;
  timer_.stop();
}

void ChainWatchdog::RequestSent(uint8_t request, int stepTimeoutMs) {
  if (watching_ && !IsPoll(request)) restart(stepTimeoutMs);
}

bool ChainWatchdog::Accept(uint8_t request, uint8_t code, int stepTimeoutMs) {
  // A reply that answers nothing in flight (a late duplicate) is left to the
  // handlers, as outside a chain.
  if (!watching_ || request == 0) return true;
  if (!reply::AnswersRequest(request, code)) {
    breakOff();
    return false;
  }
  if (!IsPoll(request)) restart(stepTimeoutMs);
  return true;
}

void ChainWatchdog::restart(int stepTimeoutMs) { timer_.start(std::max(1, stepTimeoutMs)); }

void ChainWatchdog::expired() {
  if (!watching_) return;
  // Under silence the link resends and reports the dead link itself; a reply
  // it has handed over that moved nothing leaves it owing nothing.
  const std::vector<uint8_t> pending = hooks_.pendingRequests ? hooks_.pendingRequests() : std::vector<uint8_t>{};
  if (std::any_of(pending.begin(), pending.end(), [](uint8_t r) { return !IsPoll(r); })) {
    timer_.start();
    return;
  }
  breakOff();
}

void ChainWatchdog::breakOff() {
  End();
  if (hooks_.breakChain) hooks_.breakChain();
}
