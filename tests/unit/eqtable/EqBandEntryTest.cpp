/*
 * Checks the conversions between what is typed or stored for an equaliser band and the steps of
 * the frequency, Q and gain tables. Typed text is either refused or turned into a table position,
 * stored values are brought to a step, and a step is turned back into a value or a text. The last
 * tests close the loop: a shown text must read back to its step, and a table value must encode to
 * the matching code. Frequency is counted in two ways: the index starts at 0 and the step is the
 * index minus 170, so 1000 Hz is index 170 and step 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "comm/model/ValueEncodings.h"
#include "controls/curves/EqBandEntry.h"

using namespace eqentry;

namespace {
// Refusal needs a result of its own because 0 is a valid position: "0.0" gives frequency index 0,
// while "0" is refused.
constexpr std::optional<int> kRefused = std::nullopt;
// NaN compares false with every number, so a range check made of comparisons can let it through to
// an integer conversion that is undefined for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(TypedFreq, SuffixesAndNumbersGiveTheNearestIndex) {
  // The grid has 30 steps an octave, so "1.5k" lies 30 × log2(1.5) = 17.55 steps above 1000 Hz,
  // which rounds to 18 and gives index 188. Numbers outside the grid take its nearer end, as "5"
  // and "100k" do. A comma ends the number but leaves the unit in force, so "1,5k" reads as 1k.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1k", 170},       {"1K", 170},     {"1kHz", 170},   {"1KHZ", 170},   {"1000", 170},   {"1000Hz", 170},
      {"1000HZ", 170},   {"1000hZ", 170}, {"1000hz", 170}, {"1.5kHz", 188}, {"1.5k", 188},   {"2.5k", 210},
      {".5k", 140},      {"440", 134},    {"63", 50},      {"20000", 300},  {"20kHz", 300},  {"100k", 300},
      {"5", 0},          {"12.5", 0},     {"0.0", 0},      {"00", 0},       {"1,5k", 170},   {",5", 0},
      {"0", kRefused},   {".", kRefused}, {"", kRefused},  {"1.2.3", kRefused}, {"-100", kRefused},
      {"1hz0", kRefused},  // the last two characters go, leaving "1h"
      {"1 k", kRefused}, {"1e3", kRefused}, {"1k5", kRefused}, {"1kk", kRefused}, {"Hz", kRefused},
      {"k", kRefused},   {"5?", kRefused}};
  for (auto [text, index] : cases) EXPECT_EQ(TypedFreqIndex(text), index) << text;
}

TEST(TypedQ, ClampsToTheTableAndRoundsToTheNearestStep) {
  // Q text takes no unit, so "2q" is refused. "10" gives step 56, whose value is 10.10, and a
  // number past either end takes the end step. As with frequency, a lone "0" is refused but "0.0"
  // is clamped to step 0.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"3", 35},       {"2.96", 35},   {"0.71", 10},     {"1", 16},     {"1,5", 16},   {"4.5", 42},
      {"10", 56},      {"64", 88},     {"128", 100},     {"127", 100},  {"200", 100},  {"9999999", 100},
      {"0.41", 1},     {"0.4", 0},     {"0.3", 0},       {"0.0", 0},    {"00", 0},     {",", 0},
      {"0", kRefused}, {".", kRefused}, {"", kRefused},  {"1:4", kRefused}, {"-1", kRefused},
      {"1.2.3", kRefused}, {"2q", kRefused}, {"3 ", kRefused}};
  for (auto [text, step] : cases) EXPECT_EQ(TypedQStep(text), step) << text;
}

TEST(TypedGain, KeepsOneDecimalWithinTwelveDb) {
  // Steps are tenths of a dB and further decimals are cut toward zero: "-3.57dB" gives -35 and
  // "-0.05" gives 0. Unlike the other two boxes, a lone "0" is accepted here, since 0 dB lies
  // inside the range.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},          {"-3dB", -30},     {"-3.57dB", -35},  {"2.3", 23},       {"-0.3", -3},
      {"-0.05", 0},      {"0.99", 9},       {"-.5", -5},       {"6DB", 60},       {"6Db", 60},
      {"6dB", 60},       {"6db", 60},       {"4.0dB", 40},     {"13", 120},       {"12.04", 120},
      {"-12.5", -120},   {"-99", -120},     {"1-", 10},        {"1,5", 10},       {"-6.1", -61},
      {"5.", kRefused},  {"--1", kRefused}, {"-1-", kRefused}, {"-", kRefused},   {".", kRefused},
      {"", kRefused},    {"1.5.5", kRefused}, {"+3", kRefused}, {"3 dB", kRefused}, {"dB", kRefused}};
  for (auto [text, step] : cases) EXPECT_EQ(TypedGainStep(text), step) << text;
}

TEST(LeadingNumber, StopsWhereTheNumberEnds) {
  // Reading stops at the first character that cannot continue the number, and what was read so far
  // counts. Text with no digits before that point gives 0, not a refusal.
  const std::pair<const char*, double> cases[] = {{"1,5", 1},  {".5", 0.5}, {"1.", 1},     {"", 0},
                                                  {",5", 0},   {"12-3", 12}, {"-2", -2},   {"-,5", 0},
                                                  {"2.5", 2.5}, {"007", 7}};
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << text;
}

TEST(FreqToStepIndex, NearestIndexWithinRange) {
  // The flag says that the number is in kilohertz, so 1 with true and 1000 with false meet at
  // index 170.
  EXPECT_EQ(FreqToStepIndex(1, true), 170);
  EXPECT_EQ(FreqToStepIndex(1000, false), 170);
  EXPECT_EQ(FreqToStepIndex(1.5, true), 188);
  EXPECT_EQ(FreqToStepIndex(20000, false), 300);
  EXPECT_EQ(FreqToStepIndex(48000, false), 300);
  EXPECT_EQ(FreqToStepIndex(5, false), 0);
  EXPECT_EQ(FreqToStepIndex(0, false), 0);
  // Zero and negative numbers have no usable logarithm and must end at index 0, as NaN does;
  // infinity goes to the top index.
  EXPECT_EQ(FreqToStepIndex(-3, true), 0);
  EXPECT_EQ(FreqToStepIndex(kNaN, false), 0);
  EXPECT_EQ(FreqToStepIndex(kInf, false), 300);
}

TEST(FreqStepOf, GridFrequenciesComeBackToTheirStep) {
  // The owner passes grid frequencies, some rounded to single precision.
  for (int index = 0; index <= enc::kMaxFreqIndex; ++index) {
    // Rounding to single precision shifts a frequency by far less than half a step, which is about
    // 1.2 percent, so the nearest step stays the same.
    const double hz = enc::IndexToFreq(index);
    EXPECT_EQ(FreqStepOf(hz), index - 170) << index;
    EXPECT_EQ(FreqStepOf(static_cast<float>(hz)), index - 170) << index;
    EXPECT_EQ(FreqStepOf(FreqOfStep(index - 170)), index - 170) << index;
  }
}

TEST(FreqStepOf, OtherFrequenciesTakeTheNearestStepWithinTheRange) {
  // Steps are equal ratios, so half a step is a factor and not a number of hertz. An offset of
  // 0.52 step rounds to 1 and one of 0.48 rounds to 0.
  const double up = std::pow(enc::kFreqStep, 0.52);  // just over half a step
  const double down = std::pow(enc::kFreqStep, 0.48);
  EXPECT_EQ(FreqStepOf(1000 * up), 1);
  EXPECT_EQ(FreqStepOf(1000 * down), 0);
  EXPECT_EQ(FreqStepOf(1000 / up), -1);
  EXPECT_EQ(FreqStepOf(48000), kMaxFreqStep);
  EXPECT_EQ(FreqStepOf(kInf), kMaxFreqStep);
  for (double hz : {19.0, 0.0, -1.0, kNaN}) EXPECT_EQ(FreqStepOf(hz), kMinFreqStep) << hz;
}

TEST(GainStepOf, EveryGainCodeComesBackAndLargeGainsAreClamped) {
  // The owner passes (code - 120) × 0.1 dB.
  for (int code = 0; code <= enc::kMaxEqGainCode; ++code) {
    // Tenths such as 0.7 have no exact binary form, so a gain can arrive just below its step. The
    // conversion truncates, yet it must not lose a step here; 0.29999 is far enough below 0.3 to
    // give 2.
    const double db = static_cast<double>(enc::CodeToGain(code));
    EXPECT_EQ(GainStepOf(db), code - 120) << code;
    // A run of zeros in the text would mean that a binary rounding tail is being shown instead of
    // one decimal.
    EXPECT_EQ(GainStepText(GainStepOf(db)).find("000"), std::string::npos) << code;
  }
  EXPECT_EQ(GainStepOf(0.29999), 2);  // truncated, not rounded
  EXPECT_EQ(GainStepOf(-0.29999), -2);
  EXPECT_EQ(GainStepOf(13), kMaxGainStep);
  EXPECT_EQ(GainStepOf(-40), kMinGainStep);
  // For gain, NaN becomes 0 dB in the middle of the range, not the lowest step as it does for
  // frequency.
  EXPECT_EQ(GainStepOf(kNaN), 0);
}

TEST(QStepOf, TruncatesAndStaysInsideTheTable) {
  // The input is already a step number held as a double, not a Q value, so 35.9 becomes step 35.
  const std::pair<double, int> cases[] = {{35.9, 35}, {0, 0}, {-1, 0}, {100, 100}, {150, 100}, {kNaN, 0}, {kInf, 100}};
  for (auto [in, step] : cases) EXPECT_EQ(QStepOf(in), step) << in;
  EXPECT_DOUBLE_EQ(QOfStep(10), 0.71);
  EXPECT_DOUBLE_EQ(QOfStep(-5), 0.4);
  EXPECT_DOUBLE_EQ(QOfStep(500), 128.0);
}

TEST(StepTexts, FormsShownInTheBoxes) {
  // Below 1000 Hz the text has one decimal in Hz, from there on two decimals in KHz.
  const std::pair<int, const char*> freq[] = {{-170, "19.7Hz"}, {-30, "500.0Hz"}, {0, "1.00KHz"},
                                              {18, "1.52KHz"},  {130, "20.16KHz"}};
  for (auto [step, text] : freq) EXPECT_EQ(FreqStepText(step), text) << step;
  const std::pair<int, const char*> q[] = {{0, "0.40"}, {10, "0.71"}, {56, "10.10"}, {100, "128.00"}};
  for (auto [step, text] : q) EXPECT_EQ(QStepText(step), text) << step;
  const std::pair<int, const char*> gain[] = {{0, "0dB"}, {-35, "-3.5dB"}, {120, "12dB"}, {3, "0.3dB"}, {-5, "-0.5dB"}};
  for (auto [step, text] : gain) EXPECT_EQ(GainStepText(step), text) << step;
}

TEST(StepTexts, EveryShownTextReadsBackToItsStep) {
  // Leaving a box without typing commits its text again: it must not move the band.
  for (int step = kMinFreqStep; step <= kMaxFreqStep; ++step)
    EXPECT_EQ(TypedFreqIndex(FreqStepText(step)), step + 170) << FreqStepText(step);
  // Frequency and Q texts are rounded to their shown decimals, so reading them back relies on the
  // nearest step: "1.52KHz" is 18.12 steps above 1000 Hz and returns to 18.
  for (int step = 0; step <= kMaxQStep; ++step) EXPECT_EQ(TypedQStep(QStepText(step)), step) << QStepText(step);
  for (int step = kMinGainStep; step <= kMaxGainStep; ++step)
    EXPECT_EQ(TypedGainStep(GainStepText(step)), step) << GainStepText(step);
}

// The band change stores a band from the table's steps; the codes the value
// encodings give for the table's values are the same for every step, so
// either reading sends the same band.
TEST(BandCodes, EveryStepGivesTheCodeOfItsValue) {
  // A refused value becomes -1, which no expected index equals, so a refusal fails the comparison.
  for (int s = eqentry::kMinFreqStep; s <= eqentry::kMaxFreqStep; ++s)
    ASSERT_EQ(enc::FreqToIndex(eqentry::FreqOfStep(s)).value_or(-1), s - eqentry::kMinFreqStep) << s;
  for (int g = eqentry::kMinGainStep; g <= eqentry::kMaxGainStep; ++g)
    ASSERT_EQ(enc::GainToCode(eqentry::GainOfStep(g)), g + enc::kEqGainZero) << g;
  for (int q = 0; q <= eqentry::kMaxQStep; ++q) ASSERT_EQ(enc::QToCode(eqentry::QOfStep(q)).value_or(-1), q) << q;
}
