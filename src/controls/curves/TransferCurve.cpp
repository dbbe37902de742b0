/*
 * Turns control positions into the corner points of a line in dB and a marker taken from the same
 * threshold. Inputs are clamped before they enter the geometry, which works in half-dB steps.
 */
#include "controls/curves/TransferCurve.h"

#include <algorithm>

#include "comm/model/DynamicsRanges.h"
#include "comm/model/ValueEncodings.h"

namespace curves {

namespace {

XYPoint MarkerAt(double threshold) { return {threshold + 0.2, threshold - 0.4}; }

}  // namespace

TransferCurve CompCurve(int thresholdPosition, int knee, int ratioIndex) {
  const double t = std::clamp(thresholdPosition, dyn::kCompThresholdMin, dyn::kCompThresholdMax) * 0.5;
  const double k = std::clamp(knee, dyn::kKneeMin, dyn::kKneeMax);
  const int r = std::clamp(ratioIndex, dyn::kRatioMin, dyn::kRatioMax);
  // Above the knee the output rises by 1/R of the input; the limiter holds it.
  double e = 0, f = 0;
  if (r != dyn::kRatioMax) {
    const double ratio = enc::RatioValue[static_cast<std::size_t>(r)];
    // With t at -20 and a ratio of 4, e is 40 / 4 = 10, so the line ends at -10 dB.
    e = (kTransferMaxDb - t) / ratio;
    f = k / ratio;
  }
  return {{{kTransferMaxDb, t + e}, {t + k, t + f}, {t - k, t - k}, {kTransferMinDb, kTransferMinDb}}, MarkerAt(t)};
}

TransferCurve GateCurve(int thresholdPosition) {
  const double t = std::clamp(thresholdPosition, dyn::kGateThresholdMin, dyn::kGateThresholdMax) * 0.5;
  // Two points share x = t, which draws the gate's vertical drop.
  return {{{kTransferMaxDb, kTransferMaxDb}, {t, t}, {t, kTransferMinDb}}, MarkerAt(t)};
}

}  // namespace curves
