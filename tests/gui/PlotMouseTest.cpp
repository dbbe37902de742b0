// The mouse on the channel plots of the real window, with a recording link:
// held-button drags of bands and filters, pointer positions given in the
// plot page's pixels and converted through the plot's own mapping, the pick
// priority and tolerance, the hover cursor, how a drag ends, and the "show
// all" button.

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

#include "ChannelEditorSupport.h"
#include "WindowParts.h"
#include "EditorRecording.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/Plot.h"
#include "controls/curves/ResponseGrid.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "dialogs/TfmInformation.h"
#include "controls/curves/EqBandEntry.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

namespace {

constexpr int kInA = 0;
constexpr int kOut1 = 3;  // HT5522

// What a pointer at a widget pixel sets, by the rules of the plot mouse with
// the plot page's real origin: the point index and level under the pointer,
// the frequency on the 1/30-octave grid (19.7 Hz to 20160 Hz), the gain in
// whole tenths within +-12 dB, 1 dB lower for a band below 0 dB.
struct Value {
  int freqIndex;
  int gainCode;
};
Value Reference(const LMyFFTDrawPhase* p, QPoint widget, bool bandBelowZero) {
  const QRect page = p->PlotPageRect();
  const double x = p->XMin() + double(widget.x() - page.left()) / page.width() * (p->XMax() - p->XMin());
  double hz = enc::IndexToFreq(*enc::FreqToIndex(std::pow(10.0, std::log10(48000.0) * x / 4096)));
  hz = hz < 19.6 ? 19.7 : hz > 20160 ? 20160 : hz;
  double down = double(widget.y() - page.top()) / page.height() * (p->YMax() - p->YMin()) + p->YMin();
  if (bandBelowZero) down += 1;
  down = std::clamp(down, -12.0, 12.0);
  return {std::min(*enc::FreqToIndex(hz), 300), static_cast<int>(std::trunc(-10 * down)) + 120};
}

class PlotMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    w->ShowPage(kInA);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.w.get());
  }
  void TearDown() override { EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1) << "a drag outlived its test"; }

  const ChannelControls& C(int c) const { return w->Channel(c); }
  LMyFFTDrawPhase* Plot(int c) const { return C(c).plot.fftDraw; }
  MyPEQAllpass* Table(int c) const { return C(c).eq.peqPeq; }
  // A page pixel as a widget pixel of the channel's plot.
  QPoint Widget(int c, QPoint page) const { return Plot(c)->PlotPageRect().topLeft() + page; }
  QPoint Marker(int c, int n) const { return Widget(c, Plot(c)->GetBlockPos(n)); }
  // The widget pixel of a frequency and level, through the plot's mapping.
  QPoint At(int c, double hz, double db) const {
    const LMyFFTDrawPhase* p = Plot(c);
    return p->PlotPageRect().topLeft() +
           QPoint(static_cast<int>(p->ScreenX(curves::GridPosition(hz))), static_cast<int>(p->ScreenY(db)));
  }
  // The widget pixel at a level in marker n's column.
  QPoint AtLevel(int c, int n, double db) const {
    const LMyFFTDrawPhase* p = Plot(c);
    return {Marker(c, n).x(), p->PlotPageRect().top() + static_cast<int>(p->ScreenY(db))};
  }
  void Press(int c, QPoint at, Qt::MouseButton b = Qt::LeftButton) { mouse::Press(Plot(c), at, b); }
  void Move(int c, QPoint at) { mouse::Move(Plot(c), at); }
  void Release(int c, QPoint at, Qt::MouseButton b = Qt::LeftButton) { mouse::Release(Plot(c), at, b); }
  // The model as the unit would hold it, shown in the window.
  void Load(const std::function<void(LUnitControl&)>& set) {
    {
      const UpdatingGuard updating = w->RaiseUpdating();
      w->Unit().LoadDefaults();
      set(w->Unit());
    }
    w->LoadUnitToControls();
    w.ClearSent();
  }
  void SettleDrag() const {
    (void)QTest::qWaitFor([this] { return !Child<QTimer>(*w, "tmMouseEqCurve")->isActive() && !Child<QTimer>(*w, "tmHpLpCurve")->isActive(); }, 2000);
  }
  std::vector<WindowFrame> Frames(uint8_t code) const { return w.SentWithCode(code); }

  RecordingEditor w{models::Ht5522()};
};

// ---- band and filter drags ---------------------------------------------------------

