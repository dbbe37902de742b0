// The crossover editor in the real window with a recording link: slider
// steps, slopes and bypass become high-pass and low-pass frames, texts and
// curves; the timers keep their own values; codes out of range load without
// a crash or a send and are kept until the user picks a slope.

#include <gtest/gtest.h>

#include <QWheelEvent>

#include "EditorRecording.h"
#include "WindowParts.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/CrossoverTables.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/CrossoverEditor.h"

namespace {

constexpr int kInA = 0;

WindowFrame HighPass(int ch, int freq, int slope) {
  return Sent(CM_MCS_HIGH_PASS(1, static_cast<unsigned>(ch), static_cast<unsigned>(freq), static_cast<unsigned>(slope)),
              cmd::kReplaceable);
}
WindowFrame LowPass(int ch, int freq, int slope) {
  return Sent(CM_MCS_LOW_PASS(1, static_cast<unsigned>(ch), static_cast<unsigned>(freq), static_cast<unsigned>(slope)),
              cmd::kReplaceable);
}

// The filter's response as the curve library composes it on a fresh plot.
curves::Response Composed(bool highPass, int slope, double hz, bool phase = false) {
  curves::Plot plot(nullptr, {});
  plot.SetPhaseView(phase);
  curves::ComposeCrossoverCurve(plot, highPass, slope, hz);
  return plot.Curve(highPass ? curves::Plot::kHighPassSlot : curves::Plot::kLowPassSlot).response;
}

class CrossoverEditing : public ::testing::Test {
 protected:
  void SetUp() override { w->ShowPage(kInA); }

  form::CrossoverFilter F(int c, bool highPass) const { return w->Channel(c).xo.Filter(highPass); }
  curves::Plot& PlotOf(int c) const { return *w->ChannelPlot((c)); }
  const curves::Response& Curve(int c, bool highPass) const {
    return PlotOf(c).Curve(highPass ? curves::Plot::kHighPassSlot : curves::Plot::kLowPassSlot).response;
  }
  // Picks a slope as a user does, with the keyboard on the selector.
  void ChooseSlope(LComboBox* box, int item) {
    box->setFocus(Qt::MouseFocusReason);
    (void)QTest::qWaitFor([&] { return box->hasFocus(); });
    box->setItemIndex(item > 0 ? item - 1 : 1);
    QTest::keyClick(box, item > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->itemIndex(), item);
  }
  std::vector<WindowFrame> Filters() const {
    std::vector<WindowFrame> out;
    for (const WindowFrame& f : w.sent())
      if (f.code() == cmd::CM_MCS_HIGH_PASS || f.code() == cmd::CM_MCS_LOW_PASS) out.push_back(f);
    return out;
  }

  RecordingEditor w{models::Ht5522()};
};

TEST_F(CrossoverEditing, ASliderSendsEveryStepAndItsCurveFollowsFromTheTimer) {
  // The default program: both filters bypassed, the selectors on "LK -48".
  const form::CrossoverFilter hp = F(kInA, true), lp = F(kInA, false);
  ASSERT_TRUE(hp.bypass->isDown());
  QTest::mouseClick(hp.bypass, Qt::LeftButton);  // "LK -48" (slope 20) in use
  struct Case {
    bool highPass;
    int position;
    const char* text;  // after an edit, with the leading blank below 1 kHz
  };
  const Case cases[] = {{true, 61, " 80.6Hz"}, {true, 169, " 977.2Hz"}, {true, 170, "1.00KHz"},
                        {false, 278, "12.13KHz"}, {false, 0, " 19.7Hz"}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.position);
    const form::CrossoverFilter f = t.highPass ? hp : lp;
    w.ClearSent();
    f.freq->setPosition(t.position);
    EXPECT_EQ(f.text->text(), QString::fromLatin1(t.text));
    // Stored and sent at once; the slope the filter has: high-pass in use, low-pass bypassed.
    ASSERT_EQ(Filters().size(), 1u);
    EXPECT_EQ(Filters()[0], t.highPass ? HighPass(kInA, t.position, 20) : LowPass(kInA, t.position, 0));
    w.Settle();
    EXPECT_EQ(Curve(kInA, t.highPass), Composed(t.highPass, t.highPass ? 20 : 0,
                                                static_cast<float>(enc::IndexToFreq(t.position))));
  }
  const CrossoverRecord x = w->Unit().GetCrossover(kInA);
  EXPECT_EQ(x.hpFreq, 170);
  EXPECT_EQ(x.hpSlope, 20);
  EXPECT_EQ(x.lpFreq, 0);
  EXPECT_EQ(x.lpSlope, 0);
}

