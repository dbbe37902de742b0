#pragma once
// Ranges of the compressor's and the gate's controls, in the steps the
// processor stores: thresholds in 0.5 dB steps (the position is the stored
// code - 180), times in ms - 1, the knee in dB, the ratio as an index.

#include "comm/model/ValueEncodings.h"

namespace dyn {

constexpr int kThresholdCodeOffset = 180;

constexpr int kCompThresholdMin = -180;  // -90 dB
constexpr int kCompThresholdMax = 40;    // +20 dB
constexpr int kGateThresholdMin = -180;  // -90 dB
constexpr int kGateThresholdMax = 0;     // 0 dB

constexpr int kAttackMin = 0, kAttackMax = 998;      // 1 .. 999 ms
constexpr int kReleaseMin = 9, kReleaseMax = 2999;   // 10 .. 3000 ms
constexpr int kHoldMin = 9, kHoldMax = 998;          // 10 .. 999 ms

constexpr int kRatioMin = 0, kRatioMax = enc::kMaxCompRatio;  // the limiter, "Limit"
constexpr int kKneeMin = 0, kKneeMax = 12;

}  // namespace dyn
