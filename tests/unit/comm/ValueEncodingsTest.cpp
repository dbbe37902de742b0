#include <gtest/gtest.h>

#include <cmath>
#include <clocale>
#include <iomanip>
#include <limits>

#include "comm/model/ValueEncodings.h"

using namespace enc;

TEST(FreqToIndex, KnownPoints) {
  const std::pair<double, int> cases[] = {{1000, 170}, {20000, 300}, {12000, 278}, {20, 1}, {19.7, 0},
                                          {50.766, 41}, {20158.74, 300}, {19.6863, 0}};
  for (auto [hz, index] : cases) EXPECT_EQ(FreqToIndex(hz), index) << hz;
}

TEST(FreqToIndex, EveryGridFrequencyComesBackToItsIndex) {
  for (int i = 0; i <= kMaxFreqIndex; ++i) EXPECT_EQ(FreqToIndex(IndexToFreq(i)), i);
}

// Every index, inside the grid and beyond it, is 1 kHz times the step to the
// power of its distance from index 170, worked out in long double.
TEST(IndexToFreq, EveryIndexIsThePowerOfTheStepInsideAndBeyondTheGrid) {
  for (int i = -40; i <= kMaxFreqIndex + 40; ++i)
    ASSERT_EQ(IndexToFreq(i), static_cast<double>(1000.0L * powl(static_cast<long double>(kFreqStep), i - 170))) << i;
  EXPECT_EQ(IndexToFreq(170), 1000.0);
}

namespace {
// The frequency index worked out step by step, apart from the library: the
// kHz argument is the one value held as a double before t is rounded.
double ReferenceFreqT(double hz) {
  const double khz = static_cast<double>(static_cast<long double>(hz) * 0.001L);
  const long double lnKhz = logl(static_cast<long double>(khz));
  const long double lnStep = logl(static_cast<long double>(1.023373891996775));
  return static_cast<double>(lnKhz / lnStep + 170.0L);
}

int ReferenceFreqIndex(double hz) {
  double whole = 0;
  const double fraction = std::modf(ReferenceFreqT(hz), &whole);
  return static_cast<int>(fraction > 0.5 ? whole + 1 : whole);
}

// The double nearest to the frequency where t has the given value.
double HzOfT(long double t) { return static_cast<double>(1000.0L * powl(static_cast<long double>(kFreqStep), t - 170)); }

double StepUlps(double hz, int ulps) {
  for (; ulps > 0; --ulps) hz = std::nextafter(hz, std::numeric_limits<double>::infinity());
  for (; ulps < 0; ++ulps) hz = std::nextafter(hz, 0.0);
  return hz;
}
}  // namespace

// Near a half step rounding the logarithm instead of the argument turns the
// index by one; these two come out one off that way.
TEST(FreqToIndex, FrequenciesAHairFromAHalfStep) {
  EXPECT_EQ(FreqToIndex(19.915009801863253), 1);
  EXPECT_EQ(FreqToIndex(21.344379011787197), 3);
}

// The half step above every index 0..300, each ulp within a window on both
// sides, against the step-by-step evaluation.
TEST(FreqToIndex, SweepAroundEveryHalfStepFollowsTheRoundingRule) {
  constexpr int kWindow = 24;  // ulps each side; wider than t's rounding plateau at the top
  int exactHalves = 0;
  for (int index = 0; index <= kMaxFreqIndex; ++index) {
    const double centre = HzOfT(index + 0.5L);
    // The window straddles the half step: the index below, then the one above.
    ASSERT_EQ(ReferenceFreqIndex(StepUlps(centre, -kWindow)), index) << index;
    ASSERT_EQ(ReferenceFreqIndex(StepUlps(centre, kWindow)), index + 1) << index;
    for (int ulps = -kWindow; ulps <= kWindow; ++ulps) {
      const double hz = StepUlps(centre, ulps);
      const int expected = ReferenceFreqIndex(hz);
      EXPECT_EQ(FreqToIndex(hz), expected) << std::setprecision(17) << hz << " Hz, half step above " << index;
      if (ReferenceFreqT(hz) == index + 0.5) ++exactHalves;
    }
  }
  // Some t round to the half itself, so "an exact half rounds down" is exercised.
  EXPECT_GT(exactHalves, 0);
}

