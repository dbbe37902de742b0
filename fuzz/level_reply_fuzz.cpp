// Arbitrary level-reply payloads: nothing is read past the payload, and every
// slot, whatever its bits (NaN, infinities, negatives), lights a count of
// segments within its meter.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/protocol/LevelReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> payload(data, data + size);
  const auto reply = levels::DecodeLevelReply(payload);
  if (static_cast<bool>(reply) != (size >= levels::kPayloadSize)) std::abort();
  if (!reply) return 0;
  for (float v : reply->slotLevels) {
    const int in = levels::InputStep(v), out = levels::OutputStep(v);
    if (in < 0 || in > levels::kInputSegments || out < 0 || out > levels::kOutputSegments) std::abort();
    if (!(v > 0.0f) && (in != 0 || out != 0)) std::abort();  // never a false clip
  }
  return 0;
}
