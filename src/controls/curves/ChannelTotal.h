#pragma once
// The total of a channel whose band and crossover curves are drawn nowhere
// yet (its page is not built), for the overlays that show it. Each part is
// evaluated into a scratch curve and added to the total at once, so the
// channel's plot keeps no curve per part: only its total. The parts are
// added in slot order with the arithmetic of Plot::DrawTotalCurve, so the
// total is bit for bit the one a plot holding every part sums.

#include "controls/curves/ChannelSettings.h"
#include "controls/curves/Plot.h"

namespace curves {

class ChannelTotal {
 public:
  ChannelTotal();

  // Slot 12 of the plot := the total DrawTotalCurve forms when slots 0..11
  // hold these settings (bands past the band slots are left out), in the
  // plot's view, and drawn as it draws it. The plot's other slots are left
  // as they are; a total slot without its own curve keeps none when the
  // total is the flat curve it reads as. The scratch curves are kept from
  // one call to the next, so a part alike in the channel before is not
  // evaluated again.
  void Sum(Plot& plot, const ChannelSettings& settings, int ch);

 private:
  Plot scratch_;  // no view; its slots 0 and 10 to 17 are the scratch
};

}  // namespace curves
