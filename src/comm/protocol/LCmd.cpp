/*
 * Translates between frames and LCmd objects; LEN, not a search for the end marker, decides where
 * the payload stops.
 */
#include "comm/protocol/LCmd.h"

LCmd::LCmd(const BSTM& f) {
  const std::size_t s = f.size();
  // Must come first, since the marker and LEN tests index into the frame.
  if (s < frame::kMinFrame) {
    code_ = s ? f[0] : 0;
    return;
  }
  const bool markers = f[0] == frame::kDle && f[1] == frame::kStx && f[s - 3] == frame::kDle &&
                       f[s - 2] == frame::kEtx;
  const std::size_t len = f[frame::kLenIndex];
  if (!markers || len == 0 || s != len + frame::kOverhead) {
    // Not a frame of ours: code from byte 0 as the device does, ID 0 marks it foreign.
    code_ = f[0];
    return;
  }
  deviceId_ = f[2];
  code_ = f[frame::kCodeIndex];
  // LEN counts the code too, hence len - 1.
  payload_.assign(f.begin() + frame::kPayloadIndex, f.begin() + frame::kPayloadIndex + (len - 1));
}

BSTM BuildFrame(const LCmd& command) {
  const auto& payload = command.GetCmdPayload();
  BSTM out;
  out.reserve(payload.size() + frame::kOverhead);
  out.push_back(frame::kDle);
  out.push_back(frame::kStx);
  out.push_back(0x00);
  out.push_back(command.GetCmdDeviceId());
  out.push_back(static_cast<uint8_t>(payload.size() + 1));
  out.push_back(command.GetCmdCode());
  // Payload bytes equal to kDle are not doubled.
  out.insert(out.end(), payload.begin(), payload.end());
  out.push_back(frame::kDle);
  out.push_back(frame::kEtx);
  // The XOR covers everything before it, markers included: code 16 without payload for ID 1 gives
  // 0x11.
  uint8_t x = 0;
  for (uint8_t b : out) x ^= b;
  out.push_back(x);
  return out;
}

void LCmd::AppendBytes(const uint8_t* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) payload_.push_back(data[i]);
}
