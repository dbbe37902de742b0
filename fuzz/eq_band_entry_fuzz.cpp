// Arbitrary bytes typed into the band boxes: every accepted entry lies in its
// range, and the text the box then shows reads back to the same step.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controls/curves/EqBandEntry.h"

using namespace eqentry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto index = TypedFreqIndex(text)) {
    if (*index < 0 || *index > 300) std::abort();
    if (TypedFreqIndex(FreqStepText(*index + kMinFreqStep)) != index) std::abort();
  }
  if (const auto q = TypedQStep(text)) {
    if (*q < 0 || *q > kMaxQStep) std::abort();
    if (TypedQStep(QStepText(*q)) != q) std::abort();
  }
  if (const auto gain = TypedGainStep(text)) {
    if (*gain < kMinGainStep || *gain > kMaxGainStep) std::abort();
    if (TypedGainStep(GainStepText(*gain)) != gain) std::abort();
  }
  return 0;
}
