#pragma once
// Keeps a chain of requests (the whole-unit read, a store or recall, the
// upload, the download, the factory default, a preset file sent online) from
// waiting for ever on a processor that answers wrongly. While a chain runs,
// a reply to one of its requests must be of a code that request asks for, and
// the chain must move within the step time-out of its phase (the reply
// time-out in force when it sent its last step or took its last reply);
// otherwise the chain is broken off, and the session ends it as it ends a
// dead link. While the link itself still owes the chain a reply it decides, with
// its resends and its dead-link report, as under silence.
//
// User-interface thread only. It knows nothing of the session: the session
// tells it what is sent and answered, and gives it the two things it asks.

#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class ChainWatchdog {
 public:
  struct Hooks {
    // The codes of the requests whose answers the link still waits for.
    std::function<std::vector<uint8_t>()> pendingRequests;
    // Ends the chain as a dead link does (the session drops the link soon).
    std::function<void()> breakChain;
  };
  explicit ChainWatchdog(Hooks hooks);
  ChainWatchdog(const ChainWatchdog&) = delete;
  ChainWatchdog& operator=(const ChainWatchdog&) = delete;

  // A chain starts: what it sends from now on is watched.
  void Begin();
  // The chain has ended, or the link that carried it: nothing is watched.
  void End();
  bool Watching() const { return watching_; }

  // A request went out; `stepTimeoutMs` is the reply time-out it goes with.
  void RequestSent(uint8_t request, int stepTimeoutMs);
  // A reply of `code` came for `request` (0: it answers no request). False
  // when it is not one the request asks for: the chain has been broken off
  // and the reply must not be taken.
  bool Accept(uint8_t request, uint8_t code, int stepTimeoutMs);

  // The step time-out now running (0 when none), for tests and diagnostics.
  int StepTimeoutMs() const { return timer_.isActive() ? timer_.interval() : 0; }

 private:
  void restart(int stepTimeoutMs);
  void expired();
  void breakOff();

  Hooks hooks_;
  QTimer timer_;
  bool watching_ = false;
};
