// The up-down arrows and the XY plot of the Comp and Gate pages.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"

// Drives both widgets directly, without the main window: a signal spy records what the arrows
// report for code changes and mouse input, and the plot is checked through its coordinate mapping
// and a rendered image.
TEST(LUpDown, SetPositionClampsAndReportsOnlyAChange) {
  LUpDown ud(0, 15);
  QSignalSpy spy(&ud, &LUpDown::changingEx);
  ud.setPosition(9);
  ud.setPosition(9);
  ud.setPosition(40);
  ud.setPosition(-2);
  EXPECT_EQ(ud.position(), 0);
  // Four calls give three signals: the repeated 9 is silent, while 40 arrives as 15 and -2 as 0.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy[0], (QList<QVariant>{9, 0}));
  EXPECT_EQ(spy[1], (QList<QVariant>{15, 0}));
  EXPECT_EQ(spy[2], (QList<QVariant>{0, 0}));
}

TEST(LUpDown, ArrowsStepAndReportTheValueBeyondTheEnd) {
  LUpDown ud(0, 2);
  // The fixed height of 24 puts y = 3 in the upper arrow and y = 21 in the lower one.
  ud.resize(16, 24);
  QSignalSpy spy(&ud, &LUpDown::changingEx);
  QTest::mouseClick(&ud, Qt::LeftButton, {}, QPoint(8, 3));   // up
  QTest::mouseClick(&ud, Qt::LeftButton, {}, QPoint(8, 3));
  QTest::mouseClick(&ud, Qt::LeftButton, {}, QPoint(8, 3));   // at the end: reported, not taken
  EXPECT_EQ(ud.position(), 2);
  QTest::mouseClick(&ud, Qt::LeftButton, {}, QPoint(8, 21));  // down
  EXPECT_EQ(ud.position(), 1);
  ASSERT_EQ(spy.count(), 4);
  EXPECT_EQ(spy[2], (QList<QVariant>{3, 1}));
  EXPECT_EQ(spy[3], (QList<QVariant>{1, -1}));
}

TEST(LUpDown, HoldingAnArrowRepeatsUntilReleased) {
  LUpDown ud(0, 100);
  ud.resize(16, 24);
  ud.show();
  QTest::mousePress(&ud, Qt::LeftButton, {}, QPoint(8, 3));
  // One click steps by 1, so reaching 4 from a single press needs the repeat.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ud.position() >= 4; }, 3000));
  QTest::mouseRelease(&ud, Qt::LeftButton, {}, QPoint(8, 3));
  const int held = ud.position();
  QTest::qWait(300);
  EXPECT_EQ(ud.position(), held) << "no step after the release";
}

TEST(LXYPlot, PointsMapOntoThePlotAreaAndDrawInTheirColour) {
  LXYPlot plot;
  plot.resize(300, 200);
  const QRectF a = plot.PlotArea();
  EXPECT_EQ(plot.PixelOf({-100, -100}), a.bottomLeft());
  EXPECT_EQ(plot.PixelOf({20, 20}), a.topRight());
  EXPECT_DOUBLE_EQ(plot.PixelOf({-40, 0}).x(), a.left() + a.width() / 2);
  plot.SetPoints(1, {{1, 2}});
  // Filling channel 1 makes channel 0 exist too, so ChannelAt(0) below is valid.
  EXPECT_EQ(plot.ChannelCount(), 2);
  EXPECT_EQ(plot.Points(1), std::vector<QPointF>{QPointF(1, 2)});
  EXPECT_TRUE(plot.Points(7).empty());
  // The picture shows the curve in the channel's colour.
  plot.ChannelAt(0).colour = Qt::white;
  plot.ChannelAt(0).width = 2;
  plot.SetPoints(0, {{-100, -100}, {20, 20}});
  QImage img(plot.size(), QImage::Format_RGB32);
  plot.render(&img);
  // (-40, -40) is the midpoint of the diagonal; (-40, 0), sampled afterwards, lies 40 units above
  // it.
  const QPointF mid = plot.PixelOf({-40, -40});
  EXPECT_GE(qGray(img.pixel(mid.toPoint())), 200) << "the line, not the black background";
  EXPECT_EQ(QColor(img.pixel(plot.PixelOf({-40, 0}).toPoint() + QPoint(3, 3))), QColor(Qt::black));
}
