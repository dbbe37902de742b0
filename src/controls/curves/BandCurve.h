#pragma once
// The curve of one EQ band as the channel editors draw it.

#include "comm/model/Records.h"
#include "controls/curves/FilterCurve.h"

namespace curves {

// A bypassed band is flat (gain 0, flat kind) at its own frequency and Q;
// any other band uses the kind of its type (an unknown type draws flat).
void SetBandCurve(FilterCurve& curve, int type, bool bypassed, double gain, double hz, double q);

// A band as the unit model stores it. Codes from a processor or a file are
// held to their ranges for drawing (frequency index 0..300, Q index 0..100,
// gain code 0..240); the model keeps its bytes.
void SetBandCurve(FilterCurve& curve, const EqBandRecord& band, bool bypassed);

}  // namespace curves
