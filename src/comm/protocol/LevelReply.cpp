/*
 * Unpacks the level reply into linear float levels and turns a level into the number of meter
 * segments it lights. A linear level passes through StepForLevel, which settles the special values
 * and converts to dB, then through StepForDb, which counts thresholds; callers that already hold
 * dB enter at the second step.
 */
#include "comm/protocol/LevelReply.h"

#include <cmath>
#include <cstring>

namespace levels {

namespace {

template <std::size_t N>
int StepForDb(double db, const std::array<int, N>& table) {
  int step = 0;
  // The comparison is strict: at exactly 0 dB the input table lights 8 of its 9 segments, the last
  // only above 0 dB.
  for (int t : table)
    if (t - kTableOffsetDb < db) ++step;
  return step;
}

template <std::size_t N>
int StepForLevel(float level, const std::array<int, N>& table) {
  if (!(level > 0.0f)) return 0;  // 0, negative or NaN
  if (std::isinf(level)) return static_cast<int>(N);
  return StepForDb(20.0 * std::log10(static_cast<double>(level)), table);
}

}  // namespace

float DecodeSlot(uint8_t b0, uint8_t b1, uint8_t b2) {
  // For example 1.0f is 0x3F800000, so it arrives as the bytes 80, 3F, 00.
  const uint32_t bits = (static_cast<uint32_t>(b1) << 24) | (static_cast<uint32_t>(b0) << 16) |
                        (static_cast<uint32_t>(b2) << 8);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::array<uint8_t, 3> EncodeSlot(float level) {
  uint32_t bits;
  std::memcpy(&bits, &level, sizeof bits);
  return {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 8)};
}

std::optional<LevelReply> DecodeLevelReply(const std::vector<uint8_t>& p) {
  // The limiter byte is the last one read, so this single check covers every index below; extra
  // bytes are ignored.
  if (p.size() < kPayloadSize) return std::nullopt;
  LevelReply r;
  for (int s = 0; s < kSlots; ++s) {
    const std::size_t i = static_cast<std::size_t>(3 * s);
    r.slotLevels[static_cast<std::size_t>(s)] = DecodeSlot(p[i], p[i + 1], p[i + 2]);
  }
  r.limiters = p[kLimiterByte];
  return r;
}

int InputStepForDb(double db) { return StepForDb(db, kInputTableDb); }
int OutputStepForDb(double db) { return StepForDb(db, kOutputTableDb); }
int InputStep(float level) { return StepForLevel(level, kInputTableDb); }
int OutputStep(float level) { return StepForLevel(level, kOutputTableDb); }

}  // namespace levels
