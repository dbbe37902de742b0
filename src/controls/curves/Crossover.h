#pragma once
// The response of a channel's high-pass or low-pass crossover filter, built
// from the first- and second-order prototype sections of its slope.

#include <array>

#include "controls/curves/Plot.h"

namespace curves {

// One prototype section of a slope; flat where the slope has none.
struct CrossoverSection {
  FilterKind kind = FilterKind::Flat;
  float c1 = 0, c2 = 0;
  bool live() const { return kind != FilterKind::Flat; }
  bool operator==(const CrossoverSection&) const = default;
};
using CrossoverSections = std::array<CrossoverSection, Plot::kSectionSlots>;

// The sections of a slope in slot order (13..17), for the slopes summed from
// sections (Butterworth of order 2 and up, Bessel, Linkwitz-Riley); all flat
// for bypass, the first-order slope and codes outside 0..20.
CrossoverSections SlopeSections(bool highPass, int slopeCode);

// Sets the sections of the slope in the plot's section slots 13..17 at freq
// Hz, sums them into slot 10 (high-pass) or 11 (low-pass) and places that
// filter's marker at (freq, 0 dB). In the phase view the section phases add
// unwrapped. The section slots are shared: compose one filter at a time.
// The channel total and the screen update are the caller's.
void ComposeCrossoverCurve(Plot& plot, bool highPass, int slopeCode, double freq);
// The same in two parts: the response alone, which draws nothing and so may
// run on any thread (one plot on one thread at a time), then the marker.
void ComposeCrossoverResponse(Plot& plot, bool highPass, int slopeCode, double freq);
void DrawCrossoverMarker(Plot& plot, bool highPass);

}  // namespace curves
