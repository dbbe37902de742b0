#include "comm/link/UsbTransport.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "comm/link/LinkEngine.h"
#include "comm/protocol/LCmd.h"

namespace devlink {

HidOpenError UsbTransport::OpenFirst() {
  const auto list = backend_.Enumerate(kUsbVendorId, kUsbProductId);
  if (list.empty()) return HidOpenError::NotFound;
  HidOpenError err = HidOpenError::NotFound;
  // With several processors attached the first that opens is used.
  for (const auto& info : list) {
    auto dev = backend_.Open(info.path, err);
    if (dev) {
      std::lock_guard<std::mutex> lock(deviceMutex_);
      device_ = std::move(dev);
      path_ = info.path;
      gone_ = false;
      return HidOpenError::None;
    }
  }
  return err;
}

void UsbTransport::StartReader(LinkEngine& engine) {
  if (reader_.joinable()) return;
  stop_.store(false);
  reader_ = std::thread(&UsbTransport::readLoop, this, &engine);
}

void UsbTransport::Stop() {
  stop_.store(true);
  if (reader_.joinable()) reader_.join();
  std::lock_guard<std::mutex> lock(deviceMutex_);
  device_.reset();
}

WriteResult UsbTransport::Write(const uint8_t* data, std::size_t n) {
  // A frame is never cut to fit a report; none of the command set is longer.
  if (n > kReportSize - 1) return WriteResult::Dropped;
  std::array<uint8_t, kReportSize> report{};
  report[0] = 0;  // report ID
  std::copy_n(data, std::min(n, kReportSize - 1), report.begin() + 1);
  writersWaiting_.fetch_add(1);
  int r = -1;
  {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (device_ && !gone_) r = device_->Write(report.data(), report.size());
    writersWaiting_.fetch_sub(1);
  }
  writerCv_.notify_all();
  return r < 0 ? WriteResult::Dropped : WriteResult::Ok;
}

bool UsbTransport::stillListed() {
  for (const auto& info : backend_.Enumerate(kUsbVendorId, kUsbProductId))
    if (info.path == path_) return true;
  return false;
}

void UsbTransport::readLoop(LinkEngine* engine) {
  std::array<uint8_t, kReportSize> buf{};
  auto nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPresenceCheckMs);
  while (!stop_.load()) {
    int n;
    {
      // Short slices under the lock: hidapi handles take one call at a time,
      // and a write waits at most one slice.
      std::unique_lock<std::mutex> lock(deviceMutex_);
      writerCv_.wait(lock, [this] { return writersWaiting_ == 0; });
      if (!device_ || gone_) return;
      n = device_->Read(buf.data(), buf.size(), kReadSliceMs);
      if (n < 0) gone_ = true;
    }
    if (n < 0) {
      engine->ReportDeviceGone();
      return;
    }
    if (n > 0) {
      // A report is padded; the frame ends where its length byte says.
      std::size_t take = static_cast<std::size_t>(n);
      if (take > frame::kLenIndex) take = std::min(take, buf[frame::kLenIndex] + frame::kOverhead);
      engine->OnReceive(buf.data(), take);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextCheck) {
      nextCheck = now + std::chrono::milliseconds(kPresenceCheckMs);
      if (!stillListed()) {
        {
          std::lock_guard<std::mutex> lock(deviceMutex_);
          gone_ = true;
        }
        engine->ReportDeviceGone();
        return;
      }
    }
  }
}

}  // namespace devlink