TEST_F(PlotMouse, ABandFollowsThePointerWhileTheLeftButtonIsHeld) {
  const int b = 3;  // band 4 of InA: 500 Hz, 0 dB, Q 3.00
  const QRect page = Plot(kInA)->PlotPageRect();
  Press(kInA, Marker(kInA, b));
  ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), b);
  EXPECT_TRUE(C(kInA).eq.rzbEq[b]->isDown());
  EXPECT_EQ(Table(kInA)->GetNowIndex(), b);
  w.ClearSent();

  struct Case {
    const char* what;
    QPoint to;
  };
  const Case cases[] = {
      {"1 kHz, +6 dB", At(kInA, 1000, 6.0)},
      {"80 Hz, -6 dB", At(kInA, 80, -6.0)},
      {"below 0 dB: 1 dB under the pointer", At(kInA, 2500, -3.0)},
      {"above the +12 dB line", At(kInA, 5000, 15.0)},
      {"below the -12 dB line", At(kInA, 5000, -15.0)},
      {"left of the plot", QPoint(page.left() - 20, page.center().y())},
      {"right of the plot", QPoint(page.right() + 20, page.center().y())},
      {"between grid frequencies", QPoint(page.left() + page.width() / 3 + 1, page.top() + 40)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const bool below = Table(kInA)->GetGainValue(b) < 0;
    const Value v = Reference(Plot(kInA), k.to, below);
    Move(kInA, k.to);
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), b);
    EXPECT_EQ(Table(kInA)->GetFreqStep(b) - eqentry::kMinFreqStep, v.freqIndex);
    EXPECT_EQ(Table(kInA)->GetGainStep(b) + 120, v.gainCode);
    const EqBandRecord stored = w->Unit().GetBand(kInA, b);
    EXPECT_EQ(stored.freq, v.freqIndex);
    EXPECT_EQ(stored.gain, v.gainCode);
    ASSERT_FALSE(Frames(cmd::CM_MCS_PEQ).empty());
    EXPECT_EQ(Frames(cmd::CM_MCS_PEQ).back(), PeqFrame(kInA, b, Band(v.gainCode, v.freqIndex, 35, 0), 0));
  }
  // The ends of the ranges and the +1 of a band below 0 dB, as values.
  EXPECT_EQ(Reference(Plot(kInA), At(kInA, 5000, 15.0), false).gainCode, 240);
  EXPECT_EQ(Reference(Plot(kInA), At(kInA, 5000, -15.0), false).gainCode, 0);
  EXPECT_EQ(Reference(Plot(kInA), QPoint(page.left() - 20, 50), false).freqIndex, 0);
  EXPECT_EQ(Reference(Plot(kInA), QPoint(page.right() + 20, 50), false).freqIndex, 300);
  const QPoint minus3 = At(kInA, 2500, -3.0);
  EXPECT_EQ(Reference(Plot(kInA), minus3, true).gainCode, Reference(Plot(kInA), minus3, false).gainCode - 10);
  // One frame a move.
  EXPECT_EQ(Frames(cmd::CM_MCS_PEQ).size(), std::size(cases));

  const QPoint last = cases[std::size(cases) - 1].to;
  Release(kInA, last);
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
  SettleDrag();
  // The sliders, the curve and the marker show the band from the timer.
  const double hz = Table(kInA)->GetFreqValue(b), db = Table(kInA)->GetGainValue(b);
  EXPECT_EQ(C(kInA).eq.isEqFreq->position(), Table(kInA)->GetFreqStep(b) - eqentry::kMinFreqStep);
  EXPECT_EQ(C(kInA).eq.isEqGain->position(), Table(kInA)->GetGainStep(b) + 120);
  const curves::FilterCurve& curve = w->ChannelPlot(kInA)->Curve(b);
  EXPECT_DOUBLE_EQ(curve.frequency, hz);
  EXPECT_DOUBLE_EQ(curve.gain, db);
  EXPECT_EQ(Plot(kInA)->GetBlockPos(b).x(), static_cast<int>(Plot(kInA)->ScreenX(curves::GridPosition(hz))));
  EXPECT_TRUE(C(kInA).plot.lbFftParam->isVisible());
  // A plain move after the release edits nothing.
  w.ClearSent();
  Move(kInA, At(kInA, 300, 3.0));
  EXPECT_TRUE(Frames(cmd::CM_MCS_PEQ).empty());
  EXPECT_EQ(Table(kInA)->GetFreqValue(b), hz);
}

