// EQ bypass and the magnitude/phase view in the real window with a recording
// link: the bypass frame and mask for a linked group, the BYPASS mark, and
// the view switch's axis and curves.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "EditorRecording.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/editors/EqViewEditor.h"

namespace {

WindowFrame EqBypass(int ch, int on) {
  return Sent(CM_MCS_CMD(1, cmd::CM_MCS_EQ_BYPASS, static_cast<unsigned>(ch), static_cast<unsigned>(on)),
              cmd::kReplaceable);
}

void ExpectClose(const curves::Response& got, const curves::Response& expected) {
  for (int i = 0; i < curves::kGridPoints; ++i)
    ASSERT_NEAR(got[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-9) << i;
}

class EqView : public ::testing::Test {
 protected:
  const ChannelControls& C(int c) const { return w->Channel(c); }
  curves::Plot& PlotOf(int c) const { return *w->ChannelPlot((c)); }
  QString Mark(int c) const { return C(c).plot.fftDraw->FreeTextShown(); }
  void Link(int leader, unsigned mask) {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetLink(leader, mask);
  }

  RecordingEditor w{models::Ht5533()};
};

TEST_F(EqView, BypassSwitchesTheLinkGroupAndSendsForThePressedChannelOnly) {
  Link(0, 0b11);  // InA leads InB
  w->ShowPage(0);
  struct Case {
    int pressed;
    unsigned before, after;  // the inputs' EQ-bypass word
    int sent;                // the state sent for the pressed channel
  };
  const Case cases[] = {
      {0, 0b0000, 0b0011, 1},  // on for InA and InB
      {0, 0b0011, 0b0000, 0},  // and off again
      {0, 0b0110, 0b0111, 1},  // mixed group bits follow InA's own (clear): all on; InC untouched
      {0, 0b0111, 0b0100, 0},  // InA's own set: all off
      {2, 0b0001, 0b0101, 1},  // InC alone
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.before);
    w->Unit().SetEqBypassMask(0, t.before);
    w.ClearSent();
    QTest::mouseClick(C(t.pressed).plot.vrbEqBypass, Qt::LeftButton);
    EXPECT_EQ(w->Unit().GetEqBypassMask(0), t.after);
    EXPECT_EQ(w.sent(), std::vector<WindowFrame>{EqBypass(t.pressed, t.sent)});
    EXPECT_EQ(Mark(t.pressed), t.sent ? QStringLiteral("BYPASS") : QString());
    LMyFFTDrawPhase* plot = C(t.pressed).plot.fftDraw;
    EXPECT_EQ(plot->FreeTextPlace(), QPoint(plot->width() / 3, plot->height() / 4));
  }
  // The outputs have their own word; the bypass is sent while updating too.
  const int out3 = models::Ht5533().nIn + 2;
  w.ClearSent();
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    QTest::mouseClick(C(out3).plot.vrbEqBypass, Qt::LeftButton);
  }
  EXPECT_EQ(w->Unit().GetEqBypassMask(out3), 0b100u);
  EXPECT_EQ(w.sent(), std::vector<WindowFrame>{EqBypass(out3, 1)});
  // The EQ curves and the table stay as they are under the mark.
  EXPECT_EQ(C(out3).eq.peqPeq->GetGainValue(0), 0.0);
}

TEST_F(EqView, LoadShowsTheMarkTheModelHolds) {
  const int out1 = models::Ht5533().nIn;
  w->Unit().SetEqBypassMask(1, 0b0010);       // InB
  w->Unit().SetEqBypassMask(out1, 0b10000001);  // Out1 and Out8
  w.ClearSent();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.sent().empty());
  for (int c = 0; c < models::Ht5533().channels(); ++c) {
    const bool on = c == 1 || c == out1 || c == out1 + 7;
    EXPECT_EQ(Mark(c), on ? QStringLiteral("BYPASS") : QString()) << c;
  }
  w->Unit().SetEqBypassMask(1, 0);
  w->LoadUnitToControls();
  EXPECT_EQ(Mark(1), QString());
}

