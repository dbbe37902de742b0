#pragma once
// A channel plot's band, crossover and total curves worked out from its
// settings without drawing anything, so that the plots of several channels
// can be worked out side by side (CurveWorkers) and drawn afterwards on the
// window's thread.

#include "controls/curves/ChannelSettings.h"
#include "controls/curves/Plot.h"

namespace curves {

// Slots 0.. (the bands, those past the band slots left out), 10 and 11 (the
// crossover filters, through the section slots) and the total 12, as the
// band setters, ComposeCrossoverCurve and DrawTotalCurve form them. The
// markers and the total are drawn by DrawChannelCurves.
void ComputeChannelCurves(Plot& plot, const ChannelSettings& settings);

// Slots 0.. from the bands, those past the band slots left out.
void SetBandCurves(Plot& plot, const std::vector<BandSetting>& bands);
// Each band's marker at its gain (a bypassed band's too).
void DrawBandMarkers(Plot& plot, const std::vector<BandSetting>& bands);

// What ComputeChannelCurves left to the screen: each band's marker at its
// gain (a bypassed band's too) when bandMarkers, both filter markers and the
// total in the channel's colour.
void DrawChannelCurves(Plot& plot, const ChannelSettings& settings, bool bandMarkers, int ch);

}  // namespace curves
