#include "controls/curves/ChannelTotal.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "controls/curves/BandCurve.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/Evaluation.h"

namespace curves {

ChannelTotal::ChannelTotal() : scratch_(nullptr, {}) {}

void ChannelTotal::Sum(Plot& plot, const ChannelSettings& settings, int ch) {
  scratch_.SetPhaseView(plot.GetViewMode());
  // A plot whose total slot has no curve of its own yet gets one only for a
  // total that is not the flat curve the slot reads as: a channel left flat
  // (every channel of the default program) costs no memory.
  const bool own = plot.HasOwnCurve(Plot::kTotalSlot);
  Response& total = own ? plot.Curve(Plot::kTotalSlot).response : scratch_.Curve(Plot::kTotalSlot).response;
  // As SumResponses adds: the first part copied, each further part added to
  // what the parts before it summed to. A flat slot adds zeros, which is
  // not nothing: -0 + 0 is +0.
  static const Response kFlat{};
  bool first = true;
  const auto add = [&](const Response& part) {
    if (first) total = part;
    else AddResponse(total, part);
    first = false;
  };
  const std::size_t bands = std::min<std::size_t>(settings.bands.size(), Plot::kBandSlots);
  for (std::size_t n = 0; n < static_cast<std::size_t>(Plot::kBandSlots); ++n) {
    if (n >= bands) {
      add(kFlat);
      continue;
    }
    const BandSetting& b = settings.bands[n];
    FilterCurve& part = scratch_.Curve(0);
    SetBandCurve(part, b.type, b.bypassed, b.gain, b.hz, b.q);
    add(part.response);
  }
  for (bool highPass : {true, false}) {
    const CrossoverSetting& x = highPass ? settings.highPass : settings.lowPass;
    ComposeCrossoverCurve(scratch_, highPass, x.slopeCode, x.hz);
    add(std::as_const(scratch_).Curve(highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot).response);
  }
  const Response& flat = std::as_const(plot).Curve(Plot::kTotalSlot).response;
  if (!own && std::memcmp(total.data(), flat.data(), sizeof total) != 0) plot.Curve(Plot::kTotalSlot).response = total;
  plot.DrawSummedTotal(ch);
}

}  // namespace curves
