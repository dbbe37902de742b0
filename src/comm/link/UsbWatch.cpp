#include "comm/link/UsbWatch.h"

#include "comm/link/LinkTypes.h"

namespace devlink {

UsbWatch::Change UsbWatch::Poll() {
  const auto list = backend_.Enumerate(kUsbVendorId, kUsbProductId);
  const std::string now = list.empty() ? std::string() : list.front().path;
  if (now == path_) return Change::None;
  path_ = now;
  // Another device in place of the one seen before counts as an arrival.
  return now.empty() ? Change::Removed : Change::Arrived;
}

}  // namespace devlink
