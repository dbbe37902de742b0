// The response plot rendered headless (offscreen platform, scale factor 1,
// DejaVu Sans) into images: layout, grid, labels, curves, markers, texts,
// the band fill and what bad values draw.
//
// Expected pixels are computed here from the plot's own rules (the plot page
// of 1070 x 255 ends 10 pixels from the right and the X labels take 1.2 label
// heights at the bottom; X 966..3840 is the point index of 48000^(i/4096) Hz,
// Y -18..+18), not read back from the widget's mapping.

#include <gtest/gtest.h>

#include <clocale>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <cmath>
#include <limits>

#include "ResponsePlotScene.h"
#include "controls/widgets/CardinalSpline.h"
#include "controls/widgets/FloatText.h"
#include "controls/widgets/PixelLines.h"
#include "controls/widgets/QtColour.h"

namespace {

constexpr int kW = 1070, kH = 255;
// These compare equal to QImage::pixel() because both carry full alpha. In a TColor the green
// value is the second byte: 18432 is 0x4800, so green 0x48 = 72, and 35840 is 0x8C00, so green
// 0x8C = 140.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrid = qRgb(0, 72, 0);    // TColor 18432
const QRgb kAxis = qRgb(0, 140, 0);   // TColor 35840

// The inverse of hz = 48000^(i/4096), left as a fraction. For 1000 Hz it is 3 / 4.681 * 4096,
// about 2625, which lies inside the shown 966..3840.
double IndexOf(double hz) { return std::log10(hz) / std::log10(48000.0) * 4096; }

// Gives a test a plot with the response settings at 1070 x 255. The page rectangle is a copy taken
// in SetUp, so a test that resizes the plot or changes its labels has to read it again before
// using X() or Y().
struct PlotWidget : ::testing::Test {
  LMyFFTDrawPhase plot;
  QRect page;

  void SetUp() override {
    plot.UseResponsePlotSettings();
    plot.resize(kW, kH);
    page = plot.PlotPageRect();
  }
  // Starts from magenta, a colour the plot does not use here, so a pixel the widget leaves
  // unpainted fails the colour checks instead of passing as background.
  QImage Render() {
    QImage image(plot.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    plot.render(&image);
    return image;
  }
  // Widget pixel of a point index and a level, truncated as the plot truncates.
  int X(double index) const { return page.left() + static_cast<int>(page.width() * (index - 966) / (3840 - 966)); }
  // The whole difference is truncated, not just the scaled level. Y(18) is the page's top row,
  // Y(0) lies half the page height down, and Y(-18) is one row past the last, since QRect counts
  // its bottom row as inside.
  int Y(double level) const {
    return page.top() + static_cast<int>(page.height() - page.height() * (level + 18) / 36);
  }
  int XHz(double hz) const { return X(IndexOf(hz)); }
};

// Compares channel by channel and ignores alpha. With tolerance 0 the colours must match exactly;
// a wider tolerance is for blended fills and the edges of text.
bool Near(QRgb a, QRgb b, int tolerance = 0) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The area is cut to the image first, so a probe rectangle may hang over the edge. The loops run
// up to and including bottom() and right(), because QRect's last row and column belong to it.
int CountColour(const QImage& image, QRect area, QRgb colour, int tolerance = 0) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += Near(image.pixel(x, y), colour, tolerance);
  return n;
}

// 4096 values cover the full index range, so the curve reaches both sides of the shown part
// 966..3840.
std::vector<double> Constant(double v) { return std::vector<double>(4096, v); }

}  // namespace

// QFontInfo tells which font Qt really picked after any substitution. The label height, and with
// it the page bottom, depends on that font, so another font would upset the pixel checks in the
// other tests.
TEST_F(PlotWidget, UsesTheFixedFont) {
  EXPECT_EQ(QFontInfo(plot.AxisLabelFont().font).family(), "DejaVu Sans");
  EXPECT_EQ(plot.devicePixelRatioF(), 1.0);
}

TEST_F(PlotWidget, PlotPageLeavesRoomForLabelsAndTheRightMargin) {
  const int labelHeight = QFontMetrics(plot.AxisLabelFont().font).height();
  EXPECT_EQ(page.top(), 10);
  // The + 1 turns QRect's last column into the edge after it, which is what the 10 pixel margin is
  // measured from.
  EXPECT_EQ(page.right() + 1, kW - 10);
  EXPECT_EQ(page.bottom() + 1, static_cast<int>(kH - 1.2 * labelHeight));
  EXPECT_GT(page.left(), 20);  // the level labels' column
  EXPECT_LT(page.left(), 80);
  EXPECT_EQ(plot.GetPlotWidth(), page.width());
  EXPECT_EQ(plot.GetPlotHeight(), page.height());
}

