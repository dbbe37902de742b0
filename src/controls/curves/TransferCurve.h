#pragma once
// Static transfer curves of the compressor and the gate, as the Comp and Gate
// pages draw them: output level over input level, both in dB, on axes from
// -100 to +20 dB, with a marker just beside the threshold. Plain math, no Qt.

#include <vector>

namespace curves {

constexpr double kTransferMinDb = -100.0;
constexpr double kTransferMaxDb = 20.0;

struct XYPoint {
  double x;  // input level, dB
  double y;  // output level, dB
  bool operator==(const XYPoint&) const = default;
};

struct TransferCurve {
  std::vector<XYPoint> line;  // from the top of the input range down
  XYPoint marker;             // beside the threshold
};

// The compressor: threshold slider position (0.5 dB a step), knee in dB and
// ratio index (0 is 1.0, 15 the limiter). Each value is held to its control's
// range first, so a stored code out of range draws as the controls show it.
TransferCurve CompCurve(int thresholdPosition, int knee, int ratioIndex);

// The gate: threshold slider position (0.5 dB a step, -180..0).
TransferCurve GateCurve(int thresholdPosition);

}  // namespace curves