TEST_F(PlotMouse, ThePointerAndTheDraggedMarkerAgreeAtEverySize) {
  w->show();
  for (QSize size : {QSize(1118, 720), QSize(1500, 950), QSize(1300, 780)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    (void)QTest::qWaitFor([&] { return w->size() == size; });
    QApplication::processEvents();
    const QRect page = Plot(kInA)->PlotPageRect();
    ASSERT_GT(page.width(), 0);
    // Band 2 dragged to a pixel, then picked again at that pixel.
    const QPoint target = page.topLeft() + QPoint(page.width() / 2 + 7, page.height() / 3);
    Press(kInA, Marker(kInA, 1));
    ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), 1);
    Move(kInA, target);
    Release(kInA, target);
    SettleDrag();
    const QPoint marker = Marker(kInA, 1);
    // Within half a grid step across and a tenth of a dB (under a pixel) down.
    const double step = Plot(kInA)->ScreenX(curves::GridPosition(enc::IndexToFreq(171))) -
                        Plot(kInA)->ScreenX(curves::GridPosition(enc::IndexToFreq(170)));
    EXPECT_LE(std::abs(marker.x() - target.x()), step / 2 + 1);
    EXPECT_LE(std::abs(marker.y() - target.y()), 1);
    EXPECT_EQ(w->editors.plotMouse->MarkerAt(kInA, target), 1);
    // A move outside the old marker's strip: the band is where the pointer left it.
    Press(kInA, target);
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), 1);
    Release(kInA, target);
  }
}

TEST_F(PlotMouse, AFilterMarkerDragsItsFrequencyAndSendsTwice) {
  struct Case {
    const char* what;
    int marker;
    bool highPass;
    double hz;
  };
  const Case cases[] = {{"high-pass to 100 Hz", curves::Plot::kHighPassSlot, true, 100},
                        {"low-pass to 5 kHz", curves::Plot::kLowPassSlot, false, 5000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const form::CrossoverFilter f = C(kInA).xo.Filter(k.highPass);
    const QColor normal = f.text->palette().color(QPalette::Text);
    Press(kInA, Marker(kInA, k.marker));
    ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), k.marker);
    EXPECT_EQ(Table(kInA)->GetNowIndex(), 0) << "no band is picked";
    w.ClearSent();
    const QPoint to = At(kInA, k.hz, 2.0);
    const Value v = Reference(Plot(kInA), to, false);
    Move(kInA, to);
    EXPECT_EQ(f.freq->position(), v.freqIndex);
    EXPECT_EQ(f.text->text(), CrossoverEditor::FreqText(v.freqIndex, false));
    // The slider's own send, then the drag's; the filter stays bypassed (slope 0).
    const WindowFrame frame =
        k.highPass ? Sent(CM_MCS_HIGH_PASS(1, kInA, static_cast<unsigned>(v.freqIndex), 0), cmd::kReplaceable)
                   : Sent(CM_MCS_LOW_PASS(1, kInA, static_cast<unsigned>(v.freqIndex), 0), cmd::kReplaceable);
    EXPECT_EQ(Frames(frame.code()), (std::vector<WindowFrame>{frame, frame}));
    EXPECT_TRUE(Frames(cmd::CM_MCS_PEQ).empty());
    EXPECT_EQ(k.highPass ? w->Unit().GetCrossover(kInA).hpFreq : w->Unit().GetCrossover(kInA).lpFreq,
              v.freqIndex);
    // The band selection gives way: no row highlighted, its button up; the box is green.
    EXPECT_EQ(Table(kInA)->HighlightedRow(), -1);
    EXPECT_FALSE(C(kInA).eq.rzbEq[0]->isDown());
    EXPECT_EQ(f.text->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    SettleDrag();
    EXPECT_DOUBLE_EQ(w->ChannelPlot(kInA)->Curve(k.marker).frequency,
                     static_cast<float>(enc::IndexToFreq(v.freqIndex)));
    Release(kInA, to);
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
    EXPECT_EQ(f.text->palette().color(QPalette::Text), normal);
    // Band 1 selected again for the next case.
    QTest::mouseClick(C(kInA).eq.rzbEq[0], Qt::LeftButton);
  }
}

// ---- picking -----------------------------------------------------------------------

