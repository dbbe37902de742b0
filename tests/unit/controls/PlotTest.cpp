// The curve holder: slots, total, phase wrap, markers and the selected band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "RecordingView.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Plot.h"

using namespace curves;

namespace {

// Drives a Plot against a RecordingView that keeps what it is told to draw, then compares the
// recorded calls with the curves held in the slots. Tests write a slot through the reference from
// Curve(), ask for a draw, and read the result from the view or from the total's slot. Order
// matters: a draw shows the slots as they were at that moment, so writes come before it. The last
// tests leave the Plot aside and check the band record conversion and the channel colour list by
// themselves.
constexpr int kInputs = 3;  // HT5522: InA..InC, Out1..Out6

struct PlotTest : ::testing::Test {
  RecordingView view;
  // The view must stay declared above the plot: members are built in order and destroyed in
  // reverse, so the pointer handed over here is good for the plot's whole life.
  Plot plot{&view, ChannelColours(kInputs)};
};

}  // namespace

TEST_F(PlotTest, NewPlotHoldsFlatCurvesAndAFlatTotal) {
  // Every slot as a gainless high shelf set through SetFilterCurve: the same
  // design, marked evaluated, with its (flat) response.
  FilterCurve flat;
  SetFilterCurve(flat, 0, 1000, 0.4, FilterKind::HighShelf);
  for (int s = 0; s < Plot::kCount; ++s) {
    const FilterCurve& c = plot.Curve(s);
    EXPECT_FALSE(c.phaseView);
    EXPECT_TRUE(std::all_of(c.response.begin(), c.response.end(), [](double v) { return v == 0; })) << s;
    EXPECT_EQ(c.Description(), flat.Description()) << s;
    EXPECT_EQ(c.evaluatedFor, flat.evaluatedFor) << s;
    EXPECT_EQ(c.response, flat.response) << s;
  }
  EXPECT_FALSE(plot.GetViewMode());
  // Channels count inputs first: with 3 inputs, 0 to 2 are InA to InC and 3 is Out1, so 4 is Out2.
  plot.DrawTotalCurve(4);  // Out2
  ASSERT_EQ(view.drawn.size(), 1u);
  const auto& d = view.drawn[0];
  EXPECT_EQ(d.id, Plot::kTotalSlot);
  EXPECT_EQ(d.y.size(), 4096u);
  EXPECT_EQ(d.colour, 0x00FF00u);  // Out2's colour
  EXPECT_EQ(d.style, 0);
  EXPECT_TRUE(std::all_of(d.y.begin(), d.y.end(), [](double v) { return v == 0; }));
  EXPECT_THROW(plot.Curve(27), std::out_of_range);
}