TEST_F(PlotWidget, GridLinesLieAtTheirLevelsAndFrequencies) {
  const QImage image = Render();
  const int between = XHz(1500);  // a column without a frequency line
  for (int level = -15; level <= 15; level += 3) {
    SCOPED_TRACE(level);
    // The 0 dB line is the axis, drawn over its grid line.
    EXPECT_EQ(image.pixel(between, Y(level)), level == 0 ? kAxis : kGrid);
    // Three pixels under the line must be background again, which shows that the lines are thin
    // and that nothing fills the space between them.
    EXPECT_EQ(image.pixel(between, Y(level) + 3), kBlack);
  }
  // 1.5 dB is halfway between the lines at 0 and 3 dB, so what is lit in this row comes from the
  // vertical lines.
  const int row = Y(1.5);  // a row without a level line
  // The decades 100, 1000 and 10000 Hz are drawn in the brighter axis colour, the frequencies
  // between them in the grid colour.
  for (double hz : {100.0, 1000.0, 10000.0}) EXPECT_EQ(image.pixel(XHz(hz), row), kAxis) << hz;
  for (double hz : {20.0, 50.0, 200.0, 2000.0, 5000.0, 20000.0}) EXPECT_EQ(image.pixel(XHz(hz), row), kGrid) << hz;
  EXPECT_EQ(image.pixel(XHz(1500), row), kBlack);
  EXPECT_EQ(image.pixel(XHz(1000) + 2, row), kBlack);
  // The frame of the page.
  EXPECT_EQ(image.pixel(page.left(), row), kAxis);
  EXPECT_EQ(image.pixel(page.right(), row), kAxis);
  EXPECT_EQ(image.pixel(between, page.top()), kAxis);
  EXPECT_EQ(image.pixel(between, page.bottom()), kAxis);
}

TEST_F(PlotWidget, LabelsReadAsTheViewsShowThem) {
  auto texts = [](const std::vector<LMyFFTDrawPhase::Label>& labels) {
    QStringList out;
    for (const auto& l : labels) out << l.text;
    return out;
  };
  // Eleven grid lines split the 36 dB into twelve steps of 3 dB. Every second line has a label,
  // which gives steps of 6 dB between the two ends.
  EXPECT_EQ(texts(plot.YLabels()), QStringList({"+18dB", "+12dB", "+6dB", "0dB", "-6dB", "-12dB", "-18dB"}));
  EXPECT_EQ(texts(plot.XLabels()), QStringList({"20Hz", "100Hz", "1KHz", "10KHz", "20KHz", "50Hz", "200Hz",
                                                "500Hz", "2KHz", "5KHz"}));
  // The phase view: seven lines, ten degrees a unit, no unit text.
  plot.SetNumHorzGrid(7);
  plot.SetYLabel("");
  // Seven lines make eight steps of 4.5 units. Labels on every second line are 9 units apart, and
  // times ten that reads as 90 degrees.
  plot.SetYLabelScale(10);
  EXPECT_EQ(texts(plot.YLabels()), QStringList({"+180", "+90", "0", "-90", "-180"}));
  // The width of the control decides how many frequencies are labelled: at 799 pixels the first
  // four, from 800 all ten. The extra six are added after the first four, so the list is not in
  // order of frequency.
  plot.resize(799, kH);
  EXPECT_EQ(texts(plot.XLabels()), QStringList({"20Hz", "100Hz", "1KHz", "10KHz"}));
  plot.resize(800, kH);
  EXPECT_EQ(plot.XLabels().size(), 10u);

  // The label texts are drawn in the label colour, centred on their frequency.
  plot.resize(kW, kH);
  // Size and label texts have changed since SetUp, so the page is measured again before X
  // positions are taken from it.
  page = plot.PlotPageRect();
  const QImage image = Render();
  const QRgb label = QColorOf(plot.AxisLabelFont().colour).rgb();
  const QRect under1k(XHz(1000) - 15, page.bottom() + 1, 30, kH - page.bottom() - 1);
  // The tolerance of 60 lets in pixels that come close to the label colour, as the softened edges
  // of letters do.
  EXPECT_GT(CountColour(image, under1k, label, 60), 5);
  // The counter-check: 1500 Hz has no label, so the strip under it must hold no label colour.
  // Without it, text drawn in the wrong place could still satisfy the count under 1 kHz.
  const QRect under1500(XHz(1500) - 10, page.bottom() + 1, 20, kH - page.bottom() - 1);
  EXPECT_EQ(CountColour(image, under1500, label, 60), 0);
}

