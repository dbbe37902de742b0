#pragma once
// One request or reply in decoded form, and the frame encoder.
//
// Frame: 10 02 00 ID LEN CODE payload.. 10 03 XOR, LEN = payload length + 1.
// Replies carry the replying device's ID in byte 2; byte 3 is not read.

#include <cstdint>
#include <vector>

// The bytes of exactly one encoded frame, start marker to checksum.
using BSTM = std::vector<uint8_t>;

class LCmd {
 public:
  LCmd() = default;
  LCmd(uint8_t deviceId, uint8_t code) : deviceId_(deviceId), code_(code) {}
  // Decodes a frame as completed by a link worker's assembler. A frame that is
  // not well formed (bad markers, LEN 0, size other than LEN + 8) decodes with
  // device ID 0 and no payload, so the dispatcher drops it as another device's.
  explicit LCmd(const BSTM& frame);
  virtual ~LCmd() = default;

  LCmd(const LCmd&) = default;
  LCmd& operator=(const LCmd&) = default;

  uint8_t GetCmdDeviceId() const { return deviceId_; }
  uint8_t GetCmdCode() const { return code_; }
  const std::vector<uint8_t>& GetCmdPayload() const { return payload_; }

 protected:
  void SetHeader(uint8_t deviceId, uint8_t code) {
    deviceId_ = deviceId;
    code_ = code;
  }
  void AppendU8(unsigned v) { payload_.push_back(static_cast<uint8_t>(v)); }
  void AppendU16(unsigned v) {
    payload_.push_back(static_cast<uint8_t>(v & 0xFF));
    payload_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  void AppendBytes(const uint8_t* data, std::size_t n);

 private:
  uint8_t deviceId_ = 0;
  uint8_t code_ = 0;
  std::vector<uint8_t> payload_;
};

// Encodes any command as a request frame; the only encoder there is.
BSTM BuildFrame(const LCmd& command);

namespace frame {
constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr std::size_t kOverhead = 8;       // frame size = LEN + 8
constexpr std::size_t kMinFrame = 9;       // LEN 1, no payload
constexpr std::size_t kMaxFrame = 255 + kOverhead;
constexpr std::size_t kLenIndex = 4;
constexpr std::size_t kCodeIndex = 5;
constexpr std::size_t kPayloadIndex = 6;
}  // namespace frame