TEST(FreqToIndex, LowFrequenciesGiveZeroThenNegativeIndices) {
  EXPECT_EQ(FreqToIndex(19.5), 0);  // t between -1 and 0
  EXPECT_EQ(FreqToIndex(19.0), -1);
  EXPECT_EQ(FreqToIndex(1.0), -128);
  // Below 0 the fraction never exceeds 0.5, so index 0 reaches down to t = -1.
  const double edge = HzOfT(-1);
  EXPECT_EQ(FreqToIndex(StepUlps(edge, -8)), -1);
  EXPECT_EQ(FreqToIndex(StepUlps(edge, 8)), 0);
  for (int ulps = -8; ulps <= 8; ++ulps)
    EXPECT_EQ(FreqToIndex(StepUlps(edge, ulps)), ReferenceFreqIndex(StepUlps(edge, ulps))) << ulps;
  // The tiniest positive frequencies underflow in kHz yet still give a far negative index.
  for (double hz : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min()}) {
    const auto index = FreqToIndex(hz);
    ASSERT_TRUE(index.has_value()) << hz;
    EXPECT_LT(*index, -30000) << hz;
  }
}

TEST(FreqToIndex, RefusesZeroNegativeAndNonFinite) {
  for (double hz : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(FreqToIndex(hz).has_value()) << hz;
}

TEST(IndexToFreq, KnownPoints) {
  EXPECT_NEAR(IndexToFreq(0), 19.6863, 1e-4);
  EXPECT_NEAR(IndexToFreq(41), 50.766, 1e-3);
  EXPECT_NEAR(IndexToFreq(300), 20158.74, 1e-2);
  EXPECT_DOUBLE_EQ(IndexToFreq(170), 1000.0);
}

TEST(GainToCode, KnownPoints) {
  const std::pair<double, int> cases[] = {{-3.05, 90}, {12.0, 240}, {0.06, 120}, {-0.04, 120}, {-12.0, 0}, {2.3, 143}};
  for (auto [db, code] : cases) EXPECT_EQ(GainToCode(db), code) << db;
  EXPECT_DOUBLE_EQ(static_cast<double>(CodeToGain(0)), -12.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(CodeToGain(240)), 12.0);
}

TEST(QToCode, KnownPoints) {
  const std::pair<double, int> cases[] = {{128, 100}, {64, 88}, {10, 56}, {4.0, 40}, {2.96, 35},
                                          {1.0, 16},  {0.71, 10}, {0.5, 4}, {0.4, 0}};
  for (auto [q, code] : cases) EXPECT_EQ(QToCode(q), code) << q;
}

TEST(QToCode, ExactWholeStepIsNotRoundedUp) {
  // c = ln(128 / Q) / ln(1.0596) is exactly 10 and 6 for these Q (found by search):
  // a text without a fraction is not rounded up.
  EXPECT_EQ(QToCode(71.744807290424518), 90);
  EXPECT_EQ(QToCode(90.43952483086133), 94);
}

TEST(QToCode, EveryTableQMapsToItsIndex) {
  for (int k = 0; k <= kMaxQIndex; ++k) EXPECT_EQ(QToCode(QTable[k]), k) << QTable[k];
}

TEST(QToCode, RefusesZeroAndBelow) {
  EXPECT_FALSE(QToCode(0).has_value());
  EXPECT_FALSE(QToCode(-1).has_value());
  EXPECT_FALSE(QToCode(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(DelayToSamples, Units) {
  EXPECT_EQ(DelayToSamples(10, 0), 960);
  EXPECT_EQ(DelayToSamples(1, 1), 279);
  EXPECT_EQ(DelayToSamples(1, 2), 85);
  EXPECT_EQ(DelayToSamples(10, 1), 2794);
  EXPECT_EQ(DelayToSamples(700, 0), 67200);  // the caller limits it
  EXPECT_EQ(DelayToSamples(5, 7), 0);
}

TEST(IsNumericText, AcceptsPlainDecimalsOnly) {
  for (const char* t : {"12.5", "0", "0.0", "5.", ".5", "680"}) EXPECT_TRUE(IsNumericText(t)) << t;
  for (const char* t : {"", ".", "1.2.3", "-3", "1,5", " 1", "1e3", "+1"}) EXPECT_FALSE(IsNumericText(t)) << t;
  EXPECT_EQ(ParseNumericText("12.5"), 12.5);
  EXPECT_FALSE(ParseNumericText("1.2.3").has_value());
}

TEST(Texts, FrequencyQAndGain) {
  EXPECT_EQ(FreqText(IndexToFreq(0)), "19.7Hz");
  EXPECT_EQ(FreqText(500), "500.0Hz");
  EXPECT_EQ(FreqText(1000), "1.00KHz");
  EXPECT_EQ(FreqText(IndexToFreq(300)), "20.16KHz");
  EXPECT_EQ(QText(0), "0.40");
  EXPECT_EQ(QText(10), "0.71");
  EXPECT_EQ(QText(56), "10.10");
  EXPECT_EQ(QText(100), "128.00");
  EXPECT_EQ(QText(250), "128.00");  // an index from outside is clamped
  const std::pair<int, const char*> gains[] = {{0, "0dB"}, {-35, "-3.5dB"}, {120, "12dB"}, {3, "0.3dB"}, {-5, "-0.5dB"}};
  for (auto [step, text] : gains) EXPECT_EQ(EqGainText(step), text);
}

TEST(Texts, ChannelGainPosition) {
  const std::pair<int, const char*> cases[] = {{0, "+0.0dB"},     {120, "+12.0dB"}, {-1, "-0.1dB"},
                                               {-200, "-20.0dB"}, {-201, "-20.5dB"}, {-280, "-60.0dB"}};
  for (auto [p, text] : cases) EXPECT_EQ(GainPositionText(p), text) << p;
}

TEST(Texts, DelayInEachUnit) {
  EXPECT_EQ(DelayText(96, 0), "1.000 ms");
  EXPECT_EQ(DelayText(65280, 0), "680.000 ms");
  EXPECT_EQ(DelayText(DelayToSamples(10, 1), 1), "9.997 m");
  EXPECT_EQ(DelayText(DelayToSamples(10, 2), 2), "9.990 ft");
  EXPECT_EQ(DelayText(0, 2), "0.000 ft");
}

TEST(Texts, CompressorRatioIsClamped) {
  EXPECT_EQ(CompRatioName(0), "1.0");
  EXPECT_EQ(CompRatioName(15), "Limit");
  EXPECT_EQ(CompRatioName(200), "Limit");
}

TEST(Texts, IndependentOfTheLocale) {
  // A desktop session may run with a decimal comma; the texts and parsing must not follow it.
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  if (!found) GTEST_SKIP() << "no other locale installed";
  EXPECT_EQ(FreqText(500), "500.0Hz");
  EXPECT_EQ(QText(10), "0.71");
  EXPECT_EQ(DelayText(96, 0), "1.000 ms");
  EXPECT_EQ(ParseNumericText("12.5"), 12.5);
  EXPECT_EQ(QToCode(64), 88);
  std::setlocale(LC_ALL, "C");
}

TEST(Texts, FormatFixedAndLeadingNumber) {
  EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
  EXPECT_EQ(FormatFixed(1.5, 1, 5), "  1.5");
  EXPECT_EQ(FormatFixed(-0.25, 1), "-0.2");  // round half to even on the binary value, as printf
  EXPECT_EQ(LeadingNumber("1,5"), 1.0);
  EXPECT_EQ(LeadingNumber("-3.5dB"), -3.5);
  EXPECT_EQ(LeadingNumber("+2"), 2.0);
  EXPECT_FALSE(LeadingNumber("dB").has_value());
  EXPECT_FALSE(LeadingNumber("").has_value());
}
