/*
 * Simulates a USB HID device in memory on top of a SimDevice. A written report goes to the
 * simulated device at once, and its replies are queued with the time they fall due; a read waits
 * for the first of them, a stray trickle byte, an unplugging or its time-out. The backend and the
 * devices it opens share one State, guarded by its mutex, so a test can change the conditions
 * while another thread is reading.
 */
#include "FakeHid.h"

#include <algorithm>
#include <chrono>

#include "comm/link/LinkTypes.h"

namespace sim {

// Held by shared pointer, so an open device may outlive the backend. The SimDevice is only
// referred to and has to outlive both.
struct FakeHidBackend::State {
  explicit State(SimDevice& d) : device(d) {}
  SimDevice& device;
  mutable std::mutex m;
  std::condition_variable cv;
  bool present = true;
  bool denied = false;
  bool unplugged = false;
  // Counts only once unplugged: if false, a read on the missing device runs into its time-out and
  // returns 0, not -1.
  bool readsFail = true;
  int opens = 0;
  std::vector<Bytes> reports;
  struct Input {
    std::chrono::steady_clock::time_point due;
    Bytes report;
  };
  std::deque<Input> inputs;
  TrickleClock trickle;  // a trickling device sends a report of one stray byte now and then
};

namespace {

class FakeHidDevice : public devlink::HidDevice {
 public:
  explicit FakeHidDevice(std::shared_ptr<FakeHidBackend::State> s) : s_(std::move(s)) {}

  int Write(const uint8_t* report, std::size_t n) override {
    {
      // Held only for the log entry and released before the device handles the bytes, so a waiting
      // read is not blocked meanwhile.
      std::lock_guard<std::mutex> lock(s_->m);
      if (s_->unplugged) return -1;
      s_->reports.emplace_back(report, report + n);
    }
    // The first byte is the report number and must be 0; the device gets the rest, 64 bytes of a
    // 65-byte report. A refused report is already in the log.
    if (n < 2 || report[0] != 0) return -1;
    const auto replies = s_->device.OnBytes(report + 1, n - 1);
    const int delay = s_->device.GetFaults().replyDelayMs;
    std::lock_guard<std::mutex> lock(s_->m);
    for (const Bytes& f : replies) {
      // Every reply fills a whole report: shorter frames are padded with zeros, longer ones cut.
      Bytes r(FakeHidBackend::kReportBytes, 0);
      std::copy_n(f.begin(), std::min(f.size(), r.size()), r.begin());
      s_->inputs.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delay), r});
    }
    s_->cv.notify_all();
    return static_cast<int>(n);
  }

  int Read(uint8_t* buf, std::size_t n, int timeoutMs) override {
    std::unique_lock<std::mutex> lock(s_->m);
    // Fixed once, so that being woken early does not lengthen the time-out.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (s_->unplugged && s_->readsFail) return -1;
      const int every = s_->device.TrickleIntervalMs();
      const int trickleWait = s_->trickle.WaitMs(every, timeoutMs);
      // A stray byte that is due goes ahead of any queued reply.
      if (s_->trickle.Due(every)) {
        std::fill_n(buf, std::min(n, FakeHidBackend::kReportBytes), 0);
        if (n > 0) buf[0] = kTrickleByte;
        return static_cast<int>(std::min(n, FakeHidBackend::kReportBytes));
      }
      const auto now = std::chrono::steady_clock::now();
      if (!s_->inputs.empty() && s_->inputs.front().due <= now) {
        const Bytes r = std::move(s_->inputs.front().report);
        s_->inputs.pop_front();
        const std::size_t k = std::min(n, r.size());
        std::copy_n(r.begin(), k, buf);
        return static_cast<int>(k);
      }
      // Tested after the queue, so a time-out of 0 still delivers a report that is due.
      if (now >= end) return 0;
      // Sleeps until the earliest event: with 100 ms left, a reply due in 50 and a stray byte in
      // 20, it wakes after 20 and looks again.
      auto until = end;
      if (!s_->inputs.empty()) until = std::min(until, s_->inputs.front().due);
      if (every > 0) until = std::min(until, now + std::chrono::milliseconds(trickleWait));
      s_->cv.wait_until(lock, until);
    }
  }

 private:
  std::shared_ptr<FakeHidBackend::State> s_;
};

}  // namespace

FakeHidBackend::FakeHidBackend(SimDevice& device) : state_(std::make_shared<State>(device)) {}
FakeHidBackend::~FakeHidBackend() = default;

void FakeHidBackend::SetPresent(bool present) {
  std::lock_guard<std::mutex> lock(state_->m);
  state_->present = present;
  // Plugging in again revives devices already open. Setting false only hides the device from
  // enumerating and opening.
  if (present) state_->unplugged = false;
}

void FakeHidBackend::SetNoPermission(bool denied) {
  std::lock_guard<std::mutex> lock(state_->m);
  state_->denied = denied;
}

void FakeHidBackend::Unplug(bool readsFail) {
  std::lock_guard<std::mutex> lock(state_->m);
  state_->present = false;
  state_->unplugged = true;
  state_->readsFail = readsFail;
  // Wakes a read in progress, so that it sees the loss now and not at its time-out.
  state_->cv.notify_all();
}

std::vector<Bytes> FakeHidBackend::Reports() const {
  std::lock_guard<std::mutex> lock(state_->m);
  return state_->reports;
}

int FakeHidBackend::Opens() const {
  std::lock_guard<std::mutex> lock(state_->m);
  return state_->opens;
}

std::vector<devlink::HidDeviceInfo> FakeHidBackend::Enumerate(uint16_t vendorId, uint16_t productId) {
  std::lock_guard<std::mutex> lock(state_->m);
  if (!state_->present || vendorId != devlink::kUsbVendorId || productId != devlink::kUsbProductId) return {};
  return {{kPath, devlink::kUsbVendorId, devlink::kUsbProductId}};
}

std::unique_ptr<devlink::HidDevice> FakeHidBackend::Open(const std::string& path, devlink::HidOpenError& error) {
  std::lock_guard<std::mutex> lock(state_->m);
  // Presence is tested before permission, so a device both absent and denied reports NotFound.
  if (!state_->present || path != kPath) {
    error = devlink::HidOpenError::NotFound;
    return nullptr;
  }
  if (state_->denied) {
    error = devlink::HidOpenError::NoPermission;
    return nullptr;
  }
  error = devlink::HidOpenError::None;
  ++state_->opens;
  return std::make_unique<FakeHidDevice>(state_);
}

}  // namespace sim
