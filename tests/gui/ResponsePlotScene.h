#pragma once
// A channel plot as the editor fills it: an output channel with EQ bands, a
// high-pass and a low-pass, its total, the totals of the other outputs as
// overlays, the selected band's text and fill. Shared by the rendering tests,
// the screenshot and the benchmarks.

#include <array>
#include <vector>

#include "comm/model/ValueEncodings.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/PeqTypeKind.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LMyFFTDrawPhase.h"

namespace scene {

constexpr int kInputs = 4;   // HT5533: InA..InD, Out1..Out8
constexpr int kOutputs = 8;
constexpr int kChannel = kInputs;  // Out1

struct Band {
  int type;
  double gain, hz;
  int qIndex;
  bool bypassed = false;
};

// Out1's nine bands: a low shelf, a cut, the selected peak, the defaults.
inline std::array<Band, 9> Out1Bands() {
  using enc::IndexToFreq;
  return {{{1, 4.0, IndexToFreq(62), 10},
           {0, -8.0, IndexToFreq(115), 45},
           {0, 6.0, IndexToFreq(170), 16},
           {0, 0.0, IndexToFreq(127), 35},
           {2, -3.0, IndexToFreq(270), 10},
           {0, 0.0, IndexToFreq(190), 35},
           {0, 3.0, IndexToFreq(222), 35, true},
           {0, 0.0, IndexToFreq(253), 35},
           {0, 0.0, IndexToFreq(285), 35}}};
}

constexpr int kSelectedBand = 2;
constexpr int kHighPassSlope = 8;  // BW -24
constexpr int kLowPassSlope = 10;  // LK -24
inline double HighPassHz() { return enc::IndexToFreq(20); }
inline double LowPassHz() { return enc::IndexToFreq(290); }

// Sets and draws every curve of the channel the way the channel editors do.
inline void FillChannel(curves::Plot& plot, const std::array<Band, 9>& bands, int ch) {
  using namespace curves;
  for (int n = 0; n < 9; ++n) {
    const Band& b = bands[n];
    SetBandCurve(plot.Curve(n), b.type, b.bypassed, b.gain, b.hz, enc::QTable[b.qIndex]);
    plot.DrawEqPoint(n, static_cast<float>(b.gain), Plot::kShapeBand);
  }
  ComposeCrossoverCurve(plot, true, kHighPassSlope, HighPassHz());
  ComposeCrossoverCurve(plot, false, kLowPassSlope, LowPassHz());
  plot.DrawTotalCurve(ch);
}

inline void ShowSelectedBand(curves::Plot& plot, const std::array<Band, 9>& bands) {
  const Band& b = bands[kSelectedBand];
  plot.ShowBandParam(b.type, kSelectedBand, static_cast<float>(b.gain),
                     static_cast<float>(enc::QTable[b.qIndex]), true);
}

// The totals of the other outputs, each shaped a little differently.
inline std::vector<curves::Response> OtherTotals() {
  using namespace curves;
  std::vector<Response> totals;
  for (int k = 1; k < kOutputs; ++k) {
    Plot other(nullptr, ChannelColours(kInputs));
    std::array<Band, 9> bands = Out1Bands();
    for (int n = 0; n < 9; ++n) bands[n].gain = ((n * 7 + k * 3) % 13 - 6) * 1.0;
    FillChannel(other, bands, kInputs + k);
    totals.push_back(other.Curve(Plot::kTotalSlot).response);
  }
  return totals;
}

inline void DrawOverlays(curves::Plot& plot, const std::vector<curves::Response>& totals) {
  const auto colours = ChannelColours(kInputs);
  for (size_t k = 0; k < totals.size(); ++k) {
    const int slot = curves::Plot::kFirstOverlaySlot + static_cast<int>(k) + 1;
    plot.Curve(slot).response = totals[k];
    plot.DrawCurve(slot, colours[kInputs + k + 1]);
  }
}

}  // namespace scene
