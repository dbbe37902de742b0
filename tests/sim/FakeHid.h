#pragma once
// The simulated processor as a HID device: a backend for the USB worker that
// lists, opens, writes and reads it like hidapi would, and can be unplugged
// or refused for want of permission.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "SimDevice.h"
#include "comm/link/HidBackend.h"

namespace sim {

class FakeHidBackend : public devlink::HidBackend {
 public:
  static constexpr const char* kPath = "/dev/hidraw-sim";
  static constexpr std::size_t kReportBytes = 64;

  explicit FakeHidBackend(SimDevice& device);
  ~FakeHidBackend() override;

  void SetPresent(bool present);
  void SetNoPermission(bool denied);
  // The device is pulled: reads fail (unless `readsFail` is false, when only
  // the enumeration shows it) and it is no longer listed.
  void Unplug(bool readsFail = true);
  // Output reports written, report ID first.
  std::vector<Bytes> Reports() const;
  int Opens() const;

  std::vector<devlink::HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
  std::unique_ptr<devlink::HidDevice> Open(const std::string& path, devlink::HidOpenError& error) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace sim