TEST_F(PlotMouse, APressPicksTheFiltersBeforeTheBandsAndTheLowestBand) {
  const auto at1k = [](LUnitControl& u, int b) { u.SetBand(kInA, b, Band(120, 170, 35, 0), 0); };
  const auto filtersAt1k = [](LUnitControl& u, bool lowPassToo) {
    u.SetHighPass(kInA, 170, 3);
    if (!lowPassToo) return;
    CrossoverRecord x = u.GetCrossover(kInA);
    x.lpFreq = 170;
    x.lpSlope = 3;
    u.SetLowPass(kInA, x);
  };
  struct Case {
    const char* what;
    std::function<void(LUnitControl&)> set;
    int pressOn;  // the marker whose place is pressed
    int picked;
    int selected;  // the band selected afterwards
  };
  const Case cases[] = {
      {"two bands on one spot: the lower", [&](LUnitControl& u) { at1k(u, 2), at1k(u, 5); }, 5, 2, 2},
      {"three bands: the lowest", [&](LUnitControl& u) { at1k(u, 6), at1k(u, 1), at1k(u, 4); }, 6, 1, 1},
      {"a band under the high-pass marker", [&](LUnitControl& u) { at1k(u, 4), filtersAt1k(u, false); }, 4,
       curves::Plot::kHighPassSlot, 0},
      {"the low-pass over the high-pass", [&](LUnitControl& u) { at1k(u, 4), filtersAt1k(u, true); }, 4,
       curves::Plot::kLowPassSlot, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Load(k.set);
    const QPoint on = Marker(kInA, k.pressOn);
    Press(kInA, on);
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), k.picked);
    EXPECT_EQ(Table(kInA)->GetNowIndex(), k.selected);
    EXPECT_TRUE(C(kInA).eq.rzbEq[static_cast<std::size_t>(k.selected)]->isDown());
    EXPECT_EQ(w->editors.plotMouse->MarkerAt(kInA, on), k.picked);
    Release(kInA, on);
    EXPECT_TRUE(w.sent().empty()) << "a press sends nothing";
  }
}

TEST_F(PlotMouse, AMarkerIsHitWithinItsStripAndLevelWindow) {
  // A band at +6 dB and one at -6 dB, apart from every other marker.
  Load([](LUnitControl& u) {
    u.SetBand(kInA, 0, Band(180, 30, 35, 0), 0);   // +6 dB at 36 Hz
    u.SetBand(kInA, 7, Band(60, 260, 35, 0), 0);   // -6 dB at 8 kHz
  });
  struct Case {
    const char* what;
    int band;
    QPoint offset;        // from the marker, in pixels; or
    double level = 999;  // a level in the marker's column
    bool hit;
  };
  const Case cases[] = {
      {"3 pixels right", 0, {3, 0}, 999, true},       {"4 pixels left", 0, {-4, 0}, 999, true},
      {"5 pixels right", 0, {5, 0}, 999, false},      {"6 pixels left", 0, {-6, 0}, 999, false},
      {"+6.5 dB", 0, {}, 6.5, true},                  {"+4.5 dB", 0, {}, 4.5, true},
      {"+7.5 dB", 0, {}, 7.5, false},                 {"+3.8 dB", 0, {}, 3.8, false},
      {"below 0: -4.5 dB (2 dB above)", 7, {}, -4.5, true},
      {"below 0: -6.8 dB", 7, {}, -6.8, true},
      {"below 0: -7.5 dB", 7, {}, -7.5, false},
      {"below 0: -3.5 dB", 7, {}, -3.5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const QPoint on = k.level == 999 ? Marker(kInA, k.band) + k.offset : AtLevel(kInA, k.band, k.level);
    Press(kInA, on);
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), k.hit ? k.band : -1);
    Release(kInA, on);
  }
}

TEST_F(PlotMouse, OnlyTheLeftButtonPicksButEveryButtonShowsTheCross) {
  const QPoint on = Marker(kInA, 2);
  Press(kInA, on, Qt::RightButton);
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
  EXPECT_EQ(Table(kInA)->GetNowIndex(), 0);
  Move(kInA, on + QPoint(1, 0));
  EXPECT_EQ(Plot(kInA)->cursor().shape(), Qt::CrossCursor);
  Move(kInA, on + QPoint(1, 40));
  EXPECT_EQ(Plot(kInA)->cursor().shape(), Qt::ArrowCursor);
  Release(kInA, on + QPoint(1, 40), Qt::RightButton);
  EXPECT_TRUE(w.sent().empty());
}

