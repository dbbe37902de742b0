#pragma once
// A serial port opened exclusively and fully raw: no flow control, no
// character translation (0x11, 0x13 and 0x0D pass unchanged), no echo, no
// control-terminal side effects. Read and written on the worker thread.

#include <string>
#include <vector>

#include "comm/link/LinkInterfaces.h"

namespace devlink {

struct SerialSettings {
  int baud = kSerialBaud;
  int dataBits = 8;
  enum Parity { None, Odd, Even } parity = None;
  int stopBits = 1;
};

class SerialPort : public LinkTransport {
 public:
  // How long a write may wait for room in the port's buffer.
  static constexpr int kWriteWaitMs = 1000;

  SerialPort() = default;
  ~SerialPort() override { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // `path` names the device (/dev/ttyUSB0, a pseudo-terminal...). On failure
  // the port stays closed and Error() says why.
  bool Open(const std::string& path, const SerialSettings& settings);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

  WriteResult Write(const uint8_t* data, std::size_t n) override;
  int ReadFd() const override { return fd_; }
  ReadStatus ReadAvailable(std::vector<uint8_t>& out) override;

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace devlink
