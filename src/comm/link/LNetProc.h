#pragma once
// The TCP link worker. The socket belongs to the user-interface thread: the
// worker writes through a transport that hands the bytes over without
// waiting, and the socket's owner feeds every read to OnReceive.

#include "comm/link/LinkWorker.h"

namespace devlink {

class LNetProc : public LinkWorker {
 public:
  LNetProc(LinkOwner& owner, LinkTransport& socket, const models::ModelParams& model);
  ~LNetProc() override;

  bool Open() { return engine_.Open(); }
  // One read of the socket, as it came (its size matters for the short-read rule).
  void OnReceive(const uint8_t* data, std::size_t n) { engine_.OnReceive(data, n); }
  // The peer closed the connection or it broke.
  void OnConnectionLost() { engine_.ReportDeviceGone(); }
};

}  // namespace devlink
