// What the response plot keeps for painting and what it brings to the screen:
// its page images are made at the first paint and given up while it is
// hidden, plots of one size and grid share their grid image, and an update
// of the curves repaints the plot page alone, so that what the screen shows
// is always what a full paint of the control draws.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "ResponsePlotScene.h"

namespace {

constexpr int kW = 1070, kH = 255;

// Runs the event loop until `done` holds, for at most five seconds.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The rectangles of the paint events a widget gets.
struct PaintRecorder : QObject {
  std::vector<QRect> rects;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

struct ShownPlot {
  std::unique_ptr<QWidget> page = std::make_unique<QWidget>();  // stands for a page of the window
  LMyFFTDrawPhase* widget = new LMyFFTDrawPhase(page.get());
  curves::Plot plot{widget, ChannelColours(scene::kInputs)};
  std::array<scene::Band, 9> bands = scene::Out1Bands();

  ShownPlot() {
    page->resize(kW, kH);
    widget->UseResponsePlotSettings();
    widget->setGeometry(0, 0, kW, kH);
    scene::FillChannel(plot, bands, scene::kChannel);
    scene::DrawOverlays(plot, scene::OtherTotals());
    scene::ShowSelectedBand(plot, bands);
    widget->SetParameterDisplay(true);
  }
  void Show() {
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }
  QImage OnScreen() const {
    return page->screen()
        ->grabWindow(page->winId(), 0, 0, widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage FullPaint() const { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  bool ScreenShowsFullPaint() const { return OnScreen() == FullPaint(); }
  // A drag step of the selected band, as the EQ editor makes it.
  void MoveSelectedBand(double gain) {
    scene::Band& b = bands[scene::kSelectedBand];
    b.gain = gain;
    curves::SetFilterCurve(plot.Curve(scene::kSelectedBand), b.gain, b.hz, enc::QTable[b.qIndex],
                           curves::FilterKind::Peak);
    plot.DrawEqPoint(scene::kSelectedBand, static_cast<float>(b.gain), curves::Plot::kShapeBand);
    scene::ShowSelectedBand(plot, bands);
    plot.DrawTotalCurve(scene::kChannel);
    widget->UpdateCurvePage();
  }
};

}  // namespace

TEST(PlotLayers, CurveUpdatesRepaintThePlotPageAloneAndTheScreenMatchesAFullPaint) {
  ShownPlot s;
  PaintRecorder paints;
  s.widget->installEventFilter(&paints);
  s.Show();
  ASSERT_TRUE(WaitFor([&] { return !paints.rects.empty() && s.ScreenShowsFullPaint(); }));

  // Drag steps: only the plot page is painted, and the labels around it stay.
  for (double gain : {-6.0, 3.5, 11.0}) {
    SCOPED_TRACE(gain);
    paints.rects.clear();
    s.MoveSelectedBand(gain);
    ASSERT_TRUE(WaitFor([&] { return !paints.rects.empty(); }));
    for (const QRect& r : paints.rects) EXPECT_TRUE(s.widget->PlotPageRect().contains(r)) << r.width();
    EXPECT_TRUE(WaitFor([&] { return s.ScreenShowsFullPaint(); }));
  }

  // New limits move the labels: the whole control is painted again.
  paints.rects.clear();
  s.widget->SetYMax(12);
  s.widget->SetYMin(-12);
  s.widget->UpdateCurvePage();
  ASSERT_TRUE(WaitFor([&] { return !paints.rects.empty(); }));
  EXPECT_TRUE(paints.rects.back().contains(s.widget->rect()));
  EXPECT_TRUE(WaitFor([&] { return s.ScreenShowsFullPaint(); }));
}

TEST(PlotLayers, LabelsThatFollowTheCurvesReachTheScreenWithThem) {
  // An auto-scaled plot: a curve of a new range changes the level labels,
  // and UpdateCurvePage brings them with the curve.
  ShownPlot s;
  s.widget->SetYAutoScale(true);
  s.Show();
  ASSERT_TRUE(WaitFor([&] { return s.ScreenShowsFullPaint(); }));
  const std::vector<double> wide(4096, 40.0);
  s.widget->FFTDraw(wide.data(), 4096, 30, 0x00FFFF, 0);
  s.widget->UpdateCurvePage();
  EXPECT_TRUE(WaitFor([&] { return s.ScreenShowsFullPaint(); }));
  EXPECT_EQ(s.widget->YLabels().front().text, "+40dB");
}

TEST(PlotLayers, AHiddenPlotGivesUpItsImagesAndPaintsTheSameWhenShownAgain) {
  ShownPlot s;
  EXPECT_EQ(s.widget->OwnLayerBytes(), 0);  // nothing before the first paint
  EXPECT_EQ(s.widget->GridLayerPixels(), nullptr);
  s.Show();
  ASSERT_TRUE(WaitFor([&] { return s.widget->OwnLayerBytes() > 0 && s.ScreenShowsFullPaint(); }));
  const QImage before = s.OnScreen();

  s.page->hide();  // as a page of the window is hidden when another shows
  EXPECT_EQ(s.widget->OwnLayerBytes(), 0);
  EXPECT_EQ(s.widget->GridLayerPixels(), nullptr);

  // Hidden, it still takes every change; shown again it paints what it holds.
  s.MoveSelectedBand(-9);
  s.MoveSelectedBand(scene::Out1Bands()[scene::kSelectedBand].gain);
  EXPECT_EQ(s.widget->OwnLayerBytes(), 0);
  s.Show();
  ASSERT_TRUE(WaitFor([&] { return s.widget->OwnLayerBytes() > 0 && s.ScreenShowsFullPaint(); }));
  EXPECT_EQ(s.OnScreen(), before);

  // Resized and given a new curve while hidden, it paints at the new size
  // what a plot never hidden paints.
  s.page->hide();
  s.widget->resize(kW - 300, kH);
  s.MoveSelectedBand(-4.5);
  s.Show();
  ASSERT_TRUE(WaitFor([&] { return s.widget->OwnLayerBytes() > 0 && s.ScreenShowsFullPaint(); }));
  ShownPlot fresh;
  fresh.widget->resize(kW - 300, kH);
  fresh.MoveSelectedBand(-4.5);
  EXPECT_EQ(s.FullPaint(), fresh.FullPaint());
  EXPECT_EQ(s.widget->GridLayerPixels(), fresh.widget->GridLayerPixels());
}

TEST(PlotLayers, PlotsOfOneSizeAndGridShareOneGridImage) {
  auto rendered = [](LMyFFTDrawPhase& p, QSize size) {
    p.UseResponsePlotSettings();
    p.resize(size);
    QImage image(size, QImage::Format_RGB32);
    p.render(&image);
    return image;
  };
  LMyFFTDrawPhase a, b, narrow;
  const QImage imageA = rendered(a, QSize(kW, kH));
  rendered(b, QSize(kW, kH));
  rendered(narrow, QSize(530, kH));
  ASSERT_NE(a.GridLayerPixels(), nullptr);
  EXPECT_EQ(a.GridLayerPixels(), b.GridLayerPixels());
  EXPECT_NE(a.GridLayerPixels(), narrow.GridLayerPixels());

  // Another grid (the phase view's) is b's own; back in the same view the two
  // share again, and what a shows never changed.
  b.SetNumHorzGrid(7);
  QImage image(kW, kH, QImage::Format_RGB32);
  b.render(&image);
  EXPECT_NE(a.GridLayerPixels(), b.GridLayerPixels());
  b.SetNumHorzGrid(11);
  b.render(&image);
  EXPECT_EQ(a.GridLayerPixels(), b.GridLayerPixels());
  EXPECT_EQ(image, imageA);
  a.render(&image);
  EXPECT_EQ(image, imageA);
}

TEST(PlotLayers, APlotWithNothingOverItsCurvesKeepsOneImageAndShowsMarkersAddedLater) {
  // As the Gain page's plots: curves only, no marker, text or band fill.
  QWidget page;
  page.resize(kW, kH);
  auto* widget = new LMyFFTDrawPhase(&page);
  widget->UseResponsePlotSettings();
  widget->setGeometry(0, 0, kW, kH);
  curves::Plot plot{widget, ChannelColours(scene::kInputs)};
  scene::DrawOverlays(plot, scene::OtherTotals());
  const auto onScreen = [&] {
    return page.screen()
        ->grabWindow(page.winId(), 0, 0, widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const auto fullPaint = [&] { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  const qsizetype oneImage = qsizetype{widget->PlotPageRect().width()} * widget->PlotPageRect().height() * 4;
  ASSERT_TRUE(WaitFor([&] { return widget->OwnLayerBytes() > 0 && onScreen() == fullPaint(); }));
  EXPECT_EQ(widget->OwnLayerBytes(), oneImage);

  // New curves are drawn in the layer's own buffer and reach the screen.
  const QImage before = onScreen();
  const std::vector<double> raised(4096, 6.0);
  widget->FFTDraw(raised.data(), 4096, curves::Plot::kFirstOverlaySlot, 0x00FFFF, 0);
  widget->UpdateCurvePage();
  ASSERT_TRUE(WaitFor([&] { return onScreen() != before && onScreen() == fullPaint(); }));
  EXPECT_EQ(widget->OwnLayerBytes(), oneImage);

  // A marker needs a page of its own; the layer under it stays as it was.
  const QImage curvesOnly = onScreen();
  widget->DrawBlock(0, 1500, 0x00FF00, 0, false, LMyFFTDrawPhase::kCircle);
  widget->UpdateCurvePage();
  ASSERT_TRUE(WaitFor([&] { return onScreen() != curvesOnly && onScreen() == fullPaint(); }));
  EXPECT_EQ(widget->OwnLayerBytes(), 2 * oneImage);

  // Hidden again, the page is the layer once more and shows the curves alone.
  widget->DrawBlock(0, 1500, 0x00FF00, 0, true, LMyFFTDrawPhase::kCircle);
  widget->UpdateCurvePage();
  ASSERT_TRUE(WaitFor([&] { return onScreen() == curvesOnly; }));
  EXPECT_EQ(widget->OwnLayerBytes(), oneImage);
}
