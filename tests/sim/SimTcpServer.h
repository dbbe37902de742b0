#pragma once
// The simulated processor on TCP: listens on a loopback address (port 0 picks
// a free port, so tests run side by side), serves one connection at a time.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "SimDevice.h"

namespace sim {

class SimTcpServer {
 public:
  // `host` must be a 127.x.x.x address; nothing is served beyond loopback.
  explicit SimTcpServer(SimDevice& device, uint16_t port = 0, const std::string& host = "127.0.0.1");
  ~SimTcpServer();
  SimTcpServer(const SimTcpServer&) = delete;
  SimTcpServer& operator=(const SimTcpServer&) = delete;

  bool Listening() const { return listenFd_ >= 0; }
  uint16_t Port() const { return port_; }
  // Closes the current connection; the server goes on listening.
  void HangUp();
  int Accepted() const { return accepted_.load(); }
  bool Connected() const { return connected_.load(); }

 private:
  void run();
  void send(int fd, const Bytes& frame);
  bool pause(int ms);

  SimDevice& device_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> hangUp_{false};
  std::atomic<int> accepted_{0};
  std::atomic<bool> connected_{false};
  std::thread thread_;
};

}  // namespace sim
