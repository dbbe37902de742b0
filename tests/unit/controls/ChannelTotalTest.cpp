// The total of a channel summed part by part through scratch curves equals,
// bit for bit, the total of a plot that holds every band and filter curve,
// for every band type, bypass, slope and view; and the plot keeps nothing
// but its total.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <string>

#include "RecordingView.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/ChannelTotal.h"
#include "controls/curves/Crossover.h"

using namespace curves;

namespace {

constexpr int kInputs = 4;  // HT5533: InA..InD, Out1..Out8

bool SameBits(const Response& a, const Response& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }
bool SameBits(const std::vector<double>& a, const Response& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof b) == 0;
}

// The channel as a plot holding every part draws it: the bands through
// their slots, both filters composed, then the total.
void DrawWhole(Plot& plot, const ChannelSettings& s, int ch) {
  for (std::size_t n = 0; n < s.bands.size() && n < static_cast<std::size_t>(Plot::kBandSlots); ++n) {
    const BandSetting& b = s.bands[n];
    SetBandCurve(plot.Curve(static_cast<int>(n)), b.type, b.bypassed, b.gain, b.hz, b.q);
  }
  ComposeCrossoverCurve(plot, true, s.highPass.slopeCode, s.highPass.hz);
  ComposeCrossoverCurve(plot, false, s.lowPass.slopeCode, s.lowPass.hz);
  plot.DrawTotalCurve(ch);
}

// Bands of every type (7 and 9 name none), some bypassed, some gainless.
std::vector<BandSetting> Bands(int count, int shift) {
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

std::vector<Case> Cases() {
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

TEST(ChannelTotal, EqualsTheTotalOfAPlotHoldingEveryPartBitForBit) {
  ChannelTotal reused;  // its scratch goes from case to case and view to view
  for (bool phase : {false, true}) {
    for (const Case& k : Cases()) {
      SCOPED_TRACE(k.name + (phase ? ", phase" : ", magnitude"));
      const int ch = static_cast<int>(k.settings.bands.size()) % 12;
      RecordingView wholeView, totalView, freshView;
      Plot whole(&wholeView, ChannelColours(kInputs));
      Plot totalOnly(&totalView, ChannelColours(kInputs));
      Plot fresh(&freshView, ChannelColours(kInputs));
      for (Plot* p : {&whole, &totalOnly, &fresh}) p->SetPhaseView(phase);
      DrawWhole(whole, k.settings, ch);
      reused.Sum(totalOnly, k.settings, ch);
      ChannelTotal{}.Sum(fresh, k.settings, ch);

      const Response& want = whole.Curve(Plot::kTotalSlot).response;
      const Plot& got = totalOnly;
      EXPECT_TRUE(SameBits(got.Curve(Plot::kTotalSlot).response, want));
      EXPECT_TRUE(SameBits(std::as_const(fresh).Curve(Plot::kTotalSlot).response, want));
      // A flat total keeps the slot without a curve of its own; any other
      // is the slot's own, marked as a sum.
      const bool flat = std::all_of(want.begin(), want.end(), [](double v) { return v == 0 && !std::signbit(v); });
      EXPECT_EQ(flat, k.name == "all flat");
      EXPECT_EQ(got.HasOwnCurve(Plot::kTotalSlot), !flat);
      if (!flat) {
        EXPECT_FALSE(got.Curve(Plot::kTotalSlot).evaluatedFor.has_value());
      }
      // Drawn as the whole plot draws its total, and nothing else.
      ASSERT_EQ(totalView.drawn.size(), 1u);
      EXPECT_EQ(totalView.calls, std::vector<std::string>{"FFTDraw"});
      const RecordingView::Drawn& drawn = totalView.drawn[0];
      ASSERT_FALSE(wholeView.drawn.empty());
      EXPECT_EQ(drawn.id, wholeView.drawn.back().id);
      EXPECT_EQ(drawn.colour, wholeView.drawn.back().colour);
      EXPECT_EQ(drawn.style, wholeView.drawn.back().style);
      EXPECT_TRUE(SameBits(drawn.y, want));
      for (int s = 0; s < Plot::kCount; ++s) {
        if (s != Plot::kTotalSlot) {
          EXPECT_FALSE(got.HasOwnCurve(s)) << s;
        }
      }
    }
  }
}

TEST(ChannelTotal, OverwritesAnEarlierTotalAndDrawsNothingWithoutAView) {
  // A total left from other values (and a phase total wrapped) is replaced
  // whole, also by a flat one; a plot without its control yet only keeps
  // the numbers.
  const ChannelSettings a{Bands(9, 2), {8, 120}, {3, 3000}};
  const ChannelSettings b{Bands(8, 5), {20, 60}, {0, 1000}};
  const ChannelSettings flat{{}, {0, 1000}, {0, 1000}};
  for (bool phase : {false, true}) {
    SCOPED_TRACE(phase);
    ChannelTotal totals;
    for (const ChannelSettings* last : {&b, &flat}) {
      Plot whole(nullptr, ChannelColours(kInputs));
      Plot totalOnly(nullptr, ChannelColours(kInputs));
      whole.SetPhaseView(phase);
      totalOnly.SetPhaseView(phase);
      totals.Sum(totalOnly, a, 5);
      totals.Sum(totalOnly, *last, 5);
      DrawWhole(whole, *last, 5);
      EXPECT_TRUE(SameBits(std::as_const(totalOnly).Curve(Plot::kTotalSlot).response,
                           whole.Curve(Plot::kTotalSlot).response));
      EXPECT_TRUE(totalOnly.HasOwnCurve(Plot::kTotalSlot));
    }
  }
}

}  // namespace
