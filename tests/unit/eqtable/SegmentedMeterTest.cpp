#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/curves/SegmentedMeter.h"

namespace {

constexpr TColor kMaroon = 128, kOlive = 32896, kGreen = 32768;
constexpr TColor kRed = 255, kYellow = 65535, kLime = 65280;

SegmentedMeter InputMeter() {  // one red, two yellow, six green
  SegmentedMeter m;
  m.SetFirstNum(1);
  m.SetSecondNum(2);
  m.SetThirdNum(6);
  m.SetMax(9);
  return m;
}

// Fills from the top as letters: r/y/g lit, R/Y/G unlit (upper case = dark).
std::string Picture(const SegmentedMeter& m) {
  std::string s;
  for (int i = 0; i < m.SegmentCount(); ++i) {
    const TColor f = m.Fill(i);
    s += f == kRed ? 'r' : f == kYellow ? 'y' : f == kLime ? 'g' : f == kMaroon ? 'R' : f == kOlive ? 'Y' : f == kGreen ? 'G' : '?';
  }
  return s;
}

}  // namespace

TEST(SegmentedMeter, StartsWithFiveUnlitSegments) {
  SegmentedMeter m;
  EXPECT_EQ(Picture(m), "RYGGG");
  EXPECT_EQ(m.GetMax(), 100);
  EXPECT_EQ(m.GetPosition(), 0);
}

TEST(SegmentedMeter, InputMeterLightsOneSegmentPerStep) {
  const std::tuple<int, const char*, int> cases[] = {
      {0, "RYYGGGGGG", 0}, {1, "RYYGGGGGg", 1}, {6, "RYYgggggg", 6}, {7, "RYygggggg", 7},
      {8, "Ryygggggg", 8}, {9, "ryygggggg", 9}, {12, "ryygggggg", 9}, {-3, "RYYGGGGGG", 0}};
  for (auto [position, picture, stored] : cases) {
    SegmentedMeter m = InputMeter();
    m.SetPosition(5);  // from a lit state, so darkening is exercised too
    m.SetPosition(position);
    EXPECT_EQ(Picture(m), picture) << position;
    EXPECT_EQ(m.GetPosition(), stored) << position;
  }
}

TEST(SegmentedMeter, OutputMeterAndLamp) {
  SegmentedMeter out;
  out.SetFirstNum(1);
  out.SetSecondNum(3);
  out.SetThirdNum(4);
  out.SetMax(8);
  out.SetPosition(5);
  EXPECT_EQ(Picture(out), "RYYygggg");

  SegmentedMeter lamp;
  lamp.SetFirstNum(0);
  lamp.SetSecondNum(1);
  lamp.SetThirdNum(0);
  lamp.SetMax(1);
  lamp.SetSecondColor(kLampUnlit);
  lamp.SetLSecondColor(kLampLit);
  ASSERT_EQ(lamp.SegmentCount(), 1);
  lamp.SetPosition(1);
  EXPECT_EQ(lamp.Fill(0), kLampLit);
  lamp.SetPosition(0);
  EXPECT_EQ(lamp.Fill(0), kLampUnlit);
}

namespace {

// Relative luminance (sRGB), 0 for black to 1 for white.
double Luminance(TColor c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const Rgb rgb = RgbOf(c);
  return 0.2126 * linear(rgb.r) + 0.7152 * linear(rgb.g) + 0.0722 * linear(rgb.b);
}

double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(SegmentedMeter, ALampIsToldLitOrUnlitAtAGlance) {
  // Unlit no lighter than any unlit meter segment, and lit against unlit at
  // least as far apart as any meter group's two colours.
  const SegmentedMeter meter;
  const TColor unlit[3] = {meter.GetFirstColor(), meter.GetSecondColor(), meter.GetThirdColor()};
  const TColor lit[3] = {meter.GetLFirstColor(), meter.GetLSecondColor(), meter.GetLThirdColor()};
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    EXPECT_LE(Luminance(kLampUnlit), Luminance(unlit[g]));
    EXPECT_GE(Contrast(kLampLit, kLampUnlit), Contrast(lit[g], unlit[g]));
  }
  EXPECT_GE(Contrast(kLampLit, kLampUnlit), 4.5);
  EXPECT_GT(Luminance(kLampLit), 0.4) << "a lit lamp is bright";
}