TEST_F(EqView, PhaseViewRecomputesEveryCurveAndItsAxis) {
  const int c = 5;  // Out2
  w->ShowPage(c);
  // A band, both filters in use.
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetBand(c, 1, Band(180, 140, 35, 0), 0);
    w->Unit().SetBand(c, 4, Band(120, 200, 10, 6), 0);
    w->Unit().SetHighPass(c, 61, 18);
    CrossoverRecord x = w->Unit().GetCrossover(c);
    x.lpFreq = 270, x.lpSlope = 20;
    w->Unit().SetLowPass(c, x);
  }
  w->LoadUnitToControls();
  w.ClearSent();
  LMyFFTDrawPhase* plot = C(c).plot.fftDraw;
  QRadioButton* mag = C(c).plot.rbShowGain;
  QRadioButton* phase = C(c).plot.rbShowPhase;
  EXPECT_TRUE(mag->isChecked());
  EXPECT_EQ(mag->palette().color(QPalette::WindowText), QColorOf(0x00FFFF));

  QTest::mouseClick(phase, Qt::LeftButton);
  EXPECT_TRUE(phase->isChecked());
  EXPECT_TRUE(PlotOf(c).GetViewMode());
  EXPECT_EQ(phase->palette().color(QPalette::WindowText), QColorOf(0x00FFFF));
  EXPECT_EQ(mag->palette().color(QPalette::WindowText), QColorOf(0xC0C0C0));
  EXPECT_EQ(plot->NumHorzGrid(), 7);
  EXPECT_EQ(plot->YLabel(), QString());
  EXPECT_EQ(plot->YLabelScale(), 10.0);
  EXPECT_EQ(plot->YMax(), 18);
  EXPECT_EQ(plot->YMin(), -18);
  std::vector<QString> labels;
  for (const LMyFFTDrawPhase::Label& l : plot->YLabels()) labels.push_back(l.text);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), QStringLiteral("+180"));
  EXPECT_EQ(labels.back(), QStringLiteral("-180"));
  // Every curve is the phase of its own design; the total is wrapped.
  curves::FilterCurve peak;
  peak.phaseView = true;
  curves::SetFilterCurve(peak, 6, enc::IndexToFreq(140), enc::QTable[35], curves::FilterKind::Peak);
  ExpectClose(PlotOf(c).Curve(1).response, peak.response);
  curves::Plot fresh(nullptr, {});
  fresh.SetPhaseView(true);
  curves::ComposeCrossoverCurve(fresh, true, 18, static_cast<float>(enc::IndexToFreq(61)));
  EXPECT_EQ(PlotOf(c).Curve(curves::Plot::kHighPassSlot).response, fresh.Curve(curves::Plot::kHighPassSlot).response);
  for (double v : PlotOf(c).Curve(curves::Plot::kTotalSlot).response) ASSERT_LE(std::fabs(v), 18.0);
  EXPECT_TRUE(plot->CurveDisplay()) << "the selected band's text and fill are shown again";
  EXPECT_TRUE(w.sent().empty()) << "the view is the window's own";

  // Clicking the view on show does nothing.
  plot->SetNumHorzGrid(5);
  QTest::mouseClick(phase, Qt::LeftButton);
  EXPECT_EQ(plot->NumHorzGrid(), 5);

  // Back to magnitude: the axis and the curves in dB again.
  QTest::mouseClick(mag, Qt::LeftButton);
  EXPECT_FALSE(PlotOf(c).GetViewMode());
  EXPECT_EQ(plot->NumHorzGrid(), 11);
  EXPECT_EQ(plot->YLabel(), QStringLiteral("dB"));
  EXPECT_EQ(plot->YLabelScale(), 1.0);
  peak.phaseView = false;
  curves::SetFilterCurve(peak, 6, enc::IndexToFreq(140), enc::QTable[35], curves::FilterKind::Peak);
  ExpectClose(PlotOf(c).Curve(1).response, peak.response);
  plot->SetNumHorzGrid(4);
  QTest::mouseClick(mag, Qt::LeftButton);
  EXPECT_EQ(plot->NumHorzGrid(), 4);

  // An edit in the phase view draws its band in phase.
  QTest::mouseClick(phase, Qt::LeftButton);
  EqEntryBox* gain = C(c).eq.peqPeq->GainBox(1);
  gain->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(gain, "-6");
  QTest::keyClick(gain, Qt::Key_Return);
  curves::FilterCurve cut;
  cut.phaseView = true;
  curves::SetFilterCurve(cut, -6, enc::IndexToFreq(140), enc::QTable[35], curves::FilterKind::Peak);
  ExpectClose(PlotOf(c).Curve(1).response, cut.response);
}

}  // namespace