TEST_F(CrossoverEditing, EverySlopeIsSentAndDrawnAtOnce) {
  const form::CrossoverFilter hp = F(kInA, true), lp = F(kInA, false);
  QTest::mouseClick(hp.bypass, Qt::LeftButton);
  QTest::mouseClick(lp.bypass, Qt::LeftButton);
  hp.freq->setPosition(61);   // 80.6 Hz
  lp.freq->setPosition(260);  // 8 kHz
  w.Settle();
  for (bool highPass : {true, false}) {
    const form::CrossoverFilter f = highPass ? hp : lp;
    for (int item = 0; item < 20; ++item) {
      SCOPED_TRACE(std::string(curves::SlopeNames[static_cast<std::size_t>(item)]));
      w.ClearSent();
      ChooseSlope(f.slope, item);
      ASSERT_EQ(Filters().size(), 1u);
      EXPECT_EQ(Filters()[0], highPass ? HighPass(kInA, 61, item + 1) : LowPass(kInA, 260, item + 1));
      EXPECT_EQ(Curve(kInA, highPass),
                Composed(highPass, item + 1, enc::IndexToFreq(highPass ? 61 : 260)))
          << "drawn without the timer";
    }
  }
  // "LK -24" is at -6 dB at its frequency, "BW -24" at -3 dB.
  ChooseSlope(hp.slope, 9);
  const int at = static_cast<int>(std::lround(curves::GridPosition(enc::IndexToFreq(61))));
  EXPECT_NEAR(Curve(kInA, true)[static_cast<std::size_t>(at)], -6.0, 0.3);
  ChooseSlope(hp.slope, 7);
  EXPECT_NEAR(Curve(kInA, true)[static_cast<std::size_t>(at)], -3.0, 0.3);
}

TEST_F(CrossoverEditing, BypassSendsSlopeZeroAndBackTheSelectorsSlope) {
  const form::CrossoverFilter lp = F(kInA, false);
  lp.freq->setPosition(250);
  ChooseSlope(lp.slope, 4);  // "LK -12", with the bypass still down: sent as bypassed
  ASSERT_TRUE(lp.bypass->isDown());
  w.ClearSent();
  QTest::mouseClick(lp.bypass, Qt::LeftButton);  // in use
  EXPECT_FALSE(lp.bypass->isDown());
  ASSERT_EQ(Filters().size(), 1u);
  EXPECT_EQ(Filters()[0], LowPass(kInA, 250, 5));
  EXPECT_EQ(Curve(kInA, false), Composed(false, 5, enc::IndexToFreq(250)));
  w.ClearSent();
  QTest::mouseClick(lp.bypass, Qt::LeftButton);  // bypassed
  EXPECT_EQ(Filters()[0], LowPass(kInA, 250, 0));
  EXPECT_TRUE(std::all_of(Curve(kInA, false).begin(), Curve(kInA, false).end(), [](double v) { return v == 0; }));
  EXPECT_EQ(lp.slope->itemIndex(), 4) << "the selector keeps its slope";
}

TEST_F(CrossoverEditing, WhileUpdatingASlopeIsDrawnButNotSentAndASliderDoesNeither) {
  const form::CrossoverFilter hp = F(kInA, true);
  QTest::mouseClick(hp.bypass, Qt::LeftButton);
  w.ClearSent();
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    ChooseSlope(hp.slope, 7);
    hp.freq->setPosition(100);
  }
  w.Settle();
  EXPECT_TRUE(Filters().empty());
  EXPECT_EQ(Curve(kInA, true), Composed(true, 8, enc::IndexToFreq(0)));
  EXPECT_EQ(w->Unit().GetCrossover(kInA).hpSlope, 20) << "only the bypass click was stored";
}

TEST_F(CrossoverEditing, TheWheelNeverChangesASlope) {
  for (bool highPass : {true, false}) {
    LComboBox* box = F(kInA, highPass).slope;
    const int before = box->itemIndex();
    w.ClearSent();
    QWheelEvent e(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &e);
    EXPECT_EQ(box->itemIndex(), before);
    EXPECT_TRUE(Filters().empty());
  }
}

// The texts differ by path, as the window always showed them: no leading
// blank at load, one after an edit.
TEST_F(CrossoverEditing, LoadShowsTheModelsFiltersWithTheirTexts) {
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetHighPass(kInA, 41, 3);
    CrossoverRecord x = w->Unit().GetCrossover(kInA);
    x.lpFreq = 300, x.lpSlope = 20;
    w->Unit().SetLowPass(kInA, x);
  }
  w.ClearSent();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.sent().empty());
  const form::CrossoverFilter hp = F(kInA, true), lp = F(kInA, false);
  EXPECT_EQ(hp.text->text(), QStringLiteral("50.8Hz"));
  EXPECT_EQ(lp.text->text(), QStringLiteral("20.16KHz"));
  EXPECT_EQ(hp.slope->itemIndex(), 2);
  EXPECT_FALSE(hp.bypass->isDown());
  EXPECT_EQ(lp.slope->itemIndex(), 19);
  EXPECT_FALSE(lp.bypass->isDown());
  EXPECT_EQ(Curve(kInA, true), Composed(true, 3, static_cast<float>(enc::IndexToFreq(41))));
  hp.freq->setPosition(40);
  hp.freq->setPosition(41);
  EXPECT_EQ(hp.text->text(), QStringLiteral(" 50.8Hz"));
  // A slope code of 0 presses the bypass and leaves the selector as it was.
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetHighPass(kInA, 41, 0);
  }
  w->LoadUnitToControls();
  EXPECT_TRUE(hp.bypass->isDown());
  EXPECT_EQ(hp.slope->itemIndex(), 2);
}

