#pragma once
// The frequency grid every response curve is evaluated on: 4096 points from
// 1 Hz to just under 48 kHz, evenly spaced in log frequency, for the
// processor's 96 kHz sampling rate. The same numbers place markers and texts
// on the plot's X axis (the point index).

#include <array>

namespace curves {

constexpr int kGridPoints = 4096;
constexpr double kSampleRate = 96000.0;
constexpr double kNyquist = kSampleRate / 2;  // 48 kHz, the last grid frequency's limit

// Radians to phase plot units: one unit is 10 degrees, so +-180 degrees
// spans the same +-18 axis as +-18 dB.
constexpr double kPi = 3.14159265358979323846;
constexpr double kPhaseScale = 18.0 / kPi;

struct ResponseGrid {
  std::array<double, kGridPoints> hz;         // f_i = 48000^(i/4096)
  std::array<double, kGridPoints> w;          // pi f_i / 48000, radians per sample
  std::array<double, kGridPoints> cosW, sinW;    // of w
  std::array<double, kGridPoints> cos2W, sin2W;  // of 2w
  std::array<double, kGridPoints> versinW;       // 1 - cos w, as 2 sin^2(w / 2): exact near 0 Hz
  std::array<double, kGridPoints> wHz;        // w back in Hz (w / pi * 48000), compared by AllPass2
};

// Computed once, on first use.
const ResponseGrid& Grid();

// Fractional point index of a frequency: log10(f) / log10(48000) * 4096.
// Not a number for f <= 0 or a non-finite f, so nothing is placed for it.
double GridPosition(double hz);

}  // namespace curves