TEST_F(PlotWidget, MarkerSitsAtThePixelItsFrequencyAndGainGive) {
  curves::Plot holder(&plot, ChannelColours(2));
  curves::SetFilterCurve(holder.Curve(0), 6, 1000, 1, curves::FilterKind::Peak);
  holder.DrawEqPoint(0, 6, curves::Plot::kShapeBand);
  const int x = X(IndexOf(1000)), y = Y(6);
  // GetBlockPos counts from the page's corner, while X() and Y() give widget pixels, so the page
  // origin is taken off.
  EXPECT_EQ(plot.GetBlockPos(0), QPoint(x - page.left(), y - page.top()));
  const QImage image = Render();
  const QRgb red = qRgb(255, 0, 0);  // marker 0
  EXPECT_EQ(image.pixel(x - 3, y), red);
  EXPECT_EQ(image.pixel(x + 3, y), red);
  EXPECT_EQ(image.pixel(x, y - 3), red);
  // The red in the 13 x 13 box equals the red in the whole image, so the marker is drawn in this
  // one place and no stray red lies elsewhere.
  EXPECT_EQ(CountColour(image, QRect(x - 6, y - 6, 13, 13), red), CountColour(image, image.rect(), red));
  EXPECT_GT(CountColour(image, QRect(x - 3, y - 23, 10, 16), qRgb(255, 255, 255)), 4);  // its number "1"
  // Pointer and marker map through the same numbers.
  EXPECT_NEAR(plot.PlotX(x), IndexOf(1000), (3840 - 966) / double(page.width()));
  // 36 dB over the page height is the level one pixel row stands for. Truncating to whole pixels
  // loses up to that much on the way back, and the X check allows one column for the same reason.
  EXPECT_NEAR(plot.PlotY(y), 6, 36.0 / page.height());
}

TEST_F(PlotWidget, OldestCurveIsDrawnOnTopAndKeepsItsColour) {
  const auto zero = Constant(0), six = Constant(6);
  // The colour is given with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. The
  // number after the count, here 12, names the curve for later replacement or removal.
  plot.FFTDraw(zero.data(), 4096, 12, 0x0000FF, 0);  // red
  plot.FFTDraw(zero.data(), 4096, 19, 0x00FF00, 0);  // green, newer
  EXPECT_TRUE(plot.FFTDraw(zero.data(), 4096, 12, 0xFF0000, 0));  // replaced: stays red
  QImage image = Render();
  EXPECT_EQ(image.pixel(XHz(1500), Y(0)), qRgb(255, 0, 0));
  // Number 5 was not drawn, so there is nothing to remove and the call answers false. Removing 12
  // then uncovers the green curve that lay beneath it at the same level.
  EXPECT_FALSE(plot.RemovePlot(5));
  EXPECT_TRUE(plot.RemovePlot(12));
  image = Render();
  EXPECT_EQ(image.pixel(XHz(1500), Y(0)), qRgb(0, 255, 0));
  // Drawing number 19 again swaps its values but not its colour: the 0 passed here would be black,
  // yet the curve stays green. Its old level must then show the axis again.
  plot.FFTDraw(six.data(), 4096, 19, 0, 0);
  image = Render();
  EXPECT_EQ(image.pixel(XHz(1500), Y(6)), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(XHz(1500), Y(0)), kAxis);
}

TEST_F(PlotWidget, FillLiesBetweenTheBandAndItsBaseAndIsLaidOnce) {
  curves::Plot holder(&plot, ChannelColours(2));
  curves::SetFilterCurve(holder.Curve(0), 12, 1000, 1, curves::FilterKind::Peak);
  holder.ShowBandParam(0, 0, 12, 1, true);
  // Black under alpha 80 keeps 128 * 80 / 255 = 40 of the grey. A second layer would give about
  // 68, well outside the tolerance of 2, so these checks also catch a fill that is laid twice.
  const QRgb fill = qRgb(40, 40, 40);  // grey 128 at alpha 80 over black
  QImage image = Render();
  // The probes sit at 4 dB, away from the grid lines at 3 and 6 dB, and at 1500 Hz, between two
  // frequency lines, so neither the grid nor the curve itself colours them.
  EXPECT_TRUE(Near(image.pixel(XHz(1500), Y(4)), fill, 2));
  EXPECT_EQ(image.pixel(XHz(130), Y(4)), kBlack);    // beside the band
  EXPECT_EQ(image.pixel(XHz(1500), Y(-4)), kBlack);  // below 0 dB
  image = Render();  // repainting does not lay it again
  EXPECT_TRUE(Near(image.pixel(XHz(1500), Y(4)), fill, 2));

  // A low shelf is filled to 0 dB towards the low end, a high-pass down to the bottom.
  curves::SetFilterCurve(holder.Curve(1), 6, 300, 0.71, curves::FilterKind::LowShelf);
  holder.ShowBandParam(1, 1, 6, 0.71f, true);
  image = Render();
  EXPECT_TRUE(Near(image.pixel(XHz(45), Y(4)), fill, 2));
  EXPECT_EQ(image.pixel(XHz(4500), Y(4)), kBlack);
  curves::SetFilterCurve(holder.Curve(2), 0, 100, 0.71, curves::FilterKind::HighPass2);
  // With this type the fill hangs from the curve down to the page bottom instead of ending at 0
  // dB. At 4500 Hz the curve is near 0 dB, so -10 is filled and +4 stays black.
  holder.ShowBandParam(4, 2, 0, 0.71f, true);
  image = Render();
  EXPECT_TRUE(Near(image.pixel(XHz(4500), Y(-10)), fill, 2));
  EXPECT_EQ(image.pixel(XHz(4500), Y(4)), kBlack);
  EXPECT_EQ(image.pixel(XHz(27), Y(-10)), kBlack);  // the curve is far below there

  // Passing false takes the fill away; the spot at 4500 Hz and -10 dB that was grey a moment ago
  // must be black again.
  holder.ShowBandParam(0, 0, 0, 1, false);
  image = Render();
  EXPECT_EQ(image.pixel(XHz(4500), Y(-10)), kBlack);
}

