/*
 * Hunts for frames one byte at a time, with the size of the buffer serving as the parser's state.
 */
#include "comm/link/FrameAssembler.h"

namespace devlink {

std::optional<BSTM> FrameAssembler::Feed(uint8_t byte) {
  if (buf_.empty()) {
    if (byte == frame::kDle) buf_.push_back(byte);
    return std::nullopt;
  }
  if (buf_.size() == 1 && byte != frame::kStx) return std::nullopt;  // the 10 stays
  buf_.push_back(byte);
  if (buf_.size() == frame::kLenIndex + 1 && byte == 0) {
    ++rejected_;
    buf_.clear();
    return std::nullopt;
  }
  // A length byte of 3 completes the frame at 11 bytes; the swap leaves the buffer empty for the
  // next start.
  if (buf_.size() >= frame::kMinFrame && buf_.size() == buf_[frame::kLenIndex] + frame::kOverhead) {
    BSTM done;
    done.swap(buf_);
    buf_.reserve(64);
    return done;
  }
  return std::nullopt;
}

}  // namespace devlink