// A slot holds points of its own only once something writes it; reading,
// drawing and summing leave the others without, and they read as flat.
TEST_F(PlotTest, ASlotGetsItsOwnCurveOnlyWhenAskedForToWrite) {
  // The const reference picks the reading overload of Curve(). Calling it on the plot itself would
  // give the slot a curve of its own and spoil the HasOwnCurve checks.
  const Plot& reader = plot;
  FilterCurve flat;
  SetFilterCurve(flat, 0, 1000, 0.4, FilterKind::HighShelf);
  for (int s = 0; s < Plot::kCount; ++s) {
    EXPECT_FALSE(plot.HasOwnCurve(s)) << s;
    EXPECT_EQ(reader.Curve(s).Description(), flat.Description()) << s;
    EXPECT_EQ(reader.Curve(s).response, flat.response) << s;
  }
  // Of these four calls only the total's has a slot to write, its own; the other three read slots
  // 5, 3 and 2 as flat.
  plot.DrawTotalCurve(0);
  plot.DrawCurve(5, 0xFF);
  plot.DrawEqPoint(3, 0, Plot::kShapeBand);
  plot.ShowBandParam(0, 2, 0, 1, true);
  EXPECT_TRUE(plot.HasOwnCurve(Plot::kTotalSlot));
  for (int s = 0; s < Plot::kCount; ++s) {
    if (s != Plot::kTotalSlot) {
      EXPECT_FALSE(plot.HasOwnCurve(s)) << s;
    }
  }

  // A slot made in the phase view starts as the flat curve of that view.
  plot.SetPhaseView(true);
  EXPECT_TRUE(reader.Curve(7).phaseView);
  // This reference is used again after the view is switched back, so a switch has to change the
  // curve in place and not replace it.
  FilterCurve& seven = plot.Curve(7);
  EXPECT_TRUE(plot.HasOwnCurve(7));
  EXPECT_TRUE(seven.phaseView);
  SetFilterCurve(seven, 6, 1000, 1, FilterKind::Peak);
  plot.DrawTotalCurve(0);
  const auto& total = view.drawn.back().y;
  EXPECT_TRUE(std::any_of(total.begin(), total.end(), [](double v) { return v != 0; }));
  plot.SetPhaseView(false);
  EXPECT_FALSE(seven.phaseView);
  // Slot 8 was never written, so the flat curve it reads as has to follow the view as well.
  EXPECT_FALSE(reader.Curve(8).phaseView);

  // Out of range, HasOwnCurve answers false where Curve throws.
  EXPECT_FALSE(plot.HasOwnCurve(Plot::kCount));
  EXPECT_THROW(reader.Curve(Plot::kCount), std::out_of_range);
  EXPECT_THROW(reader.Curve(-1), std::out_of_range);
}

TEST_F(PlotTest, MagnitudeTotalAddsBandsAndFiltersWithoutWrap) {
  SetFilterCurve(plot.Curve(0), 12, 1000, 1, FilterKind::Peak);
  SetFilterCurve(plot.Curve(3), 12, 1000, 1, FilterKind::Peak);
  SetFilterCurve(plot.Curve(Plot::kHighPassSlot), 0, 100, 0.71, FilterKind::HighPass2);
  // Were this slot summed, the 30 dB peak at the same frequency would lift the maximum from 24 to
  // about 54.
  SetFilterCurve(plot.Curve(Plot::kFirstSectionSlot), 30, 1000, 1, FilterKind::Peak);  // not summed
  plot.DrawTotalCurve(0);
  const Response& t = plot.Curve(Plot::kTotalSlot).response;
  for (int i = 0; i < kGridPoints; i += 5)
    ASSERT_DOUBLE_EQ(t[i], plot.Curve(0).response[i] + plot.Curve(3).response[i] +
                               plot.Curve(Plot::kHighPassSlot).response[i])
        << i;
  // Two 12 dB peaks give 24. The high pass at 100 Hz takes well under 0.01 dB at 1 kHz, which the
  // tolerance covers.
  EXPECT_NEAR(*std::max_element(t.begin(), t.end()), 24, 0.01);
  EXPECT_EQ(view.drawn.back().colour, 0x800080u);  // InA
  EXPECT_EQ(view.drawn.back().y, std::vector<double>(t.begin(), t.end()));
}

TEST(PlotPhase, TotalsAreWrappedUntilWithinTheAxis) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {
      {20, -16}, {-40, -4}, {60, -12}, {18, 18},   {-18, -18}, {54, 18},  {-54, -18},
      {17.5, 17.5}, {0, 0}, {100, -8}, {-100, 8}, {1e6 + 2, -6}, {36, 0},
  };
  // Whole turns of 36 are taken off or added only until the value is within -18 to 18, and both
  // ends stay as they are. So 54 gives 18, where std::remainder would give -18, and 100 gives 100
  // - 108 = -8.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Plot::WrapPhase(c.in), c.out) << c.in;
  EXPECT_EQ(Plot::WrapPhase(std::numeric_limits<double>::quiet_NaN()), 0);
  // No number of turns brings infinity into range, so it has to be caught beforehand; it gives 0,
  // as NaN does.
  EXPECT_EQ(Plot::WrapPhase(std::numeric_limits<double>::infinity()), 0);
  for (double t = -500; t < 500; t += 0.37) {
    const double w = Plot::WrapPhase(t);
    ASSERT_LE(w, 18) << t;
    ASSERT_GE(w, -18) << t;
    // Being in range is not enough: the result must also differ from the input by a multiple of
    // 36, give or take rounding.
    ASSERT_NEAR(std::remainder(w - t, 36), 0, 1e-9) << t;
  }
}

