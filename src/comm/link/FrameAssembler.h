#pragma once
// Collects received bytes into reply frames. A frame starts at 10 02 and is
// LEN + 8 bytes long, LEN being its fifth byte; there is no byte stuffing, so
// LEN is all there is to find its end. A LEN of 0 cannot be a frame: what was
// collected is dropped and assembly waits for the next 10 02. The buffer never
// holds more than the longest frame.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "comm/protocol/LCmd.h"

namespace devlink {

class FrameAssembler {
 public:
  // Feeds one byte; returns the frame it completes, if any.
  std::optional<BSTM> Feed(uint8_t byte);
  // True while part of a frame has been collected.
  bool Assembling() const { return !buf_.empty(); }
  void Reset() { buf_.clear(); }
  // Frames dropped for a zero length byte since construction.
  std::size_t Rejected() const { return rejected_; }

 private:
  BSTM buf_;
  std::size_t rejected_ = 0;
};

}  // namespace devlink
