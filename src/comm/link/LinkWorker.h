#pragma once
// What the window sees of any open worker: the queued send, the setters it
// forwards (reply time-out, resend limit, keep-alive hold, device ID) and the
// worker's generation.

#include <cstdint>

#include "comm/link/LinkEngine.h"

namespace models {
struct ModelParams;
}

namespace devlink {

class LinkWorker {
 public:
  virtual ~LinkWorker() = default;
  LinkWorker(const LinkWorker&) = delete;
  LinkWorker& operator=(const LinkWorker&) = delete;

  LinkKind Kind() const { return engine_.Rules().kind; }
  virtual void Close() { engine_.Close(); }
  bool IsOpen() const { return engine_.IsOpen(); }
  uint64_t Generation() const { return engine_.Generation(); }

  void SendQueued(const BSTM& frame, int append) { engine_.SendQueued(frame, append); }
  void SetReplyTimeout(int ms) { engine_.SetReplyTimeout(ms); }
  void SetResendLimit(int n) { engine_.SetResendLimit(n); }
  void SetKeepAliveHold(bool hold) { engine_.SetKeepAliveHold(hold); }
  void SetDeviceId(uint8_t id) { engine_.SetDeviceId(id); }
  void SetTraceEnabled(bool on) { engine_.SetTraceEnabled(on); }

  std::vector<BSTM> PendingFrames() const { return engine_.PendingFrames(); }

  LinkEngine& Engine() { return engine_; }
  const LinkEngine& Engine() const { return engine_; }

 protected:
  LinkWorker(LinkKind kind, const models::ModelParams& model, LinkTransport& transport, LinkOwner& owner)
      : engine_(LinkRules::For(kind, model), transport, owner) {}

  LinkEngine engine_;
};

}  // namespace devlink
