#pragma once
// The processor's HID device: each frame one output report after report ID 0;
// input reports are read on a thread of their own and handed to the engine.
// Removal is noticed by a failed read or by the device missing from a
// periodic enumeration. The handle is owned under a lock; a write after the
// device went away is dropped quietly.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "comm/link/HidBackend.h"
#include "comm/link/LinkInterfaces.h"

namespace devlink {

class LinkEngine;

class UsbTransport : public LinkTransport {
 public:
  // Report ID byte plus the processor's 64-byte reports; every frame fits.
  static constexpr std::size_t kReportSize = 65;
  static constexpr int kReadSliceMs = 10;
  static constexpr int kPresenceCheckMs = 1000;

  explicit UsbTransport(HidBackend& backend) : backend_(backend) {}
  ~UsbTransport() override { Stop(); }

  // Opens the first device of the processor's vendor and product.
  HidOpenError OpenFirst();
  // Starts reading; reports go to `engine`.
  void StartReader(LinkEngine& engine);
  // Ends the reader and closes the device.
  void Stop();

  WriteResult Write(const uint8_t* data, std::size_t n) override;
  const std::string& Path() const { return path_; }

 private:
  void readLoop(LinkEngine* engine);
  bool stillListed();

  HidBackend& backend_;
  std::string path_;
  std::mutex deviceMutex_;
  std::condition_variable writerCv_;
  std::atomic<int> writersWaiting_{0};  // changed under deviceMutex_, announced before taking it
  std::unique_ptr<HidDevice> device_;
  bool gone_ = false;  // guarded by deviceMutex_
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace devlink
