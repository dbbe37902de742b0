#pragma once
// The HID calls the USB worker makes, so that tests can put a fake device in
// place of the real one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devlink {

struct HidDeviceInfo {
  std::string path;
  uint16_t vendorId = 0;
  uint16_t productId = 0;
};

enum class HidOpenError { None, NotFound, NoPermission, Failed };

class HidDevice {
 public:
  virtual ~HidDevice() = default;  // closes the device
  // report[0] is the report ID. Returns the bytes written or -1.
  virtual int Write(const uint8_t* report, std::size_t n) = 0;
  // One input report without its ID byte: its length, 0 on time-out, -1 when
  // the device failed (removed).
  virtual int Read(uint8_t* buf, std::size_t n, int timeoutMs) = 0;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) = 0;
  virtual std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) = 0;
};

// hidapi on hidraw.
std::unique_ptr<HidBackend> CreateHidapiBackend();

}  // namespace devlink
