// Meters rendered headless: the colour a user sees in each segment.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/QtColour.h"

namespace {

// The three counts are zones from the top down, and their sum is the number of segments: 1, 2 and
// 6 give nine.
void Configure(LProgressBar& m, int h, int first, int second, int third, int max) {
  m.resize(14, h);
  m.SetFirstNum(first);
  m.SetSecondNum(second);
  m.SetThirdNum(third);
  m.SetMax(max);
}

QImage Render(LProgressBar& m) {
  QImage img(m.size(), QImage::Format_RGB32);
  // Magenta is no meter colour, so a face the meter fails to paint comes out as '?' in Picture.
  img.fill(Qt::magenta);
  m.render(&img);
  return img;
}

// Colour in the middle of segment i's visible face.
QColor FaceOf(const QImage& img, const LProgressBar& m, int i) {
  // The middle of the segment is sampled to stay clear of the black outlines at its edges.
  const QRect r = m.SegmentRect(i);
  return img.pixelColor(img.width() / 2, r.top() + r.height() / 2);
}

// The picture from the top: r/y/g lit, R/Y/G dark (input and output meter colours).
std::string Picture(LProgressBar& m) {
  const QImage img = Render(m);
  std::string s;
  for (int i = 0; i < m.SegmentCount(); ++i) {
    const QColor c = FaceOf(img, m, i);
    // Red sits in the low byte of these values, so 255 is lit red and 128 its dark form. The final
    // '?' makes an unexpected colour visible in the failure text.
    s += c == QColorOf(255)     ? 'r'
         : c == QColorOf(65535) ? 'y'
         : c == QColorOf(65280) ? 'g'
         : c == QColorOf(128)   ? 'R'
         : c == QColorOf(32896) ? 'Y'
         : c == QColorOf(32768) ? 'G'
                                : '?';
  }
  return s;
}

}  // namespace

TEST(LevelMeter, InputMeterShowsTheLevel) {
  LProgressBar m;
  Configure(m, 199, 1, 2, 6, 9);
  // Segments light from the bottom: 7 lights all six green ones and the lowest yellow. 12 shows as
  // full and -3 as empty, and the 4 after 12 checks that the meter falls again.
  const std::pair<int, const char*> levels[] = {{0, "RYYGGGGGG"}, {1, "RYYGGGGGg"}, {3, "RYYGGGggg"},
                                                {6, "RYYgggggg"}, {7, "RYygggggg"}, {8, "Ryygggggg"},
                                                {9, "ryygggggg"}, {12, "ryygggggg"}, {4, "RYYGGgggg"},
                                                {-3, "RYYGGGGGG"}};
  for (auto [level, picture] : levels) {
    m.SetPosition(level);
    EXPECT_EQ(Picture(m), picture) << level;
  }
  // The last level set was -3, so this shows that the position itself is held at 0, not just the
  // picture. It relies on -3 staying last in the list.
  EXPECT_EQ(m.GetPosition(), 0);
}

TEST(LevelMeter, OutputMeterShowsTheLevel) {
  LProgressBar m;
  Configure(m, 179, 1, 3, 4, 8);
  // With four green segments, 5 is the first level to reach yellow.
  const std::pair<int, const char*> levels[] = {{0, "RYYYGGGG"}, {4, "RYYYgggg"}, {5, "RYYygggg"}, {8, "ryyygggg"}};
  for (auto [level, picture] : levels) {
    m.SetPosition(level);
    EXPECT_EQ(Picture(m), picture) << level;
  }
}

TEST(LevelMeter, SegmentsAreOutlinedInBlack) {
  LProgressBar m;
  Configure(m, 199, 1, 2, 6, 9);
  m.SetPosition(9);
  const QImage img = Render(m);
  const QColor black(0, 0, 0);
  // Nine segments in 199 pixels are 22 apart, and each separator lies one row above a multiple of
  // 22: 22 - 1 = 21 up to 8 * 22 - 1 = 175.
  for (int top : {21, 43, 65, 87, 109, 131, 153, 175}) EXPECT_EQ(img.pixelColor(7, top), black) << top;
  for (int y : {5, 100, 190}) {
    EXPECT_EQ(img.pixelColor(0, y), black) << y;
    EXPECT_EQ(img.pixelColor(13, y), black) << y;
  }
  EXPECT_EQ(img.pixelColor(7, 22), QColorOf(65535));  // face right under the separator
  EXPECT_EQ(img.pixelColor(7, 0), QColorOf(255));     // the top outline lies above the meter
}

TEST(LevelMeter, LampIsDarkBrownOrLightOrange) {
  LProgressBar lamp;
  Configure(lamp, 22, 0, 1, 0, 1);
  lamp.SetSecondColor(kLampUnlit);
  lamp.SetLSecondColor(kLampLit);
  // Stops the test here if there is no segment, since FaceOf reads the rectangle of segment 0.
  ASSERT_EQ(lamp.SegmentCount(), 1);
  lamp.SetPosition(1);
  EXPECT_EQ(FaceOf(Render(lamp), lamp, 0), QColorOf(kLampLit));
  // Going back to 0 after 1 checks that the lamp also turns dark again.
  lamp.SetPosition(0);
  EXPECT_EQ(FaceOf(Render(lamp), lamp, 0), QColorOf(kLampUnlit));
}

TEST(LevelMeter, NewSizeLaysTheSegmentsOutAgainKeepingTheirColours) {
  LProgressBar m;
  Configure(m, 132, 1, 2, 6, 9);
  m.SetPosition(7);
  m.resize(14, 199);
  // The last segment starts at 8 * 22 - 1 = 175 and its 24 rows reach the bottom edge at 199,
  // taking up the pixel left over by 199 / 9.
  EXPECT_EQ(m.SegmentRect(8), QRect(0, 175, 14, 24));
  EXPECT_EQ(Picture(m), "RYygggggg");
}

TEST(LevelMeter, WithoutSegmentsOrMaxNothingLights) {
  LProgressBar empty;
  Configure(empty, 100, 0, 0, 0, 9);
  empty.SetPosition(5);
  const QImage img = Render(empty);
  EXPECT_EQ(img.pixelColor(7, 50), QColor(0, 0, 0));  // the black panel

  LProgressBar noMax;
  // Here the segments exist but the maximum is 0, so a position of 5 must leave all nine dark.
  Configure(noMax, 199, 1, 2, 6, 0);
  noMax.SetPosition(5);
  EXPECT_EQ(Picture(noMax), "RYYGGGGGG");
}

TEST(LevelMeter, StartsAsASmallMeterOfFiveDarkSegments) {
  // Configure is left out on purpose, as the values below are the constructor's own.
  LProgressBar m;
  EXPECT_EQ(m.size(), QSize(14, 132));
  EXPECT_EQ(m.SegmentCount(), 5);
  EXPECT_EQ(Picture(m), "RYGGG");
  EXPECT_EQ(m.GetMax(), 100);
}
