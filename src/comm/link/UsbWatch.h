#pragma once
// Notices the processor's HID device coming and going, for the window's
// device-change handling. Poll it from a timer of the user-interface thread.

#include <string>

#include "comm/link/HidBackend.h"

namespace devlink {

class UsbWatch {
 public:
  enum class Change { None, Arrived, Removed };

  explicit UsbWatch(HidBackend& backend) : backend_(backend) {}

  // Enumerates once and tells what changed since the last call.
  Change Poll();
  bool Present() const { return !path_.empty(); }
  // The device last seen (empty when none).
  const std::string& Path() const { return path_; }

 private:
  HidBackend& backend_;
  std::string path_;
};

}  // namespace devlink
