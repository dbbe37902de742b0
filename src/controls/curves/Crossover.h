#pragma once
// The response of a channel's high-pass or low-pass crossover filter, built
// from the first- and second-order prototype sections of its slope.

#include "controls/curves/Plot.h"

namespace curves {

// Sets the sections of the slope in the plot's section slots 13..17 at freq
// Hz, sums them into slot 10 (high-pass) or 11 (low-pass) and places that
// filter's marker at (freq, 0 dB). In the phase view the section phases add
// unwrapped. The section slots are shared: compose one filter at a time.
// The channel total and the screen update are the caller's.
void ComposeCrossoverCurve(Plot& plot, bool highPass, int slopeCode, double freq);

}  // namespace curves
