#include "controls/curves/ChannelCurves.h"

#include <algorithm>

#include "controls/curves/BandCurve.h"
#include "controls/curves/Crossover.h"

namespace curves {

void ComputeChannelCurves(Plot& plot, const ChannelSettings& settings) {
  const std::size_t bands = std::min<std::size_t>(settings.bands.size(), Plot::kBandSlots);
  for (std::size_t n = 0; n < bands; ++n) {
    const BandSetting& b = settings.bands[n];
    SetBandCurve(plot.Curve(static_cast<int>(n)), b.type, b.bypassed, b.gain, b.hz, b.q);
  }
  ComposeCrossoverResponse(plot, true, settings.highPass.slopeCode, settings.highPass.hz);
  ComposeCrossoverResponse(plot, false, settings.lowPass.slopeCode, settings.lowPass.hz);
  plot.SumTotal();
}

void DrawChannelCurves(Plot& plot, const ChannelSettings& settings, bool bandMarkers, int ch) {
  const std::size_t bands = bandMarkers ? std::min<std::size_t>(settings.bands.size(), Plot::kBandSlots) : 0;
  for (std::size_t n = 0; n < bands; ++n)
    plot.DrawEqPoint(static_cast<int>(n), static_cast<float>(settings.bands[n].gain), Plot::kShapeBand);
  DrawCrossoverMarker(plot, true);
  DrawCrossoverMarker(plot, false);
  plot.DrawTotalCurve(ch);
}

}  // namespace curves
