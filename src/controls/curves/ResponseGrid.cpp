/*
 * Builds the frequency table and its trigonometric values once, shares it read-only, and maps a
 * frequency to its fractional index there.
 */
#include "controls/curves/ResponseGrid.h"

#include <cmath>
#include <limits>

namespace curves {

namespace {

ResponseGrid MakeGrid() {
  ResponseGrid g{};
  const double decades = std::log10(kNyquist);
  for (int i = 0; i < kGridPoints; ++i) {
    const double f = std::pow(10.0, decades * i / kGridPoints);
    const double w = kPi * f / kNyquist;
    g.hz[i] = f;
    g.w[i] = w;
    g.cosW[i] = std::cos(w);
    g.sinW[i] = std::sin(w);
    g.cos2W[i] = std::cos(2 * w);
    g.sin2W[i] = std::sin(2 * w);
    // At 1 Hz, 1 - cos w is about 2e-9, so subtracting directly would cancel most digits.
    const double half = std::sin(w / 2);
    g.versinW[i] = 2 * half * half;
    g.wHz[i] = w * (1 / kPi) * kNyquist;
  }
  return g;
}

}  // namespace

const ResponseGrid& Grid() {
  static const ResponseGrid grid = MakeGrid();
  return grid;
}

double GridPosition(double hz) {
  if (!(hz > 0) || !std::isfinite(hz)) return std::numeric_limits<double>::quiet_NaN();
  // 1 Hz gives 0; 48000 Hz gives 4096, one past the last point.
  return std::log10(hz) / std::log10(kNyquist) * kGridPoints;
}

}  // namespace curves
