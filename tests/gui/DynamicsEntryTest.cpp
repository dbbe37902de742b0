// Typed values of the compressor's and the gate's boxes, kind by kind:
// (text, old position) -> (valid, new position, canonical text).

#include <gtest/gtest.h>

#include "comm/model/DynamicsRanges.h"
#include "mainwindow/editors/DynamicsEntry.h"

using typed::DynamicsKind;

namespace {

// Slider positions, not dB or milliseconds: RunCases passes both ends to EnterDynamicsValue, which
// works in positions. On the attack slider, for instance, position 49 reads 50ms.
struct Range {
  int min, max;
};
constexpr Range kCompThreshold{dyn::kCompThresholdMin, dyn::kCompThresholdMax};
// Shares DynamicsKind::Threshold with the compressor's range, so only these ends tell the two
// boxes apart: "+10" comes out at position 0 here, where the compressor's scale runs on to 40.
constexpr Range kGateThreshold{dyn::kGateThresholdMin, dyn::kGateThresholdMax};
constexpr Range kKnee{dyn::kKneeMin, dyn::kKneeMax};
constexpr Range kRatio{dyn::kRatioMin, dyn::kRatioMax};
constexpr Range kAttack{dyn::kAttackMin, dyn::kAttackMax};
constexpr Range kRelease{dyn::kReleaseMin, dyn::kReleaseMax};
constexpr Range kHold{dyn::kHoldMin, dyn::kHoldMax};

// One row per entry. A rejected row repeats the old position and gives that position's own text,
// so a bad entry is expected to put the box back as it was.
struct Case {
  const char* text;
  int old;
  bool valid;
  int position;
  const char* canonical;
};

// Runs each row through the same kind and range. The checks are EXPECTs, so a failing row doesn't
// stop the later ones.
void RunCases(DynamicsKind kind, Range r, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // Every row fails on the same source lines, so the trace names the text and the old position
    // to show which row it was.
    SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.old));
    const typed::DynamicsEntry e = typed::EnterDynamicsValue(kind, QString::fromLatin1(c.text), c.old, r.min, r.max);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.position, c.position);
    EXPECT_EQ(e.text, c.canonical);
    // Only rejected rows have a fixed answer for changed. For accepted ones it depends on the old
    // position, which the Knee test checks separately.
    if (!c.valid) {
      EXPECT_FALSE(e.changed);
    }
  }
}

}  // namespace

// Positions are half-dB steps, so a value is doubled and cut toward zero: "+5.7" gives 11.4, then
// 11, shown as +5.5dB. With a first decimal below 5 the fraction goes first, so "-12.34dB" becomes
// -12 and then -24.
TEST(DynamicsEntry, Threshold) {
  RunCases(DynamicsKind::Threshold, kCompThreshold,
      {
          {"-12.34dB", 0, true, -24, "-12.0dB"},   // first decimal below 5: the integer part
          {"+5.7", 0, true, 11, "+5.5dB"},         // above 5: one decimal kept, then truncated
          {"-12.55", 0, true, -25, "-12.5dB"},     // 5: the text kept whole
          {"-12.6", 0, true, -25, "-12.5dB"},      // truncated toward zero
          {"25", 0, true, 40, "+20.0dB"},          // the text's own limits
          {"-95", 0, true, -180, "-90.0dB"},
          {"99999999999999999999999999", 0, true, 40, "+20.0dB"},  // huge: clamped before conversion
          {"-0.3", 10, true, 0, "+0.0dB"},
          {" -12.5dB ", 0, true, -25, "-12.5dB"},  // blanks trimmed
          {"-12.5DB", 0, true, -25, "-12.5dB"},
          {"-12.5db", 0, true, -25, "-12.5dB"},
          {"-12.5Db", 0, true, -25, "-12.5dB"},
          {"+20.0dB", 40, true, 40, "+20.0dB"},     // unchanged
          {"12.", 10, false, 10, "+5.0dB"},         // nothing after the point
          {"--3", 10, false, 10, "+5.0dB"},         // two minus signs
          {"1.2.3", -1, false, -1, "-0.5dB"},
          {".", 10, false, 10, "+5.0dB"},
          {".3", 10, false, 10, "+5.0dB"},          // passes the characters, is no number
          {"5-3", 10, false, 10, "+5.0dB"},
          {"+-5", 10, false, 10, "+5.0dB"},
          {"-", 10, false, 10, "+5.0dB"},
          {"+", 10, false, 10, "+5.0dB"},
          {"", 10, false, 10, "+5.0dB"},
          {"1,5", 10, false, 10, "+5.0dB"},
          {"abc", 10, false, 10, "+5.0dB"},
          {"5dBx", 10, false, 10, "+5.0dB"},        // the suffix strip takes the last two characters
      });
}

