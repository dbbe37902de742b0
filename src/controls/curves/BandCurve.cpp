/*
 * Converts a band's stored codes to Hz, Q and dB and hands them, through the plain-value overload,
 * to SetFilterCurve, which designs and evaluates the curve.
 */
#include "controls/curves/BandCurve.h"

#include "comm/model/ValueEncodings.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/PeqTypeKind.h"

namespace curves {

void SetBandCurve(FilterCurve& curve, int type, bool bypassed, double gain, double hz, double q) {
  SetFilterCurve(curve, bypassed ? 0.0 : gain, hz, q, BandCurveKind(type, bypassed));
}

void SetBandCurve(FilterCurve& curve, const EqBandRecord& band, bool bypassed) {
  const double hz = enc::IndexToFreq(enc::ClampInt(band.freq, 0, enc::kMaxFreqIndex));
  // The clamp must come before the lookup, because a code out of range would index outside the
  // table.
  const double q = enc::QTable[enc::ClampInt(band.q, 0, enc::kMaxQIndex)];
  const double gain = static_cast<double>(enc::CodeToGain(enc::ClampInt(band.gain, 0, enc::kMaxEqGainCode)));
  SetBandCurve(curve, band.type, bypassed, gain, hz, q);
}

}  // namespace curves
