#pragma once
// The simulated processor behind a pseudo-terminal: the editor opens
// SlavePath() as its serial port.

#include <termios.h>

#include <atomic>
#include <string>
#include <thread>

#include "SimDevice.h"

namespace sim {

class SimPty {
 public:
  explicit SimPty(SimDevice& device);
  ~SimPty();
  SimPty(const SimPty&) = delete;
  SimPty& operator=(const SimPty&) = delete;

  bool Ok() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }
  // The line settings as the port's other side sees them (whoever holds the
  // port, and however exclusively). False once the port has vanished.
  bool LineSettings(termios& out) const;
  // The port vanishes, as an unplugged adapter does.
  void HangUp();

 private:
  void run();

  SimDevice& device_;
  std::atomic<int> master_{-1};
  int slaveHold_ = -1;  // keeps the line up between the editor's opens
  int wakeFd_ = -1;
  std::string slavePath_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> hangUp_{false};
  std::thread thread_;
};

}  // namespace sim
