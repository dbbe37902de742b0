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

#include "ChannelCases.h"
#include "RecordingView.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/ChannelTotal.h"
#include "controls/curves/Crossover.h"

using namespace curves;
using channel_cases::Bands;
using channel_cases::Case;
using channel_cases::Cases;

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
