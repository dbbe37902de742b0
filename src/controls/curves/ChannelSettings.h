#pragma once
// What a channel's curves are made of: its EQ bands and its two crossover
// filters, as the band setters and ComposeCrossoverCurve take them.

#include <vector>

namespace curves {

// One EQ band as SetBandCurve takes it.
struct BandSetting {
  int type = 0;
  bool bypassed = false;
  double gain = 0;
  double hz = 1000;
  double q = 0.4;
};

// A crossover filter as ComposeCrossoverCurve takes it.
struct CrossoverSetting {
  int slopeCode = 0;
  double hz = 1000;
};

struct ChannelSettings {
  std::vector<BandSetting> bands;  // slots 0, 1, ...; the band slots past them are flat
  CrossoverSetting highPass, lowPass;
};

}  // namespace curves
