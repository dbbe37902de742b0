#pragma once
// Channel settings that reach every band type, bypass, gainless band and
// slope code, for the tests that compare ways of forming a channel's curves.

#include <string>
#include <vector>

#include "controls/curves/ChannelTotal.h"

namespace channel_cases {

using curves::BandSetting;
using curves::ChannelSettings;

// Bands of every type (7 and 9 name none), some bypassed, some gainless.
inline std::vector<BandSetting> Bands(int count, int shift) {
  std::vector<BandSetting> bands;
  for (int n = 0; n < count; ++n) {
    BandSetting b;
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    b.type = types[(n + shift) % 9];
    b.bypassed = (n + shift) % 4 == 3;
    b.gain = (n + shift) % 5 == 0 ? 0.0 : -11.5 + 2.5 * ((n * 3 + shift) % 10);
    b.hz = 22.0 * (1 << (n % 10)) * (1.0 + 0.07 * shift);
    b.q = 0.4 + 0.9 * ((n + 2 * shift) % 7);
    bands.push_back(b);
  }
  return bands;
}

struct Case {
  std::string name;
  ChannelSettings settings;
};

inline std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Every slope code (and two that name none) on either filter, under bands
  // of every type; inputs have 8 bands, outputs 9.
  for (int code = 0; code <= 22; ++code) {
    const int hp = code <= 20 ? code : (code == 21 ? 31 : 255);
    const int lp = code <= 20 ? 20 - code : hp;
    const int bands = code % 2 ? 9 : 8;
    cases.push_back({"slopes " + std::to_string(hp) + "/" + std::to_string(lp) + ", " + std::to_string(bands) + " bands",
                     {Bands(bands, code), {hp, 40.0 + 9 * code}, {lp, 16000.0 - 500 * code}}});
  }
  cases.push_back({"all flat", {Bands(0, 0), {0, 1000}, {0, 1000}}});
  cases.push_back({"more bands than slots", {Bands(12, 1), {10, 80}, {15, 4000}}});
  // Linkwitz-Riley slopes repeat their sections: every one on both sides.
  for (int code : {5, 10, 15, 20}) cases.push_back({"Linkwitz " + std::to_string(code), {Bands(9, 3), {code, 90}, {code, 9000}}});
  return cases;
}

}  // namespace channel_cases
