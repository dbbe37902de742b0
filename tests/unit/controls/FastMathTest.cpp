// The evaluation's own log10 and atan against the library's, over the whole
// range a response can reach, and the fast evaluation against the scalar one
// it replaced, for every kind the editor draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "ScalarEvaluation.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/Evaluation.h"
#include "controls/curves/FastMath.h"
#include "controls/curves/ResponseGrid.h"

using namespace curves;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Both are a few units in the 13th or 14th digit off the library, a
// millionth of what a level of 0.001 dB or a phase of 0.01 degree needs.
TEST(FastMath, Log10IsCloseToTheLibraryOverTheNormalRange) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-708, 709), nearOne(-1e-3, 1e-3);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::exp(exponent(rng));
    ASSERT_NEAR(fast::Log10(x), std::log10(x), 3e-14 * std::max(1.0, std::fabs(std::log10(x)))) << x;
    const double y = 1 + nearOne(rng);
    ASSERT_NEAR(fast::Log10(y), std::log10(y), 1e-17 + 1e-13 * std::fabs(std::log10(y))) << y;
  }
  EXPECT_EQ(fast::Log10(1.0), 0.0);
  const double m = std::numeric_limits<double>::max();
  for (double x : {std::numeric_limits<double>::min(), m, 0.7071067811865475, 0.7071067811865476, 1.4142135623730951,
                   2.0, 0.5, 10.0, 1e-100, 1e100})
    EXPECT_NEAR(fast::Log10(x), std::log10(x), 3e-14 * std::max(1.0, std::fabs(std::log10(x)))) << x;
}

// A power ratio num / den to dB as the evaluation takes it: held within the
// limit, no level for a ratio that is not a number.
TEST(FastMath, LevelOfEveryRatioTwoSumsOfSquaresCanMake) {
  struct Case {
    double num, den, db;
  } const cases[] = {
      {1.0, 1.0, 0.0},          {10.0, 1.0, 10.0},        {1.0, 2.0, -3.0102999566398120},
      {3e-9, 3e-9, 0.0},        {2.5e-300, 2.5e-10, -1000.0},
      {0.0, 1.0, -1000.0},      {5e-320, 1.0, -1000.0},   {1.0, 0.0, 1000.0},
      {kInf, 1.0, 1000.0},      {1e300, 1e-10, 1000.0},   {0.0, 0.0, 0.0},
      {kInf, kInf, 0.0},        {kNaN, 1.0, 0.0},         {1.0, kNaN, 0.0},
      {1e-99, 1.0, -990.0},     {1.0, 1e-99, 990.0},      {7e-200, 7e-100, -1000.0},
      {1.7e-300, 1.7e-250, -500.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(fast::LevelDb(c.num, c.den, 1000.0), c.db, 1e-10) << c.num << " / " << c.den;
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> exponent(-600, 600);
  for (int i = 0; i < 100000; ++i) {
    const double n = std::exp(exponent(rng)), d = std::exp(exponent(rng));
    const double expected = std::clamp(10 * (std::log10(n) - std::log10(d)), -1000.0, 1000.0);
    ASSERT_NEAR(fast::LevelDb(n, d, 1000.0), expected, 1e-12 * std::max(1.0, std::fabs(expected))) << n << " / " << d;
  }
}

TEST(FastMath, AtanOfRatioIsCloseToTheLibrary) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> sign(-1, 1), exponent(-30, 30);
  for (int i = 0; i < 200000; ++i) {
    const double y = sign(rng) * std::exp(exponent(rng));
    const double x = sign(rng) * std::exp(exponent(rng));
    ASSERT_NEAR(fast::AtanOfRatio(y, x), std::atan(y / x), 3e-13) << y << " / " << x;
  }
  // The reduction's edges, the quarter turns, and what has no phase.
  for (double t : {0.0, 0.66, 2.414213562373095, 1.0, -1.0, -0.66, 1e-300, 1e300})
    EXPECT_NEAR(fast::AtanOfRatio(t, 1.0), std::atan(t), 3e-13) << t;
  EXPECT_DOUBLE_EQ(fast::AtanOfRatio(1.0, 0.0), kPi / 2);
  EXPECT_DOUBLE_EQ(fast::AtanOfRatio(-1.0, 0.0), -kPi / 2);
  EXPECT_DOUBLE_EQ(fast::AtanOfRatio(1.0, -0.0), -kPi / 2);
  EXPECT_DOUBLE_EQ(fast::AtanOfRatio(3.0, kInf), 0.0);
  for (auto [y, x] : {std::pair{0.0, 0.0}, {kInf, kInf}, {kNaN, 1.0}, {1.0, kNaN}})
    EXPECT_TRUE(std::isnan(fast::AtanOfRatio(y, x))) << y << " / " << x;
}

// ---- the fast evaluation against the scalar one ----------------------------

namespace {

// Runs the check once with every build of the loops this processor can run.
template <typename Check>
void ForEveryBuild(Check check) {
  const EvaluationBuild chosen = CurrentEvaluationBuild();
  for (EvaluationBuild b : {EvaluationBuild::Narrow, EvaluationBuild::Wide, EvaluationBuild::Widest}) {
    if (!UseEvaluationBuild(b)) continue;
    SCOPED_TRACE(static_cast<int>(b));
    check();
  }
  UseEvaluationBuild(chosen);
}

struct Deviation {
  double db = 0, phase = 0;  // phase in plot units (10 degrees)
};

Deviation Compare(FilterCurve c) {
  Deviation d;
  for (bool phase : {false, true}) {
    FilterCurve fast = c, slow = c;
    fast.phaseView = slow.phaseView = phase;
    fast.evaluatedFor.reset();
    CalcCurve(fast);
    scalar_eval::CalcCurve(slow);
    double& worst = phase ? d.phase : d.db;
    for (int i = 0; i < kGridPoints; ++i) worst = std::max(worst, std::fabs(fast.response[i] - slow.response[i]));
  }
  return d;
}

}  // namespace

TEST(FastEvaluation, EveryKindMatchesTheScalarEvaluationInEveryBuild) {
  ForEveryBuild([] {
    const double gains[] = {-12, -3.5, -0.1, 0, 0.1, 6, 12};
    const double freqs[] = {19.6863, 50, 180, 1000, 5000, 12000, 20158.74};
    const double qs[] = {0.4, 0.71, 3.0, 20.0, 128.0};
    Deviation worst;
    for (int code = 1; code <= 17; ++code) {
      const auto kind = static_cast<FilterKind>(code);
      for (double g : gains)
        for (double f : freqs)
          for (double q : qs) {
            FilterCurve c;
            c.kind = kind, c.gain = g, c.frequency = f, c.q = q, c.c1 = 0.7654f, c.c2 = 0.389f;
            const Deviation d = Compare(c);
            worst.db = std::max(worst.db, d.db);
            worst.phase = std::max(worst.phase, d.phase);
          }
    }
    // Far inside 0.001 dB and 0.01 degree (0.001 units): both are
    // double-precision evaluations; they differ by rounding where a section's
    // sums nearly cancel (deep in a stop band).
    EXPECT_LT(worst.db, 1e-5);
    EXPECT_LT(worst.phase, 1e-5);
  });
}

TEST(FastEvaluation, EverySlopeMatchesTheScalarCompositionInEveryBuild) {
  ForEveryBuild([] {
    for (bool phase : {false, true}) {
      for (int code = 0; code <= 20; ++code) {
        for (bool highPass : {true, false}) {
          Plot fast(nullptr, {}), slow(nullptr, {});
          fast.SetPhaseView(phase);
          slow.SetPhaseView(phase);
          const double f = highPass ? 63.0 : 11000.0;
          ComposeCrossoverCurve(fast, highPass, code, f);
          scalar_eval::ComposeCrossoverCurve(slow, highPass, code, f);
          const int d = highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot;
          double worst = 0;
          for (int i = 0; i < kGridPoints; ++i)
            worst = std::max(worst, std::fabs(fast.Curve(d).response[i] - slow.Curve(d).response[i]));
          EXPECT_LT(worst, 1e-5) << "slope " << code << (highPass ? " high-pass" : " low-pass")
                                 << (phase ? " phase" : " magnitude");
        }
      }
    }
  });
}

// The channel total and its wrap into +-18 are the same in every build, and
// the same as the scalar sum and wrap point by point.
TEST(FastEvaluation, TotalsAreTheSameInEveryBuild) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> value(-40, 40);
  Plot plot(nullptr, {});
  for (int slot = 0; slot < Plot::kTotalSlot; ++slot)
    for (double& v : plot.Curve(slot).response) v = value(rng);
  plot.Curve(3).response[7] = 18 - 36;  // a sum on a limit after a whole turn
  plot.SetPhaseView(true);
  Response expected;
  for (int i = 0; i < kGridPoints; ++i) {
    double t = 0;
    for (int slot = 0; slot < Plot::kTotalSlot; ++slot) t += plot.Curve(slot).response[i];
    expected[i] = Plot::WrapPhase(t);
  }
  ForEveryBuild([&] {
    plot.DrawTotalCurve(0);
    for (int i = 0; i < kGridPoints; ++i) ASSERT_NEAR(plot.Curve(Plot::kTotalSlot).response[i], expected[i], 1e-12) << i;
  });
}