TEST(DynamicsEntry, GateThresholdEndsAtTheSlidersTop) {
  RunCases(DynamicsKind::Threshold, kGateThreshold,
      {
          {"+10", -20, true, 0, "+0.0dB"},  // within the text's limits, beyond the slider's
          {"-95", 0, true, -180, "-90.0dB"},
          {"-45.5dB", 0, true, -91, "-45.5dB"},
          {"0", 0, true, 0, "+0.0dB"},
      });
  // "+10" at 0 dB is a change of the text, but the slider stays where it is.
  const typed::DynamicsEntry e = typed::EnterDynamicsValue(DynamicsKind::Threshold, "+10", 0, -180, 0);
  EXPECT_TRUE(e.valid);
  // 10 dB would be position 20, so the result has to be held to the maximum of 0 passed in.
  EXPECT_EQ(e.position, 0);
}

// One position per dB with the fraction dropped, so "7.9" gives 7. A negative number is accepted
// and raised to 0, while a malformed one such as "12." keeps the old position.
TEST(DynamicsEntry, Knee) {
  RunCases(DynamicsKind::Knee, kKnee,
      {
          {"7.9", 0, true, 7, "7dB"},
          {"-3", 5, true, 0, "0dB"},
          {"15", 0, true, 12, "12dB"},
          {"6", 3, true, 6, "6dB"},
          {"6dB", 6, true, 6, "6dB"},
          {"12.", 4, false, 4, "4dB"},
          {".3", 4, false, 4, "4dB"},
          {"1.2.3", 4, false, 4, "4dB"},
          {"x", 4, false, 4, "4dB"},
      });
  // The same text twice, differing only in the old position: 6 typed at 6 changes nothing, 6 typed
  // at 3 does.
  EXPECT_FALSE(typed::EnterDynamicsValue(DynamicsKind::Knee, "6", 6, 0, 12).changed);
  EXPECT_TRUE(typed::EnterDynamicsValue(DynamicsKind::Knee, "6", 3, 0, 12).changed);
}

// Positions index a list of ratios, and a value between two entries goes up to the next: 3.2 lands
// on 3.5 at position 8. Anything above 20 takes the last position, 15, shown as "Limit". That word
// itself can't be typed, even when the box already shows it.
TEST(DynamicsEntry, Ratio) {
  RunCases(DynamicsKind::Ratio, kRatio,
      {
          {"4", 0, true, 9, "1:4.0"},
          {"1:3.2", 0, true, 8, "1:3.5"},    // the first ratio not below it
          {"0.5", 5, true, 0, "1:1.0"},
          {"25", 0, true, 15, "Limit"},
          {"1:20", 0, true, 14, "1:20"},
          {"1:20.1", 0, true, 15, "Limit"},
          {"1:99999999999999999999999", 0, true, 15, "Limit"},
          {"1", 9, true, 0, "1:1.0"},
          {" 1:4 ", 0, true, 9, "1:4.0"},    // read from the trimmed text
          {"4dB", 0, true, 9, "1:4.0"},
          {"2:1", 3, false, 3, "1:1.5"},     // a ratio starts "1:"
          {"12:1", 3, false, 3, "1:1.5"},
          {"1:4dB", 3, false, 3, "1:1.5"},   // a ratio carries no unit
          {"1:", 3, false, 3, "1:1.5"},
          {":", 3, false, 3, "1:1.5"},
          {".", 3, false, 3, "1:1.5"},
          {"1:4.", 3, false, 3, "1:1.5"},
          {"1:4:2", 3, false, 3, "1:1.5"},
          {"1.5.5", 3, false, 3, "1:1.5"},
          {"Limit", 15, false, 15, "Limit"},
          {"-4", 3, false, 3, "1:1.5"},
          {"", 3, false, 3, "1:1.5"},
      });
}

