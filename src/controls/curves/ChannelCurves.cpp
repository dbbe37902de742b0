/*
 * Turns a channel's settings into plot curves, then draws them. ComputeChannelCurves must run
 * before DrawChannelCurves whenever settings change, since drawing recomputes no curve.
 */
#include "controls/curves/ChannelCurves.h"

#include <algorithm>

#include "controls/curves/BandCurve.h"
#include "controls/curves/Crossover.h"

namespace curves {

namespace {

// Bands beyond the plot's slots are ignored, which keeps every slot index in range.
std::size_t SlotsOf(const std::vector<BandSetting>& bands) {
  return std::min<std::size_t>(bands.size(), Plot::kBandSlots);
}

}  // namespace

// With a shorter list, the slots past its end keep their earlier curves.
void SetBandCurves(Plot& plot, const std::vector<BandSetting>& bands) {
  for (std::size_t n = 0; n < SlotsOf(bands); ++n) {
    const BandSetting& b = bands[n];
    SetBandCurve(plot.Curve(static_cast<int>(n)), b.type, b.bypassed, b.gain, b.hz, b.q);
  }
}

// A bypassed band still passes its set gain here, although its curve is flat.
void DrawBandMarkers(Plot& plot, const std::vector<BandSetting>& bands) {
  for (std::size_t n = 0; n < SlotsOf(bands); ++n)
    plot.DrawEqPoint(static_cast<int>(n), static_cast<float>(bands[n].gain), Plot::kShapeBand);
}

void ComputeChannelCurves(Plot& plot, const ChannelSettings& settings) {
  SetBandCurves(plot, settings.bands);
  ComposeCrossoverResponse(plot, true, settings.highPass.slopeCode, settings.highPass.hz);
  ComposeCrossoverResponse(plot, false, settings.lowPass.slopeCode, settings.lowPass.hz);
  // Summed last, after the bands and both filters are up to date.
  plot.SumTotal();
}

void DrawChannelCurves(Plot& plot, const ChannelSettings& settings, bool bandMarkers, int ch) {
  if (bandMarkers) DrawBandMarkers(plot, settings.bands);
  DrawCrossoverMarker(plot, true);
  DrawCrossoverMarker(plot, false);
  plot.DrawTotalCurve(ch);
}

}  // namespace curves