// A setter given the description the response holds keeps it; anything that
// wrote the response by other means is evaluated again.
TEST(FastEvaluation, AResponseIsKeptOnlyForTheDescriptionItWasEvaluatedFor) {
  FilterCurve c;
  SetFilterCurve(c, 6, 1000, 1, FilterKind::Peak);
  const Response peak = c.response;
  c.response.fill(7);  // stale: a copy over it would leave it so
  c.evaluatedFor.reset();
  SetFilterCurve(c, 6, 1000, 1, FilterKind::Peak);
  EXPECT_EQ(c.response, peak);

  c.response[100] = 7;  // same description, response left as it is
  SetFilterCurve(c, 6, 1000, 1, FilterKind::Peak);
  EXPECT_EQ(c.response[100], 7);
  c.phaseView = true;  // the view is part of the description
  SetFilterCurve(c, 6, 1000, 1, FilterKind::Peak);
  EXPECT_NE(c.response[100], 7);

  // "LK -12" is two first-order sections: its sum carries the description of
  // "BW -6", whose single section is designed into the result slot itself.
  Plot plot(nullptr, {});
  ComposeCrossoverCurve(plot, true, 1, 100);
  const Response firstOrder = plot.Curve(Plot::kHighPassSlot).response;
  ComposeCrossoverCurve(plot, true, 5, 100);
  EXPECT_NE(plot.Curve(Plot::kHighPassSlot).response, firstOrder);
  ComposeCrossoverCurve(plot, true, 1, 100);
  EXPECT_EQ(plot.Curve(Plot::kHighPassSlot).response, firstOrder);
}
