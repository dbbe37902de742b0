#pragma once
// The level reply (code 64): twelve level slots of three bytes each and the
// limiter mask, and how many segments of a level meter a level lights.
//
// Slots 0..3 carry the inputs InA..InD and slots 4..11 the outputs Out1..Out8
// whatever the model; a model reads the slots of its own channels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace levels {

constexpr std::size_t kPayloadSize = 37;
constexpr int kSlots = 12;
constexpr int kInputSlots = 4;
constexpr std::size_t kLimiterByte = 36;
// Segments of the input and output meters; a lamp has one.
constexpr int kInputSegments = 9;
constexpr int kOutputSegments = 8;

// The meters' threshold tables (dB, ascending); each value counts 15 dB lower,
// so the effective input thresholds are -65 .. 0 dB.
constexpr std::array<int, kInputSegments> kInputTableDb = {-50, -40, -30, -20, -5, 0, 5, 12, 15};
constexpr std::array<int, kOutputSegments> kOutputTableDb = {-50, -30, -10, -5, 0, 5, 12, 15};
constexpr int kTableOffsetDb = 15;

struct LevelReply {
  std::array<float, kSlots> slotLevels{};  // linear levels (not "slots": a Qt keyword)
  uint8_t limiters = 0;               // bit o set: the limiter of output o acts
};

// The level of one slot: bytes 3s, 3s+1, 3s+2 are bits 16..23, 24..31 and
// 8..15 of a single-precision value whose bits 0..7 are zero.
float DecodeSlot(uint8_t b0, uint8_t b1, uint8_t b2);
// The three bytes of a level (the processor's side; bits 0..7 are dropped).
std::array<uint8_t, 3> EncodeSlot(float level);

// No value for a payload shorter than 37 bytes: such a reply is read no further.
std::optional<LevelReply> DecodeLevelReply(const std::vector<uint8_t>& payload);

// The slot of channel c (inputs first) of a model with nIn inputs.
constexpr int SlotOf(int c, int nIn) { return c < nIn ? c : kInputSlots + (c - nIn); }

// Segments a level of `db` dB lights: the number of the side's thresholds
// (each 15 dB below its table value) that lie strictly below it.
int InputStepForDb(double db);
int OutputStepForDb(double db);

// The same for a linear level. A level of 0, below 0 or not a number lights
// nothing (never a false clip); +infinity lights every segment.
int InputStep(float level);
int OutputStep(float level);

}  // namespace levels