TEST_F(PlotMouse, TheHoverStripIsNarrowerAt96Dpi) {
  PlotMouseEditor& mouseEditor = *w->editors.plotMouse;
  const QPoint on = Marker(kInA, 2);
  struct Case {
    int dpi;
    int beside;
    bool cross;
  };
  // 96 dpi: both columns scaled by 1.5 against the same 5.
  const Case cases[] = {{96, 2, true}, {96, 4, false}, {96, -4, false}, {120, 4, true}, {120, -4, true},
                        {120, 5, false}, {72, 4, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dpi << " dpi, " << k.beside << " pixels beside");
    mouseEditor.SetDpiReader([dpi = k.dpi] { return dpi; });
    Move(kInA, on + QPoint(0, 60));  // away, so the next move is a new place
    Move(kInA, on + QPoint(k.beside, 0));
    EXPECT_EQ(Plot(kInA)->cursor().shape(), k.cross ? Qt::CrossCursor : Qt::ArrowCursor);
  }
  // The pick's strip stays the wider one.
  mouseEditor.SetDpiReader([] { return 96; });
  Press(kInA, on + QPoint(4, 0));
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), 2);
  Release(kInA, on + QPoint(4, 0));
}

TEST_F(PlotMouse, TheGainPagePlotsPickNothing) {
  w->ShowPage(w->pages().Gain());
  // Where InA's band 3 would be on InA's own plot.
  const QPoint on = Marker(kInA, 2);
  mouse::Press(Child<LMyFFTDrawPhase>(*w, "fftDrawGainIn"), on);
  mouse::Move(Child<LMyFFTDrawPhase>(*w, "fftDrawGainIn"), on + QPoint(10, 10));
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
  mouse::Release(Child<LMyFFTDrawPhase>(*w, "fftDrawGainIn"), on + QPoint(10, 10));
  EXPECT_EQ(Table(kInA)->GetNowIndex(), 0);
  EXPECT_TRUE(w.sent().empty());
  EXPECT_EQ(Child<LMyFFTDrawPhase>(*w, "fftDrawGainIn")->cursor().shape(), Qt::ArrowCursor);
}

// ---- how a drag ends ---------------------------------------------------------------

TEST_F(PlotMouse, AModalWindowMidDragLeavesNothingDragging) {
  const int b = 2;
  Press(kInA, Marker(kInA, b));
  Move(kInA, At(kInA, 700, 3.0));
  ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), b);
  const EqBandRecord dragged = w->Unit().GetBand(kInA, b);
  w.ClearSent();

  w->ShowInformation("SID_ID_NUMBER_ERROR");
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1) << "the window is blocked: the release will not come";
  Move(kInA, At(kInA, 900, 5.0));  // blocked
  Child<TfmInformation>(*w, "fmInformation")->close();
  w->activateWindow();
  (void)QTest::qWaitForWindowActive(w.w.get());
  // The button is still held as far as the mouse knows; the drag is over.
  Move(kInA, At(kInA, 1200, 8.0));
  Move(kInA, At(kInA, 1300, 9.0));
  Release(kInA, At(kInA, 1300, 9.0));
  EXPECT_TRUE(Frames(cmd::CM_MCS_PEQ).empty());
  EXPECT_EQ(w->Unit().GetBand(kInA, b), dragged);
  // The band table takes edits again.
  EqEntryBox* gain = Table(kInA)->GainBox(b);
  gain->setFocus(Qt::MouseFocusReason);
  (void)QTest::qWaitFor([&] { return gain->hasFocus(); });
  QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(gain, "-5");
  QTest::keyClick(gain, Qt::Key_Return);
  ASSERT_EQ(Frames(cmd::CM_MCS_PEQ).size(), 1u);
  EXPECT_EQ(w->Unit().GetBand(kInA, b).gain, 70);
}