TEST_F(PlotWidget, ParameterTextsStandBesideTheirMarkers) {
  curves::Plot holder(&plot, ChannelColours(2));
  curves::SetFilterCurve(holder.Curve(0), 6, 300, 2, curves::FilterKind::Peak);    // selected
  curves::SetFilterCurve(holder.Curve(1), 0, 3000, 2, curves::FilterKind::Peak);   // at 0 dB
  curves::SetFilterCurve(holder.Curve(2), 0, 10000, 2, curves::FilterKind::Flat);  // bypassed
  holder.DrawEqPoint(0, 6, 1);
  holder.DrawEqPoint(1, 0, 1);
  holder.DrawEqPoint(2, 4, 1);
  holder.ShowBandParam(0, 0, 6, 2, true);
  plot.SetParameterDisplay(true);
  const QImage image = Render();
  const QRgb white = qRgb(255, 255, 255), yellow = qRgb(255, 255, 0);
  auto below = [&](double hz, double level) { return QRect(XHz(hz) - 20, Y(level) + 20, 60, 40); };
  auto above = [&](double hz, double level) { return QRect(XHz(hz) - 20, Y(level) - 69, 60, 40); };
  // The selected band's text is yellow and the others' white. Checking the same box for both
  // colours shows that the selected text is not also drawn in white.
  EXPECT_GT(CountColour(image, below(300, 6), yellow, 40), 10);  // above 0 dB: below the point
  EXPECT_EQ(CountColour(image, below(300, 6), white, 40), 0);
  EXPECT_GT(CountColour(image, above(3000, 0), white, 40), 10);  // at 0 dB: above the point
  EXPECT_EQ(CountColour(image, below(3000, 0), white, 40), 0);
  // The flat band gets a marker but no text, so both places beside it are checked: its level of 4
  // dB alone would put the text below.
  EXPECT_EQ(CountColour(image, above(10000, 4), white, 40) + CountColour(image, below(10000, 4), white, 40), 0);
  plot.SetParameterDisplay(false);
  // Switching the display off is enough to clear the texts at the next painting; the markers need
  // not be drawn again.
  EXPECT_EQ(CountColour(Render(), above(3000, 0), white, 40), 0);
}

TEST_F(PlotWidget, BypassTextComesAndGoes) {
  const QRgb face = qRgb(240, 240, 240);
  plot.DrawTextA(kW / 3, kH / 4, 60, 0xF0F0F0, "Times New Roman", "BYPASS");
  EXPECT_GT(CountColour(Render(), page, face), 500);
  // The same call with an empty text takes the mark away, so there is no separate call to hide it.
  plot.DrawTextA(kW / 3, kH / 4, 60, 0xF0F0F0, "Times New Roman", "");
  EXPECT_EQ(CountColour(Render(), page, face), 0);
}

