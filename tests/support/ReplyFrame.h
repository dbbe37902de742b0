#pragma once
// A reply frame as a processor sends it: the replying ID in byte 2, byte 3
// zero. The length byte may be given to build a damaged frame.

#include <cstdint>
#include <optional>
#include <vector>

inline std::vector<uint8_t> ReplyFrame(uint8_t id, uint8_t code, const std::vector<uint8_t>& payload = {},
                                       std::optional<uint8_t> lengthByte = std::nullopt) {
  std::vector<uint8_t> f;
  f.reserve(payload.size() + 9);
  for (uint8_t b : {uint8_t(0x10), uint8_t(0x02), id, uint8_t(0x00),
                    lengthByte.value_or(static_cast<uint8_t>(payload.size() + 1)), code})
    f.push_back(b);
  for (uint8_t b : payload) f.push_back(b);
  f.push_back(0x10);
  f.push_back(0x03);
  uint8_t x = 0;
  for (uint8_t b : f) x ^= b;
  f.push_back(x);
  return f;
}