TEST_F(PlotMouse, ADragEndsOnReleaseHideFocusLossAndAMoveWithoutTheButton) {
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"release", [&] { Release(kInA, At(kInA, 300, 1.0)); }},
      {"a move that reports the button up", [&] { mouse::MoveWithoutButton(Plot(kInA), At(kInA, 650, 2.5)); }},
      {"the plot hidden", [&] { w->ShowPage(kOut1); w->ShowPage(kInA); }},
      {"the mouse grab lost",
       [&] {
         QEvent e(QEvent::UngrabMouse);
         QApplication::sendEvent(Plot(kInA), &e);
       }},
      {"the window deactivated",
       [&] {
         QEvent e(QEvent::WindowDeactivate);
         QApplication::sendEvent(w.w.get(), &e);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Press(kInA, Marker(kInA, 1));
    Move(kInA, At(kInA, 300, 1.0));
    ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), 1);
    const EqBandRecord dragged = w->Unit().GetBand(kInA, 1);
    k.end();
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
    w.ClearSent();
    Move(kInA, At(kInA, 2000, -5.0));
    Release(kInA, At(kInA, 2000, -5.0));
    Move(kInA, At(kInA, 2100, -6.0));
    EXPECT_TRUE(Frames(cmd::CM_MCS_PEQ).empty());
    EXPECT_EQ(w->Unit().GetBand(kInA, 1), dragged);
    // Band 2 back where the next case finds it.
    QTest::mouseClick(C(kInA).eq.rzbEq[1], Qt::LeftButton);
    Load([](LUnitControl&) {});
  }
}

TEST_F(PlotMouse, TheTimerDrawsTheBandAndChannelOfItsMove) {
  Child<QTimer>(*w, "tmMouseEqCurve")->setInterval(60000);  // fired by hand below
  const int b = 3;
  Press(kInA, Marker(kInA, b));
  const QPoint to = At(kInA, 2000, 4.0);
  Move(kInA, to);
  Release(kInA, to);
  const double hz = Table(kInA)->GetFreqValue(b), db = Table(kInA)->GetGainValue(b);
  // Another band is picked before the timer comes.
  const curves::FilterCurve before6 = w->ChannelPlot(kInA)->Curve(6);
  QTest::mouseClick(C(kInA).eq.rzbEq[6], Qt::LeftButton);
  ASSERT_EQ(Table(kInA)->GetNowIndex(), 6);
  ASSERT_TRUE(Child<QTimer>(*w, "tmMouseEqCurve")->isActive());
  const form::EqControls& eq = C(kInA).eq;
  const int sliders6[] = {eq.isEqFreq->position(), eq.isEqBw->position(), eq.isEqGain->position()};
  const QString texts6[] = {eq.cvdEqFreq->text(), eq.cvdEqBw->text(), eq.cvdEqGain->text()};
  w->editors.plotMouse->tmMouseEqCurveTimer();
  // The editors stay with the band now selected: a nudge of them edits band 6.
  EXPECT_EQ(eq.isEqFreq->position(), sliders6[0]);
  EXPECT_EQ(eq.isEqBw->position(), sliders6[1]);
  EXPECT_EQ(eq.isEqGain->position(), sliders6[2]);
  EXPECT_EQ(eq.cvdEqFreq->text(), texts6[0]);
  EXPECT_EQ(eq.cvdEqBw->text(), texts6[1]);
  EXPECT_EQ(eq.cvdEqGain->text(), texts6[2]);
  EXPECT_EQ(Table(kInA)->GetNowIndex(), 6);
  EXPECT_DOUBLE_EQ(w->ChannelPlot(kInA)->Curve(b).frequency, hz);
  EXPECT_DOUBLE_EQ(w->ChannelPlot(kInA)->Curve(b).gain, db);
  EXPECT_EQ(w->ChannelPlot(kInA)->Curve(6).frequency, before6.frequency);
  EXPECT_EQ(w->ChannelPlot(kInA)->Curve(6).gain, before6.gain);
  EXPECT_EQ(Plot(kInA)->GetBlockPos(b).x(), static_cast<int>(Plot(kInA)->ScreenX(curves::GridPosition(hz))));
  Child<QTimer>(*w, "tmMouseEqCurve")->setInterval(1);
}

// ---- parameter texts ---------------------------------------------------------------

TEST_F(PlotMouse, ShowAllSwitchesTheTextsOfEveryMarker) {
  LBmpButton* showAll = C(kInA).plot.vrbEqShowAll;
  EXPECT_FALSE(Plot(kInA)->ParameterDisplay());
  QTest::mouseClick(showAll, Qt::LeftButton);
  EXPECT_TRUE(showAll->isDown());
  EXPECT_TRUE(Plot(kInA)->ParameterDisplay());
  EXPECT_FALSE(Plot(kOut1)->ParameterDisplay()) << "each plot its own";
  QTest::mouseClick(showAll, Qt::LeftButton);
  EXPECT_FALSE(Plot(kInA)->ParameterDisplay());
}

}  // namespace