// Each timer keeps its own pending values: a band's slider and two filters'
// sliders moved in one pass all arrive where they were moved.
TEST_F(CrossoverEditing, TimersArmedInOnePassKeepTheirOwnValues) {
  const int out1 = models::Ht5522().nIn;
  QTest::mouseClick(F(kInA, true).bypass, Qt::LeftButton);
  QTest::mouseClick(F(out1, false).bypass, Qt::LeftButton);
  w->Channel(kInA).eq.rzbEq[2]->click();
  w.ClearSent();
  w->Channel(kInA).eq.isEqGain->setPosition(150);
  F(kInA, true).freq->setPosition(90);
  F(out1, false).freq->setPosition(240);
  ASSERT_TRUE(w.Timer("tmEqCurve")->isActive() && w.Timer("tmHpLpCurve")->isActive());
  w.Settle();
  const std::vector<WindowFrame> peq = w.SentWithCode(cmd::CM_MCS_PEQ);
  ASSERT_EQ(peq.size(), 1u);
  EXPECT_EQ(peq[0], PeqFrame(kInA, 2, Band(150, 101, 35, 0), 0));
  EXPECT_EQ(Filters(), (std::vector<WindowFrame>{HighPass(kInA, 90, 20), LowPass(out1, 240, 20)}));
  EXPECT_EQ(Curve(kInA, true), Composed(true, 20, static_cast<float>(enc::IndexToFreq(90))));
  EXPECT_EQ(Curve(out1, false), Composed(false, 20, static_cast<float>(enc::IndexToFreq(240))));
}

// A load right after a slider move draws what it loads, not the redraw the
// slider left waiting.
TEST_F(CrossoverEditing, ALoadDropsARedrawStillWaiting) {
  const form::CrossoverFilter hp = F(kInA, true);
  QTest::mouseClick(hp.bypass, Qt::LeftButton);
  hp.freq->setPosition(120);  // stored and sent at once, drawn from the timer
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetHighPass(kInA, 40, 3);
  }
  w->LoadUnitToControls();
  w.Settle();
  EXPECT_EQ(Curve(kInA, true), Composed(true, 3, static_cast<float>(enc::IndexToFreq(40))));
}

TEST_F(CrossoverEditing, SlopeCodesOutOfRangeLoadFlatAndAreKeptUntilASlopeIsPicked) {
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetHighPass(kInA, 350, 31);
    CrossoverRecord x = w->Unit().GetCrossover(kInA);
    x.lpFreq = 120, x.lpSlope = 21;
    w->Unit().SetLowPass(kInA, x);
  }
  const std::vector<uint8_t> image = w->Unit().Image();
  w.ClearSent();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.sent().empty());
  EXPECT_EQ(w->Unit().Image(), image);
  const form::CrossoverFilter hp = F(kInA, true), lp = F(kInA, false);
  EXPECT_EQ(hp.slope->itemIndex(), -1) << "no item for slope 31";
  EXPECT_FALSE(hp.bypass->isDown());
  EXPECT_EQ(hp.freq->position(), 300);
  EXPECT_EQ(hp.text->text(), QStringLiteral("20.16KHz"));
  for (bool highPass : {true, false})
    EXPECT_TRUE(std::all_of(Curve(kInA, highPass).begin(), Curve(kInA, highPass).end(),
                            [](double v) { return v == 0; }));

  // An edit of the filter sends the stored code, also after a bypass and back.
  w.ClearSent();
  hp.freq->setPosition(299);
  QTest::mouseClick(hp.bypass, Qt::LeftButton);
  QTest::mouseClick(hp.bypass, Qt::LeftButton);
  lp.freq->setPosition(121);
  EXPECT_EQ(Filters(), (std::vector<WindowFrame>{HighPass(kInA, 299, 31), HighPass(kInA, 299, 0),
                                                 HighPass(kInA, 299, 31), LowPass(kInA, 121, 21)}));
  // A slope picked replaces it.
  w.ClearSent();
  ChooseSlope(hp.slope, 2);
  hp.freq->setPosition(298);
  EXPECT_EQ(Filters(), (std::vector<WindowFrame>{HighPass(kInA, 299, 3), HighPass(kInA, 298, 3)}));
}

}  // namespace