// Position is milliseconds minus one, so "50" gives 49 and "0" is raised to 1ms at position 0.
// Unlike the knee, a minus sign is rejected here rather than clamped.
TEST(DynamicsEntry, Milliseconds) {
  RunCases(DynamicsKind::Milliseconds, kAttack,
      {
          {"0", 49, true, 0, "1ms"},
          {"2000", 49, true, 998, "999ms"},
          {"50", 0, true, 49, "50ms"},
          {" 50ms", 49, true, 49, "50ms"},   // the box's own padded text
          {"50 ms", 0, true, 49, "50ms"},
          {"50MS", 0, true, 49, "50ms"},
          {"2.5", 0, true, 1, "2ms"},
          {"99999999999999999999999999", 0, true, 998, "999ms"},
          {"1.2.3", 49, false, 49, "50ms"},
          {".", 49, false, 49, "50ms"},
          {"", 49, false, 49, "50ms"},
          {"-5", 49, false, 49, "50ms"},
          {"5-3", 49, false, 49, "50ms"},
          {"fast", 49, false, 49, "50ms"},
      });
  // Release starts at 10ms, so "5" is raised to position 9, and its top is 3000ms at position
  // 2999.
  RunCases(DynamicsKind::Milliseconds, kRelease,
      {{"5", 499, true, 9, "10ms"}, {"3000", 499, true, 2999, "3000ms"}, {"4000ms", 499, true, 2999, "3000ms"}});
  // Hold shares the 10ms floor with release but ends at 999ms, so "1500" stops at position 998.
  RunCases(DynamicsKind::Milliseconds, kHold, {{"5", 99, true, 9, "10ms"}, {"1500", 99, true, 998, "999ms"}});
}

TEST(DynamicsEntry, CanonicalTexts) {
  EXPECT_EQ(typed::ThresholdText(0), "+0.0dB");
  // The whole-dB part of -0.5 is zero, so the minus sign must not be taken from that part alone.
  EXPECT_EQ(typed::ThresholdText(-1), "-0.5dB");
  EXPECT_EQ(typed::ThresholdText(-180), "-90.0dB");
  EXPECT_EQ(typed::ThresholdText(40), "+20.0dB");
  // The number is padded to three characters, so 50 gets one blank and 1 gets two; 3000 is already
  // wider and gets none.
  EXPECT_EQ(typed::PaddedMsText(49), " 50ms");
  EXPECT_EQ(typed::PaddedMsText(0), "  1ms");
  EXPECT_EQ(typed::PaddedMsText(2999), "3000ms");
  EXPECT_EQ(typed::MsText(49), "50ms");
  EXPECT_EQ(typed::RatioText(0, 15), "1:1.0");
  EXPECT_EQ(typed::RatioText(13, 15), "1:10");
  // The position equals the second argument here, which gives the word instead of a ratio; 13 with
  // the same 15 still prints "1:10".
  EXPECT_EQ(typed::RatioText(15, 15), "Limit");
  EXPECT_EQ(typed::KneeText(12), "12dB");
}
