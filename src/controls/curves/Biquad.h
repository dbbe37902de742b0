#pragma once
// Filter design (bilinear transform pre-warped at the filter frequency, 96 kHz)
// and evaluation of one second-order section on the response grid.
//
// A description that cannot be designed (a code that is not a kind, Q <= 0
// where Q divides, a zero or non-finite divisor, a frequency outside
// 0 < f < 48 kHz, a non-finite parameter) gives the flat section, so its curve
// reads 0 dB and phase 0 everywhere. No response value is ever inf or NaN.

#include "controls/curves/FilterCurve.h"

namespace curves {

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2), a0 = 1.
struct BiquadCoefs {
  double b0 = 1, b1 = 0, b2 = 0;
  double a0 = 1, a1 = 0, a2 = 0;
};

// Designs the curve's section into `out`. False, with `out` flat, when the
// description cannot be designed.
bool CalcBiquad(const FilterCurve& curve, BiquadCoefs& out);

// Designs the curve and overwrites its response in the view its phase flag
// holds; a response already evaluated for the curve's description stays.
void CalcCurve(FilterCurve& curve);

// Store the parameters and recompute. The EQ form keeps c1, c2 and the phase flag.
void SetFilterCurve(FilterCurve& curve, double gain, double frequency, double q, FilterKind kind);
void SetSectionCurve(FilterCurve& curve, double gain, double frequency, double q, FilterKind kind,
                     float c1, float c2);

// Response magnitudes are kept within +-this many dB, so sums stay finite.
constexpr double kResponseLimitDb = 1000.0;

}  // namespace curves