TEST_F(PlotWidget, BadValuesAndIndicesDrawNothing) {
  // The reference has grid and labels but no curves or markers. Everything below is added at once
  // and compared with it in a single step, so one stray pixel from any of the calls fails the
  // test.
  const QImage empty = Render();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN and infinity cannot be placed at all. 1e300 is finite, so it passes a test for finite
  // values but is far too large to be turned into an int pixel.
  const auto nans = Constant(nan), infs = Constant(inf), huge = Constant(1e300), low = Constant(-1e300);
  plot.FFTDraw(nans.data(), 4096, 12, 0x0000FF, 0);
  plot.FFTDraw(infs.data(), 4096, 13, 0x0000FF, 0);
  plot.FFTDraw(huge.data(), 4096, 14, 0x0000FF, 0);
  plot.FFTDraw(low.data(), 4096, 15, 0x0000FF, 0);
  plot.FFTDraw(nans.data(), 0, 16, 0x0000FF, 0);
  // 2600 is a point index, about 936 Hz, and lies inside the shown range. In these calls just one
  // argument is bad at a time, so the position is not what keeps the other markers away.
  plot.DrawBlock(nan, 2600, 0x0000FF, 0, false, 1);
  plot.DrawBlock(0, nan, 0x0000FF, 1, false, 1);
  plot.DrawBlock(0, 2600, 0x0000FF, 2, true, 1);   // hidden
  plot.DrawBlock(0, 2600, 0x0000FF, 3, false, 7);  // no such shape
  plot.DrawBlock(0, 2600, 0x0000FF, 50, false, 1);  // no such marker
  plot.DrawBlock(0, 2600, 0x0000FF, -1, false, 1);
  plot.SetBlockParameter(0, 1000, nan, nan, 1);
  plot.SetParameterDisplay(true);
  plot.DrawParam(0, nan, 2600, 1000, 1, 0x00FFFF);
  plot.DrawCurveFill(0, nans.data(), 4096);
  plot.SetCurveDisplay(true);
  EXPECT_EQ(Render(), empty);
  // A marker that could not be placed, and a marker number that does not exist, both answer with
  // the off-page position.
  EXPECT_EQ(plot.GetBlockPos(0), QPoint(LMyFFTDrawPhase::kOffPage, LMyFFTDrawPhase::kOffPage));
  EXPECT_EQ(plot.GetBlockPos(50), QPoint(LMyFFTDrawPhase::kOffPage, LMyFFTDrawPhase::kOffPage));

  // A fill count above 4096 is refused and leaves the fill as it was.
  const auto peak = Constant(6);
  plot.DrawParam(0, 6, 2600, 1000, 1, 0x00FFFF);
  plot.DrawCurveFill(0, peak.data(), 4096);
  const QImage filled = Render();
  // 12 dB differs from the 6 dB already filled, so if these values were taken over, even in part,
  // the image would change.
  std::vector<double> tooMany(5000, 12);
  plot.DrawCurveFill(0, tooMany.data(), 5000);
  EXPECT_EQ(Render(), filled);
}

TEST_F(PlotWidget, TooSmallAControlDrawsOnlyItsBackgroundAndRecovers) {
  for (QSize s : {QSize(8, 8), QSize(200, 10), QSize(0, 0)}) {
    SCOPED_TRACE(s.width() * 10000 + s.height());
    plot.resize(s);
    EXPECT_TRUE(plot.PlotPageRect().isEmpty());
    // With an empty page there is no width to scale to, and the mapping answers 0.
    EXPECT_EQ(plot.ScreenX(2000), 0);
    // An image of size 0 x 0 is null and cannot be painted on, so the drawing check is left out
    // for that size.
    if (s.isEmpty()) continue;
    const QImage image = Render();
    // All pixels are black: the magenta is covered everywhere and no frame, line or label is
    // drawn.
    EXPECT_EQ(CountColour(image, image.rect(), kBlack), s.width() * s.height());
  }
  plot.resize(kW, kH);
  EXPECT_EQ(plot.PlotPageRect(), page);  // labels back once there is room
  EXPECT_EQ(plot.XLabels().size(), 10u);
}

TEST_F(PlotWidget, ShortControlsDropTheirLabelsButKeepThePlot) {
  plot.resize(300, 25);  // no room for the X labels: the page runs to the bottom
  const QRect r = plot.PlotPageRect();
  EXPECT_FALSE(r.isEmpty());
  EXPECT_EQ(r.bottom() + 1, 25);
  plot.resize(kW, kH);
  EXPECT_EQ(plot.PlotPageRect(), page);
}

TEST(PlotScaling, EmptyAutoScaledPlotSpansMinusOneToOneAndFollowsItsData) {
  // No response settings here, so the limits are not fixed at 966..3840 and -18..+18 but follow
  // the curves.
  LMyFFTDrawPhase plot;
  EXPECT_EQ(plot.XMin(), -1);
  EXPECT_EQ(plot.XMax(), 1);
  EXPECT_EQ(plot.YMin(), -1);
  EXPECT_EQ(plot.YMax(), 1);
  // A hundred points have the indices 0 to 99, which become the X limits. The level limits are the
  // lowest and highest real values, -3 and 2.
  std::vector<double> y(100, 2.0);
  y[10] = -3;
  y[20] = std::numeric_limits<double>::quiet_NaN();  // not a level to scale to
  plot.FFTDraw(y.data(), 100, 1, 0xFFFFFF, 0);
  EXPECT_EQ(plot.XMin(), 0);
  EXPECT_EQ(plot.XMax(), 99);
  EXPECT_EQ(plot.YMin(), -3);
  EXPECT_EQ(plot.YMax(), 2);
  const std::vector<double> flat(1, 5.0);
  // The first curve goes away so that the single point sets the limits alone. It lies at index 0
  // and level 5, so both ranges would have no width; the maximum is moved up by 1, to 1 and 6.
  plot.RemovePlot(1);
  plot.FFTDraw(flat.data(), 1, 2, 0xFFFFFF, 0);
  EXPECT_EQ(plot.XMax(), 1);  // equal limits are moved apart
  EXPECT_EQ(plot.YMax(), 6);
  plot.SetYMax(std::numeric_limits<double>::infinity());  // refused
  EXPECT_EQ(plot.YMax(), 6);
}

