#pragma once
// One response curve: the filter it shows and its 4096-point response on the
// grid of ResponseGrid.h, in dB or in phase units (10 degrees).

#include <array>
#include <optional>

#include "controls/curves/FilterKind.h"
#include "controls/curves/ResponseGrid.h"

namespace curves {

using Response = std::array<double, kGridPoints>;

// What a response is evaluated from: the curve's description and view.
struct CurveDescription {
  FilterKind kind;
  double frequency, gain, q;
  float c1, c2;
  bool phaseView;
  bool operator==(const CurveDescription&) const = default;
};

struct FilterCurve {
  float c1 = 0;            // prototype coefficients of the crossover sections
  float c2 = 0;
  bool phaseView = false;  // response in phase units instead of dB
  FilterKind kind = FilterKind::Flat;
  double frequency = 1000; // Hz: centre, corner or shelf frequency
  double gain = 0;         // dB (Peak and shelves)
  double q = 0.4;
  Response response{};     // inline, so whole curves copy between plots
  // The description `response` was last evaluated for: a setter given the
  // same description again keeps the response. Whatever writes `response` by
  // other means (a sum, a copy) resets it, so the next setter evaluates.
  std::optional<CurveDescription> evaluatedFor;

  CurveDescription Description() const { return {kind, frequency, gain, q, c1, c2, phaseView}; }
};

}  // namespace curves
