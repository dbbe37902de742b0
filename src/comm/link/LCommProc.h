#pragma once
// The serial link worker: it opens, reads and writes the port itself, on its
// worker thread, and traces each frame once as "COM W " and each reply as
// "COM R ". A page change may ask it for one extra write of the last frame.

#include <string>

#include "comm/link/LinkWorker.h"
#include "comm/link/SerialPort.h"

namespace devlink {

namespace detail {
struct SerialPortHolder {
  SerialPort port;
};
}  // namespace detail

class LCommProc : private detail::SerialPortHolder, public LinkWorker {
 public:
  LCommProc(LinkOwner& owner, const models::ModelParams& model);
  ~LCommProc() override;

  // `path`: the port's device path. 115200 8N1 unless told otherwise.
  bool Open(const std::string& path, const SerialSettings& settings = {});
  void Close() override;
  void SetForcedResend(int n) { engine_.SetForcedResend(n); }
  const std::string& OpenError() const { return port.Error(); }
};

}  // namespace devlink