// Values out of range are pulled to the nearest limit instead of being refused: the point size to
// 1..10, tick lengths to 0 or more, the horizontal one to at most the control's width, and the
// grid count to 0 or more.
TEST(PlotProperties, SettersKeepTheirRanges) {
  LMyFFTDrawPhase plot;
  plot.SetPointSize(0);
  EXPECT_EQ(plot.PointSize(), 1);
  plot.SetPointSize(25);
  EXPECT_EQ(plot.PointSize(), 10);
  plot.SetVertTickLength(-3);
  EXPECT_EQ(plot.VertTickLength(), 0);
  plot.SetHorzTickLength(100000);
  EXPECT_EQ(plot.HorzTickLength(), plot.width());
  plot.SetNumHorzGrid(-2);
  EXPECT_EQ(plot.NumHorzGrid(), 0);
}

TEST_F(PlotWidget, LevelLabelsFollowTheGridCount) {
  auto texts = [&] {
    QStringList out;
    for (const auto& l : plot.YLabels()) out << l.text;
    return out;
  };
  plot.SetNumHorzGrid(0);
  EXPECT_EQ(texts(), QStringList({"+18dB", "-18dB"}));
  // Four lines make steps of 7.2 dB, at 10.8, 3.6, -3.6 and -10.8. Every second one counted from
  // the bottom is labelled, so -3.6 and 10.8 get a text and the other two do not.
  plot.SetNumHorzGrid(4);  // every second line, the last included
  EXPECT_EQ(texts(), QStringList({"+18dB", "+10.8dB", "-3.6dB", "-18dB"}));
  plot.SetNumHorzGrid(11);
  plot.SetYMax(-2);  // the top label carries "+" whatever its sign
  EXPECT_EQ(texts().front(), "+-2dB");
  EXPECT_EQ(texts().back(), "-18dB");
  // Label rows: the top at the page top, the bottom one a text height above the page bottom.
  plot.SetYMax(18);
  const auto labels = plot.YLabels();
  const int th = QFontMetrics(plot.AxisLabelFont().font).height();
  EXPECT_EQ(labels.front().pos, 0);
  EXPECT_EQ(labels.back().pos, page.height() - th);
  // The middle label is centred on its line: half the page height less half the text height, where
  // th / 2 is a whole-number division. The two end labels are kept inside the page instead.
  EXPECT_EQ(labels[3].pos, static_cast<int>(page.height() / 2.0 - th / 2));  // 0dB
}

TEST(ParamText, LinesByTypeAndTheirPlaceAboveOrBelowThePoint) {
  using R = LMyFFTDrawPhase::TextRule;
  // Joins each line's text and its pixel offset from the point as "text@offset", so one comparison
  // covers wording, order and place.
  auto lines = [](int type, double gain, float hz, double q, R rule = R::FirstDraw) {
    QStringList out;
    for (const auto& l : LMyFFTDrawPhase::ParamLines(type, gain, hz, q, rule))
      out << l.text + "@" + QString::number(l.offset);
    return out;
  };
  // A gain above 0 puts the lines below the point, at 20, 33 and 46; 0 or less puts them above, at
  // -69, -56 and -43. Frequencies change to KHz with two decimals at 1000. The gain is padded to
  // four characters, so " 6.0" and "-2.5" are equally wide.
  EXPECT_EQ(lines(0, 6, 1000, 1), QStringList({"Q:1.00@20", "1.00KHz@33", " 6.0dB@46"}));
  EXPECT_EQ(lines(1, 0, 999, 0.71), QStringList({"Q:0.71@-69", "999.0Hz@-56", " 0.0dB@-43"}));
  EXPECT_EQ(lines(2, 0.1, 20000, 3), QStringList({"Q:3.00@20", "20.00KHz@33", " 0.1dB@46"}));
  // Type 4 has no gain line, but its gain still decides the side: -3 places the two lines above
  // the point, in the first two of the three places.
  EXPECT_EQ(lines(4, -3, 80.5f, 0.71), QStringList({"Q:0.71@-69", "80.5Hz@-56"}));
  EXPECT_EQ(lines(5, 0, 31.5f, 0.05), QStringList({"31.5Hz@-43"}));      // the high-pass point
  EXPECT_EQ(lines(6, 0, 18000, 0), QStringList({"Q:0.00@-69", "18.00KHz@-56"}));  // the low-pass point
  EXPECT_EQ(lines(9, 3, 1000, 1), QStringList());                     // a bypassed band beside its marker
  EXPECT_EQ(lines(9, 3, 1000, 1, R::Repaint), QStringList({"Q:1.00@20", "1.00KHz@33"}));
  EXPECT_EQ(lines(-1, -2, 100, 1).size(), 3);
}

