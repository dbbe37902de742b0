// hidapi (hidraw) behind the HID backend interface. A hidapi device handle is
// not safe for concurrent calls; the USB transport serialises them.

#include <hidapi/hidapi.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "comm/link/HidBackend.h"

namespace devlink {

namespace {

// Takes over an open handle, which Open has checked for null, and closes it on destruction.
// hidapi's results already fit the interface: a byte count, 0 on time-out, -1 on failure.
class HidapiDevice : public HidDevice {
 public:
  explicit HidapiDevice(hid_device* d) : dev_(d) {}
  ~HidapiDevice() override { hid_close(dev_); }
  int Write(const uint8_t* report, std::size_t n) override { return hid_write(dev_, report, n); }
  int Read(uint8_t* buf, std::size_t n, int timeoutMs) override { return hid_read_timeout(dev_, buf, n, timeoutMs); }

 private:
  hid_device* dev_;
};

// Without a successful hid_init, Enumerate returns an empty list and Open reports Failed. The
// mutex covers enumerating and opening, not reads and writes on an open device.
class HidapiBackend : public HidBackend {
 public:
  HidapiBackend() { initOk_ = hid_init() == 0; }

  std::vector<HidDeviceInfo> Enumerate(uint16_t vid, uint16_t pid) override {
    std::vector<HidDeviceInfo> out;
    if (!initOk_) return out;
    std::lock_guard<std::mutex> lock(mutex_);
    hid_device_info* list = hid_enumerate(vid, pid);
    // Each path is copied into a string, because freeing the list also frees its text.
    for (hid_device_info* d = list; d; d = d->next)
      if (d->path) out.push_back({d->path, d->vendor_id, d->product_id});
    hid_free_enumeration(list);
    return out;
  }

  std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override {
    error = HidOpenError::None;
    if (!initOk_) {
      error = HidOpenError::Failed;
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    hid_device* d = hid_open_path(path.c_str());
    if (d) return std::make_unique<HidapiDevice>(d);
    // Saved at once, since the access calls below may overwrite it. They decide when errno does
    // not: a path that exists but refuses reading or writing is NoPermission, a missing one
    // NotFound.
    const int e = errno;
    if (e == EACCES || e == EPERM || (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), R_OK | W_OK) != 0))
      error = HidOpenError::NoPermission;
    else if (e == ENOENT || ::access(path.c_str(), F_OK) != 0)
      error = HidOpenError::NotFound;
    else
      error = HidOpenError::Failed;
    return nullptr;
  }

 private:
  std::mutex mutex_;
  bool initOk_ = false;
};

}  // namespace

std::unique_ptr<HidBackend> CreateHidapiBackend() { return std::make_unique<HidapiBackend>(); }

}  // namespace devlink