TEST_F(PlotTest, PhaseTotalIsWrappedAndMagnitudeTotalIsNot) {
  plot.Curve(0).response.fill(14);
  plot.Curve(1).response.fill(6);
  plot.Curve(11).response.fill(40);
  plot.DrawTotalCurve(0);
  // 14 + 6 + 40, left beyond 18 because this is the magnitude view.
  EXPECT_EQ(plot.Curve(Plot::kTotalSlot).response[100], 60);
  plot.SetPhaseView(true);
  // Switching the view recomputes nothing: the band curves keep their values.
  EXPECT_EQ(plot.Curve(0).response[100], 14);
  for (int s = 0; s < Plot::kCount; ++s) EXPECT_TRUE(plot.Curve(s).phaseView) << s;
  EXPECT_TRUE(plot.GetViewMode());
  plot.DrawTotalCurve(0);
  // The same 60, less two turns of 36.
  EXPECT_EQ(plot.Curve(Plot::kTotalSlot).response[100], -12);
}

// The total is formed again whenever a slot was handed out for a change, a
// view switched or the total written by other means, and only drawn again
// otherwise: a load draws it several times over.
TEST_F(PlotTest, TheTotalFollowsEveryChangeAndIsDrawnEachTime) {
  // Reads go through a const reference because the other overload counts as handing the slot out
  // for a change, which would force a new sum and hide a stale one.
  const Plot& reader = plot;
  const auto lastDrawn = [this] { return view.drawn.back().y.at(100); };
  plot.Curve(0).response.fill(4);
  plot.DrawTotalCurve(0);
  plot.DrawTotalCurve(0);
  ASSERT_EQ(view.drawn.size(), 2u);
  EXPECT_EQ(view.drawn[0].y, view.drawn[1].y);
  EXPECT_EQ(lastDrawn(), 4);

  plot.Curve(Plot::kLowPassSlot).response.fill(3);  // a slot changed
  plot.DrawTotalCurve(0);
  EXPECT_EQ(lastDrawn(), 7);
  EXPECT_EQ(reader.Curve(Plot::kTotalSlot).response[100], 7);

  // A total given by other means and drawn as such, then the slots' own sum.
  plot.Curve(Plot::kTotalSlot).response.fill(50);
  // Draws what the total's slot holds without summing, so the 50 survives; DrawTotalCurve below
  // replaces it with 4 + 3.
  plot.DrawSummedTotal(0);
  EXPECT_EQ(lastDrawn(), 50);
  plot.DrawTotalCurve(0);
  EXPECT_EQ(lastDrawn(), 7);

  // A curve outside the sum changes nothing in it.
  plot.Curve(Plot::kFirstSectionSlot).response.fill(30);
  plot.DrawTotalCurve(0);
  EXPECT_EQ(lastDrawn(), 7);

  plot.Curve(0).response.fill(14);
  plot.Curve(Plot::kLowPassSlot).response.fill(40);
  plot.SetPhaseView(true);  // the same slots, summed and wrapped
  plot.DrawTotalCurve(0);
  // 14 + 40 = 54, less one turn of 36.
  EXPECT_EQ(lastDrawn(), 18);
  plot.DrawTotalCurve(0);
  EXPECT_EQ(lastDrawn(), 18);
  plot.SetPhaseView(false);
  plot.DrawTotalCurve(0);
  // Unwrapped again, which shows that the switch back also discards the wrapped sum.
  EXPECT_EQ(lastDrawn(), 54);
}