TEST(ParamText, TextsKeepTheirPointInACommaLocale) {
  // A desktop session may use a decimal comma; the plot's texts must not.
  const char* found = nullptr;
  // setlocale returns null for a locale that is not installed, so the first name that works is
  // used; the names are spelled differently between systems.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  if (!found) GTEST_SKIP() << "no comma locale installed";
  QStringList texts;
  for (const auto& l : LMyFFTDrawPhase::ParamLines(0, -2.5, 1520, 3, LMyFFTDrawPhase::TextRule::FirstDraw)) texts << l.text;
  const std::string general = FloatToText(1234.5, FloatFormat::General, 7, 0);
  const std::string fixed = FloatToText(0.25, FloatFormat::Fixed, 5, 2);
  // The locale belongs to the whole process. The texts are made while the comma locale is active,
  // and it is put back before the checks, so a failed check cannot leave it set for later tests.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(texts, QStringList({"Q:3.00", "1.52KHz", "-2.5dB"}));
  EXPECT_EQ(general, "1234.5");
  EXPECT_EQ(fixed, "0.25");
}

TEST(PixelLines, TwoPixelPenCoversTheLineAndClipsAtTheEdges) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QRgb red = qRgb(255, 0, 0);
  DrawPolyline2px(image, QPolygon({QPoint(-5, 2), QPoint(25, 2)}), red);     // across, off both edges
  DrawPolyline2px(image, QPolygon({QPoint(10, -40), QPoint(10, 40)}), red);  // down, far off
  DrawPolyline2px(image, QPolygon({QPoint(-9, -9), QPoint(-3, -5)}), red);   // wholly outside
  int lit = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool on = image.pixel(x, y) == red;
      lit += on;
      const bool expected = y == 2 || y == 3 || x == 10 || x == 11;
      ASSERT_EQ(on, expected) << x << "," << y;
    }
  // Two rows of 20 and two columns of 10 share a 2 x 2 crossing that must be counted once: 40 + 20
  // - 4 = 56.
  EXPECT_EQ(lit, 2 * 20 + 2 * 10 - 4);
}

TEST(PixelLines, TranslucentOutlineBlendsEachPixelOnce) {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Two segments meeting at (5, 5): the corner is blended once, not twice.
  BlendPolyline1px(image, QPolygon({QPoint(1, 5), QPoint(5, 5), QPoint(5, 1)}), QColor(128, 128, 128, 80));
  // One layer of grey 128 at alpha 80 over black gives 40. If both segments blended the corner it
  // would be about 68.
  EXPECT_EQ(image.pixel(5, 5), qRgb(40, 40, 40));
  EXPECT_EQ(image.pixel(1, 5), qRgb(40, 40, 40));
  EXPECT_EQ(image.pixel(5, 1), qRgb(40, 40, 40));
  EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 0));
}

TEST(CardinalSpline, PassesThroughItsPointsAndStaysNearTheirPolyline) {
  const QPolygonF points({QPointF(0, 0), QPointF(10, 10), QPointF(20, 0), QPointF(30, 10)});
  const QPolygonF curve = FlattenCardinalCurve(points);
  for (const QPointF& p : points) EXPECT_TRUE(curve.contains(p)) << p.x();
  EXPECT_GT(curve.size(), points.size());  // the bends are curved
  for (const QPointF& q : curve) {
    // The bends may swing past the points in height, but the curve must not run out beyond the
    // first or last point sideways.
    EXPECT_GE(q.x(), -1e-9);
    EXPECT_LE(q.x(), 30 + 1e-9);
  }
  // Points a third of a pixel apart in a straight run stay a straight run.
  QPolygonF dense;
  for (int i = 0; i < 30; ++i) dense << QPointF(i / 3, 7);
  const QPolygonF flat = FlattenCardinalCurve(dense);
  for (const QPointF& q : flat) EXPECT_EQ(q.y(), 7);
  // The straight run has to come back with fewer points than the 30 put in, so flattening does not
  // multiply points where nothing bends.
  EXPECT_LE(flat.size(), 11);
}