TEST(SegmentedMeter, PositionsOtherThanWholeStepsFollowTheShareOfMax) {
  SegmentedMeter m;  // 5 segments, Max 100: a step of 20
  const std::pair<int, int> cases[] = {{19, 0}, {20, 1}, {59, 2}, {99, 4}, {100, 5}, {250, 5}};
  for (auto [position, lit] : cases) EXPECT_EQ(m.LitCountFor(position), lit) << position;
  // Single-precision step: 10 / 3 rounds up, so 10 / step is just below 3; Max still lights all.
  SegmentedMeter three;
  three.SetFirstNum(1);
  three.SetSecondNum(1);
  three.SetThirdNum(1);
  three.SetMax(10);
  EXPECT_EQ(three.LitCountFor(10), 3);
}

TEST(SegmentedMeter, RepeatedPositionIsIgnoredEvenAfterAColourChange) {
  SegmentedMeter m = InputMeter();
  EXPECT_TRUE(m.SetPosition(7));
  m.SetLThirdColor(0x123456);  // lit greens take the new lit colour
  EXPECT_EQ(m.Fill(8), 0x123456u);
  m.SetMax(3);
  EXPECT_FALSE(m.SetPosition(7));
  EXPECT_EQ(m.Fill(2), kYellow);  // still 7 lit: Max 3 is not applied
  EXPECT_EQ(m.Fill(1), kOlive);
}

TEST(SegmentedMeter, ACountChangeLeavesEverySegmentUnlit) {
  SegmentedMeter m = InputMeter();
  m.SetPosition(9);
  m.SetThirdNum(4);
  EXPECT_EQ(Picture(m), "RYYGGGG");
  EXPECT_EQ(m.GetPosition(), 9);  // kept, not applied again
  m.SetMax(7);
  m.SetPosition(2);
  EXPECT_EQ(Picture(m), "RYYGGgg");
  m.SetSecondNum(3);
  EXPECT_EQ(Picture(m), "RYYYGGGG");
  EXPECT_FALSE(m.SetSecondNum(3));  // unchanged count: nothing happens
}

TEST(SegmentedMeter, UnlitColourChangeDarkensTheGroupsLitSegments) {
  SegmentedMeter m = InputMeter();
  m.SetPosition(9);
  m.SetSecondColor(0x111111);
  EXPECT_EQ(m.Fill(1), 0x111111u);
  EXPECT_EQ(m.Fill(2), 0x111111u);
  EXPECT_EQ(m.Fill(0), kRed);  // other groups stay lit
  EXPECT_EQ(m.Fill(3), kLime);
}

TEST(SegmentedMeter, EqualColoursAreMatchedFirstGroupFirst) {
  SegmentedMeter m = InputMeter();
  m.SetLFirstColor(kOlive);  // lit red looks like unlit yellow
  m.SetPosition(9);
  EXPECT_EQ(m.Fill(0), kOlive);
  m.SetPosition(6);
  EXPECT_EQ(m.Fill(0), kMaroon);
  EXPECT_EQ(m.Fill(1), kOlive);
  // A dark yellow segment (olive) matches LFirstColor before SecondColor, so
  // darkening it again turns it into group one's dark colour.
  m.SetPosition(5);
  EXPECT_EQ(m.Fill(1), kMaroon);
  EXPECT_EQ(m.Fill(3), kGreen);
}

TEST(SegmentedMeter, NoSegmentsOrNoMaxLightsNothing) {
  SegmentedMeter m;
  m.SetFirstNum(-2);
  m.SetSecondNum(0);
  m.SetThirdNum(-1);
  EXPECT_EQ(m.GetFirstNum(), 0);
  EXPECT_EQ(m.SegmentCount(), 0);
  EXPECT_FALSE(m.SetPosition(50));
  EXPECT_EQ(m.GetPosition(), 50);

  for (int max : {0, -4}) {
    SegmentedMeter z = InputMeter();
    z.SetMax(max);
    z.SetPosition(5);
    EXPECT_EQ(Picture(z), "RYYGGGGGG") << max;
    EXPECT_EQ(z.LitCountFor(100), 0);
  }
}

TEST(SegmentedMeter, SegmentsOverlapByTheirOutlines) {
  const int tops[] = {-1, 21, 43, 65, 87, 109, 131, 153, 175};
  for (int i = 0; i < 9; ++i) {
    const auto span = SegmentedMeter::SegmentSpan(i, 9, 199);
    EXPECT_EQ(span.top, tops[i]) << i;
    EXPECT_EQ(span.height, 24) << i;
  }
  EXPECT_EQ(SegmentedMeter::SegmentSpan(0, 0, 199).height, 0);
}