TEST_F(PlotTest, EqPointSitsAtItsCurveFrequencyAndCarriesItsValues) {
  SetFilterCurve(plot.Curve(2), 4.5, 1000, 2.5, FilterKind::LowShelf);
  plot.DrawEqPoint(2, 4.5f, Plot::kShapeBand);
  ASSERT_EQ(view.calls, (std::vector<std::string>{"DrawBlock", "SetBlockParameter"}));
  const auto& b = view.blocks[0];
  // A position on the plot's frequency grid, not hertz; the frequency itself travels in
  // SetBlockParameter.
  EXPECT_NEAR(b.x, 2624.9, 0.05);
  EXPECT_EQ(b.y, 4.5);
  EXPECT_EQ(b.colour, MarkerColour(2));
  EXPECT_EQ(b.n, 2);
  EXPECT_FALSE(b.hidden);
  EXPECT_EQ(b.shape, 1);
  const auto& p = view.parameters[0];
  EXPECT_EQ(p.n, 2);
  EXPECT_EQ(p.frequency, 1000);
  EXPECT_EQ(p.gain, 4.5);
  EXPECT_EQ(p.q, 2.5);
  EXPECT_EQ(p.kind, 2);

  view.Clear();
  // Slots that do not exist are skipped without an exception, unlike in Curve().
  plot.DrawEqPoint(-1, 0, 1);
  plot.DrawEqPoint(27, 0, 1);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(PlotTest, BandParamShowsTextAndFillOfTheBandCurve) {
  // Band 0 differs from band 5 in every value, so the -1 case below cannot pass by showing the
  // wrong band.
  SetFilterCurve(plot.Curve(0), -3, 250, 1.4, FilterKind::Peak);
  SetFilterCurve(plot.Curve(5), 6, 4000, 0.71, FilterKind::HighShelf);
  plot.ShowBandParam(2, 5, 6, 0.71f, true);
  ASSERT_EQ(view.calls, (std::vector<std::string>{"DrawParam", "DrawCurveFill", "SetCurveDisplay"}));
  const auto& p = view.params[0];
  EXPECT_EQ(p.type, 2);
  EXPECT_EQ(p.gain, 6);
  EXPECT_NEAR(p.x, GridPosition(4000), 1e-9);
  // The frequency is not among the arguments of ShowBandParam, so it must come from the band's own
  // curve.
  EXPECT_EQ(p.frequency, 4000.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(p.q), 0.71f);
  EXPECT_EQ(p.colour, 0x00FFFFu);
  EXPECT_EQ(view.fills[0], std::vector<double>(plot.Curve(5).response.begin(), plot.Curve(5).response.end()));
  EXPECT_EQ(view.fillTypes[0], 2);
  EXPECT_TRUE(view.displays[0]);

  // Band -1 stands for band 0.
  view.Clear();
  plot.ShowBandParam(0, -1, -3, 1.4f, true);
  ASSERT_EQ(view.params.size(), 1u);
  EXPECT_EQ(view.params[0].frequency, 250.0f);
  EXPECT_EQ(view.fills[0], std::vector<double>(plot.Curve(0).response.begin(), plot.Curve(0).response.end()));

  // Hiding, and bands outside 0..11, only turn the display off.
  for (auto [band, show] : {std::pair{3, false}, {12, true}, {-2, true}, {1000, true}}) {
    view.Clear();
    plot.ShowBandParam(1, band, 0, 0.4f, show);
    // The limit is the number of bands, not of slots: 12 is a valid slot, yet it is refused here.
    // Of the negative numbers only -1 is accepted.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"SetCurveDisplay"})) << band;
    EXPECT_FALSE(view.displays[0]);
  }
}

TEST_F(PlotTest, SingleCurvesAreDrawnAndRemovedUnderTheirSlotId) {
  SetFilterCurve(plot.Curve(19), 3, 500, 1, FilterKind::Peak);
  plot.DrawCurve(19, 0xFF00FF);
  // Removal is passed on even though slot 20 was never drawn.
  plot.RemoveCurve(20);
  plot.DrawCurve(27, 0xFF00FF);  // no such slot
  ASSERT_EQ(view.drawn.size(), 1u);
  EXPECT_EQ(view.drawn[0].id, 19);
  EXPECT_EQ(view.drawn[0].colour, 0xFF00FFu);
  EXPECT_EQ(view.drawn[0].y[2000], plot.Curve(19).response[2000]);
  EXPECT_EQ(view.removed, std::vector<int>{20});
}

TEST(PlotWithoutView, DrawsNothingAndDoesNotFail) {
  Plot plot(nullptr, ChannelColours(2));
  plot.DrawEqPoint(0, 0, 1);
  plot.DrawTotalCurve(0);
  plot.ShowBandParam(0, 0, 0, 1, true);
  // With no view the slots still work, and the total can be read.
  EXPECT_EQ(plot.Curve(Plot::kTotalSlot).response[10], 0);
}

TEST(BandCurve, DrawsTheBandAndHoldsOutsideCodesToTheirRanges) {
  FilterCurve c, expected;
  SetBandCurve(c, EqBandRecord{180, 170, 16, 0}, false);  // +6 dB, 1 kHz, Q 1, Peak
  SetFilterCurve(expected, 6, 1000, 1.0, FilterKind::Peak);
  EXPECT_EQ(c.kind, FilterKind::Peak);
  EXPECT_NEAR(c.gain, 6, 1e-12);
  EXPECT_NEAR(c.frequency, 1000, 1e-9);
  for (int i = 0; i < kGridPoints; i += 9) ASSERT_NEAR(c.response[i], expected.response[i], 1e-9) << i;

  // Bypassed: flat, at the band's frequency and Q.
  SetBandCurve(c, EqBandRecord{180, 100, 35, 2}, true);
  EXPECT_EQ(c.kind, FilterKind::Flat);
  // Bypass forces the gain to 0 whatever the record's gain code says, while frequency and Q are
  // kept.
  EXPECT_EQ(c.gain, 0);
  EXPECT_NEAR(c.q, 3.0, 1e-12);
  EXPECT_TRUE(std::all_of(c.response.begin(), c.response.end(), [](double v) { return v == 0; }));

  // Codes beyond their tables: Q index 200, frequency index 999, gain code 5000, type 9.
  SetBandCurve(c, EqBandRecord{5000, 999, 200, 4}, false);
  // An index beyond its table takes the value at the table's end, so a damaged record still gives
  // a drawable curve.
  EXPECT_EQ(c.q, 128);
  EXPECT_NEAR(c.frequency, 20158.7, 0.1);
  EXPECT_NEAR(c.gain, 12, 1e-12);
  // The gain code is the one that gave +6 dB above; an unknown type draws flat all the same.
  SetBandCurve(c, EqBandRecord{180, 170, 16, 9}, false);
  EXPECT_EQ(c.kind, FilterKind::Flat);
  EXPECT_TRUE(std::all_of(c.response.begin(), c.response.end(), [](double v) { return v == 0; }));
}

TEST(ChannelColours, InputsThenOutputsWithTheInputCountHeldToItsRange) {
  // With two inputs, index 2 is the first output.
  EXPECT_EQ(RgbOf(ChannelColours(2)[2]), (Rgb{255, 0, 0})) << "Out1 is red";
  const struct {
    int nIn;
    std::size_t size;
  } cases[] = {{-3, 8}, {0, 8}, {2, 10}, {4, 12}, {9, 12}};
  // Eight output colours follow 0 to 4 inputs: -3 counts as 0 and gives 8, 9 counts as 4 and gives
  // 12. The last entry stays the last output's colour, so holding the count never cuts into the
  // outputs.
  for (const auto& c : cases) {
    const std::vector<TColor> colours = ChannelColours(c.nIn);
    ASSERT_EQ(colours.size(), c.size) << c.nIn;
    EXPECT_EQ(colours.back(), kOutputColours.back()) << c.nIn;
  }
}