TEST(FloatText, GeneralFormatDropsTrailingZerosAndSwitchesToScientific) {
  struct Case {
    double v;
    int precision, digits;
    const char* text;
  };
  // precision is the number of significant digits: 31415.9 at 5 rounds to 31416, while 314159 has
  // six digits before the point and turns scientific. digits is the least width of the exponent,
  // so 4 writes 0005 and 0 writes a bare 6. On the small side 0.00001 is still written out and
  // 0.000001 is not.
  const Case cases[] = {
      {18, 5, 4, "18"},         {-12, 5, 4, "-12"},        {0, 5, 4, "0"},           {1, 4, 4, "1"},
      {19.99999998, 4, 4, "20"}, {0.5, 4, 4, "0.5"},        {180, 5, 4, "180"},       {-90, 5, 4, "-90"},
      {31415.9, 5, 4, "31416"}, {314159, 5, 4, "3.1416E0005"}, {3.14159e-100, 5, 4, "3.1416E-0100"},
      {0.000001, 5, 0, "1E-6"}, {0.00001, 5, 0, "0.00001"},  {1e20, 15, 0, "1E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToText(c.v, FloatFormat::General, c.precision, c.digits), c.text) << c.v;
  EXPECT_EQ(FloatToText(1234.5, FloatFormat::Fixed, 5, 2), "1234.50");
  // Number format groups the thousands with commas and rounds to the given decimals, so .26
  // becomes .3.
  EXPECT_EQ(FloatToText(1234567.26, FloatFormat::Number, 10, 1), "1,234,567.3");
  EXPECT_EQ(FloatToText(1234.5, FloatFormat::Exponent, 3, 2), "1.23E+03");
}

TEST(ChannelPlot, ShowsTheWholeChannel) {
  LMyFFTDrawPhase widget;
  widget.UseResponsePlotSettings();
  widget.resize(kW, kH);
  curves::Plot plot(&widget, ChannelColours(scene::kInputs));
  auto bands = scene::Out1Bands();
  scene::FillChannel(plot, bands, scene::kChannel);
  scene::DrawOverlays(plot, scene::OtherTotals());
  scene::ShowSelectedBand(plot, bands);
  widget.SetParameterDisplay(true);
  QImage image(widget.size(), QImage::Format_RGB32);
  widget.render(&image);
  // The image is kept for viewing when the variable names a folder. Unset, it reads as empty and
  // nothing is written, so a normal run leaves no files.
  if (const QByteArray dir = qgetenv("PLOT_SCREENSHOT_DIR"); !dir.isEmpty())
    image.save(QString::fromLocal8Bit(dir) + "/channel-plot.png");
  const QRect page = widget.PlotPageRect();
  EXPECT_GT(CountColour(image, page, qRgb(255, 0, 0)), 500);  // Out1's total, and marker 1
  for (int n : {10, 11}) {  // the high-pass and low-pass points on the 0 dB line
    const QPoint p = widget.GetBlockPos(n);
    // 0 dB is the middle of -18..+18, so in page coordinates it is half the height; the 1 allows
    // for truncation.
    EXPECT_NEAR(p.y(), page.height() / 2, 1) << n;
  }
}

TEST(ChannelPlot, PhaseViewWithTheBypassMark) {
  LMyFFTDrawPhase widget;
  widget.UseResponsePlotSettings();
  widget.resize(kW, kH);
  // The phase view's axis: ten degrees a unit, seven lines, no unit text.
  widget.SetNumHorzGrid(7);
  widget.SetYLabel("");
  widget.SetYLabelScale(10);
  curves::Plot plot(&widget, ChannelColours(scene::kInputs));
  // The phase view is chosen before the channel is filled, so the curves and the total read below
  // are in units of ten degrees.
  plot.SetPhaseView(true);
  auto bands = scene::Out1Bands();
  scene::FillChannel(plot, bands, scene::kChannel);
  scene::ShowSelectedBand(plot, bands);
  widget.DrawTextA(kW / 3, kH / 4, 60, 0xF0F0F0, "Times New Roman", "BYPASS");
  const curves::Response& total = plot.Curve(curves::Plot::kTotalSlot).response;
  // A phase of -180..+180 degrees at ten degrees a unit must stay within -18..+18. The condition
  // is written so that NaN fails too, since comparisons with NaN are false.
  for (double t : total) ASSERT_TRUE(t >= -18 && t <= 18) << t;
  QImage image(widget.size(), QImage::Format_RGB32);
  widget.render(&image);
  if (const QByteArray dir = qgetenv("PLOT_SCREENSHOT_DIR"); !dir.isEmpty())
    image.save(QString::fromLocal8Bit(dir) + "/channel-plot-phase-bypass.png");
  EXPECT_GT(CountColour(image, widget.PlotPageRect(), qRgb(240, 240, 240)), 500);
}

int main(int argc, char** argv) {
  // The tests need their own main because Qt reads these variables when the QApplication is
  // constructed. Set later, they would not change the platform or the scale, and every pixel
  // position relies on one image pixel per widget pixel.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  // QApplication takes Qt's own arguments out of argv before GoogleTest reads the rest. It lives
  // until main returns, so widgets in all tests have an application around them.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
