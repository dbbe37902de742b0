#pragma once
// One response curve: the filter it shows and its 4096-point response on the
// grid of ResponseGrid.h, in dB or in phase units (10 degrees).

#include <array>

#include "controls/curves/FilterKind.h"
#include "controls/curves/ResponseGrid.h"

namespace curves {

using Response = std::array<double, kGridPoints>;

struct FilterCurve {
  float c1 = 0;            // prototype coefficients of the crossover sections
  float c2 = 0;
  bool phaseView = false;  // response in phase units instead of dB
  FilterKind kind = FilterKind::Flat;
  double frequency = 1000; // Hz: centre, corner or shelf frequency
  double gain = 0;         // dB (Peak and shelves)
  double q = 0.4;
  Response response{};     // inline, so whole curves copy between plots
};

}  // namespace curves
