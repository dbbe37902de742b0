// The parametric EQ editor in the real window with a recording link: typed
// values, slider moves and keys become band frames and texts; type changes
// apply the Q rules; the selection, the band bypass, the EQ reset; stored
// values out of range load without a crash or a send.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ChannelEditorSupport.h"
#include "EditorRecording.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "dialogs/TfmPeqRst.h"
#include "mainwindow/editors/EqEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

namespace {

bool IsFlat(const curves::Response& r) {
  return std::all_of(r.begin(), r.end(), [](double v) { return v == 0; });
}

class EqEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    w->ShowPage(kOut1);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.w.get());
  }

  const ChannelControls& C(int c) const { return w->Channel(c); }
  MyPEQAllpass* Table(int c) const { return C(c).eq.peqPeq; }
  curves::Plot& PlotOf(int c) const { return *w->ChannelPlot((c)); }

  // The focus on a box that commits nothing when left, so a band box typed
  // into before has committed.
  void Leave() {
    C(kOut1).eq.cvdEqFreq->setFocus(Qt::OtherFocusReason);
    (void)QTest::qWaitFor([&] { return C(kOut1).eq.cvdEqFreq->hasFocus(); });
  }
  // Selects the box's text and types over it, then Enter.
  static void TypeInto(EqEntryBox* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    (void)QTest::qWaitFor([&] { return box->hasFocus(); });
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Picks a type as a user does: with the keyboard on the row's selector.
  void ChooseType(int c, int band, int type) {
    LComboBox* box = Table(c)->TypeBox(band);
    box->setFocus(Qt::MouseFocusReason);
    (void)QTest::qWaitFor([&] { return box->hasFocus(); });
    if (type > 0) {
      box->setItemIndex(type - 1);
      QTest::keyClick(box, Qt::Key_Down);
    } else {
      box->setItemIndex(1);
      QTest::keyClick(box, Qt::Key_Up);
    }
    ASSERT_EQ(Table(c)->GetTypeValue(band), type);
  }
  void ClickBand(int c, int band) { QTest::mouseClick(C(c).eq.rzbEq[static_cast<std::size_t>(band)], Qt::LeftButton); }
  std::vector<WindowFrame> Peq() const { return w.SentWithCode(cmd::CM_MCS_PEQ); }
  EqBandRecord Default(int c, int band) const { return w->Unit().GetDefaultBand(c, band); }
  QString Texts(int c) const {
    const form::EqControls& e = C(c).eq;
    return e.cvdEqFreq->text() + "|" + e.cvdEqBw->text() + "|" + e.cvdEqGain->text();
  }

  static constexpr int kOut1 = 3;  // HT5522: InA..InC, then Out1
  RecordingEditor w{models::Ht5522()};
};

// ---- typed values, sliders and keys --------------------------------------------

TEST_F(EqEditing, TypedValuesAreSentForTheirBandAndShownInTheSliders) {
  struct Case {
    const char* box;  // "freq", "q", "gain"
    int band;
    const char* typed;
    EqBandRecord sent;
    const char* shown;  // the row's box afterwards
    const char* editors;
  };
  // Out1's default bands: Peak, 0 dB, Q index 35, frequency indices 31, 63, 95, ...
  const Case cases[] = {
      {"freq", 1, "1k", Band(120, 170, 35, 0), "1.00KHz", "1.00KHz|3.00|+0.0dB"},
      {"freq", 2, "500", Band(120, 140, 35, 0), "500.0Hz", " 500.0Hz|3.00|+0.0dB"},
      {"freq", 3, "20000", Band(120, 300, 35, 0), "20.16KHz", "20.16KHz|3.00|+0.0dB"},
      {"gain", 4, "-3.57dB", Band(85, 158, 35, 0), "-3.5dB", " 757.9Hz|3.00|-3.5dB"},
      {"gain", 5, "13", Band(240, 190, 35, 0), "12dB", "1.59KHz|3.00|+12.0dB"},
      {"q", 6, "10", Band(120, 222, 56, 0), "10.10", "3.32KHz|10.10|+0.0dB"},
      {"q", 7, "200", Band(120, 253, 100, 0), "128.00", "6.81KHz|128.00|+0.0dB"},
      // A refused text keeps the value; the band is still reported and sent.
      {"freq", 8, "abc", Band(120, 285, 35, 0), "14.25KHz", "14.25KHz|3.00|+0.0dB"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.typed);
    MyPEQAllpass* table = Table(kOut1);
    EqEntryBox* box = std::string(t.box) == "freq" ? table->FreqBox(t.band)
                      : std::string(t.box) == "q"  ? table->QBox(t.band)
                                                   : table->GainBox(t.band);
    Leave();
    w.ClearSent();
    TypeInto(box, QString::fromLatin1(t.typed));
    ASSERT_EQ(Peq().size(), 1u);
    EXPECT_EQ(Peq().back(), PeqFrame(kOut1, t.band, t.sent, 0));
    EXPECT_EQ(box->text(), QString::fromLatin1(t.shown));
    EXPECT_EQ(Texts(kOut1), QString::fromLatin1(t.editors));
    EXPECT_EQ(table->GetNowIndex(), t.band);
    EXPECT_EQ(table->HighlightedRow(), t.band);
    EXPECT_TRUE(C(kOut1).eq.rzbEq[static_cast<std::size_t>(t.band)]->isDown());
    EXPECT_EQ(w->Unit().GetBand(kOut1, t.band), t.sent);
  }
}

TEST_F(EqEditing, SlidersShowAtOnceAndSendOnceFromTheTimer) {
  struct Case {
    const char* slider;
    int position;
    const char* text;
    EqBandRecord sent;  // band 3 of Out1 (frequency index 95)
  };
  const Case cases[] = {
      {"gain", 130, "+1.0dB", Band(130, 95, 35, 0)},    {"gain", 110, "-1.0dB", Band(110, 95, 35, 0)},
      {"gain", 120, "+0.0dB", Band(120, 95, 35, 0)},    {"freq", 170, "1.00KHz", Band(120, 170, 35, 0)},
      {"freq", 169, " 977.2Hz", Band(120, 169, 35, 0)}, {"freq", 0, " 19.7Hz", Band(120, 0, 35, 0)},
      {"q", 10, "0.71", Band(120, 0, 10, 0)},           {"q", 100, "128.00", Band(120, 0, 100, 0)},
  };
  ClickBand(kOut1, 2);
  const form::EqControls& e = C(kOut1).eq;
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.slider) + " " + std::to_string(t.position));
    LTrackBar* slider = std::string(t.slider) == "gain" ? e.isEqGain : std::string(t.slider) == "freq" ? e.isEqFreq
                                                                                                        : e.isEqBw;
    LEditBox* box = slider == e.isEqGain ? e.cvdEqGain : slider == e.isEqFreq ? e.cvdEqFreq : e.cvdEqBw;
    w.ClearSent();
    slider->setPosition(t.position);
    EXPECT_EQ(box->text(), QString::fromLatin1(t.text));
    EXPECT_TRUE(Peq().empty()) << "the band follows from the timer";
    w.Settle();
    ASSERT_EQ(Peq().size(), 1u);
    EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 2, t.sent, 0));
  }
  // A drag of many steps costs one update with the newest value.
  w.ClearSent();
  for (int p = 121; p <= 140; ++p) e.isEqGain->setPosition(p);
  w.Settle();
  ASSERT_EQ(Peq().size(), 1u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 2, Band(140, 0, 100, 0), 0));
  EXPECT_EQ(Table(kOut1)->GainBox(2)->text(), QStringLiteral("2dB"));
}

TEST_F(EqEditing, KeysOnTheFrequencyBoxStepTheSelectedBand) {
  ClickBand(kOut1, 4);  // frequency index 158, Q index 35, 0 dB
  LEditBox* box = C(kOut1).eq.cvdEqFreq;
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << "a band click gives the box the focus";
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    EqBandRecord after;  // nothing sent when equal to the band before
  };
  const Case cases[] = {
      {Qt::Key_Right, Qt::NoModifier, Band(120, 159, 35, 0)}, {Qt::Key_Left, Qt::NoModifier, Band(120, 158, 35, 0)},
      {Qt::Key_Plus, Qt::KeypadModifier, Band(120, 158, 36, 0)}, {Qt::Key_Equal, Qt::NoModifier, Band(120, 158, 37, 0)},
      {Qt::Key_Minus, Qt::KeypadModifier, Band(120, 158, 36, 0)}, {Qt::Key_Underscore, Qt::ShiftModifier, Band(120, 158, 35, 0)},
      {Qt::Key_Up, Qt::NoModifier, Band(121, 158, 35, 0)},    {Qt::Key_Down, Qt::NoModifier, Band(120, 158, 35, 0)},
      {Qt::Key_Shift, Qt::ShiftModifier, Band(120, 158, 35, 0)}, {Qt::Key_A, Qt::NoModifier, Band(120, 158, 35, 0)},
  };
  EqBandRecord before = w->Unit().GetBand(kOut1, 4);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.key);
    w.ClearSent();
    QTest::keyClick(box, t.key, t.modifiers);
    w.Settle();
    if (t.after == before) {
      EXPECT_TRUE(Peq().empty());
    } else {
      ASSERT_EQ(Peq().size(), 1u);
      EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 4, t.after, 0));
    }
    before = t.after;
  }
  // Right at the top of the range leaves the slider there and sends nothing.
  C(kOut1).eq.isEqFreq->setPosition(300);
  w.Settle();
  w.ClearSent();
  QTest::keyClick(box, Qt::Key_Right);
  w.Settle();
  EXPECT_EQ(C(kOut1).eq.isEqFreq->position(), 300);
  EXPECT_TRUE(Peq().empty());
}

// A key is one event: its step is stored, sent and drawn at once, without
// waiting for the slider timer's turn as a drag of the slider does.
TEST_F(EqEditing, AKeyStepSendsItsBandWithoutTheTimer) {
  ClickBand(kOut1, 4);  // frequency index 158
  LEditBox* box = C(kOut1).eq.cvdEqFreq;
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  for (int i = 0; i < 30; ++i) QTest::keyClick(box, Qt::Key_Up);  // +3 dB: a curve that shows where it is
  w.Settle();
  w.ClearSent();
  const curves::Response curveBefore = PlotOf(kOut1).Curve(4).response;
  QTest::keyClick(box, Qt::Key_Right);
  // No event loop has run since the key.
  EXPECT_FALSE(w.Timer("tmEqCurve")->isActive());
  ASSERT_EQ(Peq().size(), 1u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 4, Band(150, 159, 35, 0), 0));
  EXPECT_EQ(w->Unit().GetBand(kOut1, 4).freq, 159);
  EXPECT_NE(PlotOf(kOut1).Curve(4).response, curveBefore) << "the band's curve follows at once";
  EXPECT_EQ(box->text(), EqEditor::FreqText(enc::IndexToFreq(159)));
}

// ---- type changes and the Q rules ------------------------------------------------

TEST_F(EqEditing, TypeChangesSetTheQOfTheirKind) {
  struct Case {
    int type;
    int q;        // the Q index afterwards
    int frames;   // a corrected Q reports twice: the nested change and this one
    const char* shownQ;
  };
  // Band 2 of Out1, default Q index 35.
  const Case cases[] = {
      {1, 10, 2, "0.71"},  // Peak to Low Shelf: Q 0.71
      {2, 10, 1, "0.71"},  // Low Shelf to High Shelf: already 0.71
      {0, 35, 2, "3.00"},  // back to Peak: the band's default Q
      {5, 35, 1, "3.00"},  // Peak to Allpass 1: the default already
      {4, 10, 2, "0.71"},  // to High Pass
      {6, 35, 2, "3.00"},  // to Allpass 2
      {3, 10, 2, "0.71"},  // to Low Pass
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.type);
    Leave();
    w.ClearSent();
    ChooseType(kOut1, 1, t.type);
    const std::vector<WindowFrame> sent = Peq();
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(t.frames));
    for (const WindowFrame& f : sent) EXPECT_EQ(f, PeqFrame(kOut1, 1, Band(120, 63, t.q, t.type), 0));
    EXPECT_EQ(Table(kOut1)->QBox(1)->text(), QString::fromLatin1(t.shownQ));
    EXPECT_EQ(C(kOut1).eq.cvdEqBw->text(), QString::fromLatin1(t.shownQ));
  }
}

TEST_F(EqEditing, AShelfOrPassBandTakesNoQAboveThree) {
  ChooseType(kOut1, 0, 1);  // Low Shelf, Q 0.71
  ClickBand(kOut1, 0);
  Leave();
  w.ClearSent();
  // The slider stops at index 35 (Q 3.0) and the band is sent with it.
  C(kOut1).eq.isEqBw->setPosition(60);
  EXPECT_EQ(C(kOut1).eq.isEqBw->position(), 35);
  EXPECT_EQ(C(kOut1).eq.cvdEqBw->text(), QStringLiteral("3.00"));
  w.Settle();
  ASSERT_FALSE(Peq().empty());
  EXPECT_EQ(Peq().back(), PeqFrame(kOut1, 0, Band(120, 31, 35, 1), 0));
  // A larger Q typed into the table is set to 3.0 too.
  w.ClearSent();
  TypeInto(Table(kOut1)->QBox(0), "10");
  EXPECT_EQ(Table(kOut1)->QBox(0)->text(), QStringLiteral("3.00"));
  ASSERT_FALSE(Peq().empty());
  EXPECT_EQ(Peq().back(), PeqFrame(kOut1, 0, Band(120, 31, 35, 1), 0));
  // A peak takes it.
  ChooseType(kOut1, 0, 0);
  Leave();
  w.ClearSent();
  TypeInto(Table(kOut1)->QBox(0), "10");
  EXPECT_EQ(Peq().back(), PeqFrame(kOut1, 0, Band(120, 31, 56, 0), 0));
}

// ---- selection ------------------------------------------------------------------------

TEST_F(EqEditing, ABandButtonSelectsItsBandAndClearingDisablesTheEditors) {
  MyPEQAllpass* table = Table(kOut1);
  TypeInto(table->GainBox(6), "4.5");
  ClickBand(kOut1, 6);
  const form::EqControls& e = C(kOut1).eq;
  EXPECT_EQ(table->GetNowIndex(), 6);
  EXPECT_EQ(table->HighlightedRow(), 6);
  for (LTrackBar* s : {e.isEqFreq, e.isEqBw, e.isEqGain}) EXPECT_TRUE(s->isEnabled());
  EXPECT_EQ(Texts(kOut1), QStringLiteral("3.32KHz|3.00|+4.5dB"));
  EXPECT_EQ(e.isEqGain->position(), 165);
  EXPECT_TRUE(QTest::qWaitFor([&] { return e.cvdEqFreq->hasFocus(); }));
  EXPECT_TRUE(C(kOut1).plot.fftDraw->CurveDisplay());
  w.ClearSent();
  ClickBand(kOut1, 2);
  ClickBand(kOut1, 6);
  EXPECT_TRUE(w.sent().empty()) << "a selection sends nothing";

  w->editors.eq->ClearEqSelection();
  for (LTrackBar* s : {e.isEqFreq, e.isEqBw, e.isEqGain}) EXPECT_FALSE(s->isEnabled());
  EXPECT_EQ(Texts(kOut1), QStringLiteral(" 19.7Hz|0.40|+0.0dB"));
  EXPECT_EQ(table->GetNowIndex(), 15);
  EXPECT_EQ(table->HighlightedRow(), -1);
  EXPECT_FALSE(C(kOut1).plot.fftDraw->CurveDisplay());
  EXPECT_TRUE(e.rzbEq[6]->isDown()) << "one band button of the group stays down";

  // With no band selected a key steps the slider but no band is written or sent.
  w.ClearSent();
  const QByteArray image(reinterpret_cast<const char*>(w->Unit().Image().data()),
                         static_cast<qsizetype>(w->Unit().Image().size()));
  QTest::keyClick(e.cvdEqFreq, Qt::Key_Up);
  w.Settle();
  EXPECT_TRUE(Peq().empty());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(w->Unit().Image().data()),
                       static_cast<qsizetype>(w->Unit().Image().size())),
            image);

  // A click into a row selects its band and presses its button, without the focus.
  QTest::mouseClick(table->FreqBox(3), Qt::LeftButton);
  EXPECT_EQ(table->GetNowIndex(), 3);
  EXPECT_TRUE(e.rzbEq[3]->isDown());
  EXPECT_FALSE(e.rzbEq[6]->isDown());
  EXPECT_TRUE(e.isEqGain->isEnabled());
  EXPECT_EQ(Texts(kOut1), QStringLiteral(" 370.3Hz|3.00|+0.0dB"));
}

TEST_F(EqEditing, ABypassedBandIsSentAndDrawnFlatWithItsMarkerAtItsGain) {
  TypeInto(Table(kOut1)->GainBox(2), "6");
  const curves::Response boosted = PlotOf(kOut1).Curve(2).response;
  EXPECT_FALSE(IsFlat(boosted));
  Leave();
  w.ClearSent();
  QTest::mouseClick(Table(kOut1)->BypassButton(2), Qt::LeftButton);
  ASSERT_EQ(Peq().size(), 1u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 2, Band(180, 95, 35, 0), 1));
  EXPECT_TRUE(w->Unit().IsBandBypassed(kOut1, 2));
  EXPECT_TRUE(IsFlat(PlotOf(kOut1).Curve(2).response));
  EXPECT_TRUE(IsFlat(PlotOf(kOut1).Curve(curves::Plot::kTotalSlot).response));
  LMyFFTDrawPhase* plot = C(kOut1).plot.fftDraw;
  EXPECT_EQ(plot->GetBlockPos(2).y(), static_cast<int>(plot->ScreenY(6.0))) << "the marker keeps the band's gain";
  w.ClearSent();
  QTest::mouseClick(Table(kOut1)->BypassButton(2), Qt::LeftButton);
  EXPECT_EQ(Peq().back(), PeqFrame(kOut1, 2, Band(180, 95, 35, 0), 0));
  EXPECT_EQ(PlotOf(kOut1).Curve(2).response, boosted);
}

// A slider's value goes to the band it was moved for, also when another band
// is picked before the timer applies it; a value for another channel first
// applies the one waiting.
TEST_F(EqEditing, ASliderValueGoesToTheBandItWasMovedFor) {
  ClickBand(kOut1, 1);
  w.ClearSent();
  C(kOut1).eq.isEqGain->setPosition(150);
  ClickBand(kOut1, 4);  // before the timer fires
  w.Settle();
  ASSERT_EQ(Peq().size(), 1u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 1, Band(150, 63, 35, 0), 0));
  EXPECT_EQ(w->Unit().GetBand(kOut1, 4), Default(kOut1, 4));
  EXPECT_EQ(Table(kOut1)->GetNowIndex(), 4) << "the selection stays";
  EXPECT_EQ(Texts(kOut1), QStringLiteral(" 757.9Hz|3.00|+0.0dB"));

  // Two channels in one burst: each gets its own value.
  w.ClearSent();
  ClickBand(0, 0);
  C(kOut1).eq.isEqGain->setPosition(100);
  C(0).eq.isEqGain->setPosition(140);
  w.Settle();
  ASSERT_EQ(Peq().size(), 2u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 4, Band(100, 158, 35, 0), 0));
  EXPECT_EQ(Peq()[1], PeqFrame(0, 0, Band(140, 41, 35, 0), 0));
}

// A load right after a slider move: the value waiting for the timer belongs
// to what the load replaces and is neither applied nor sent.
TEST_F(EqEditing, ALoadDropsASliderValueStillWaiting) {
  ClickBand(kOut1, 2);
  w.ClearSent();
  C(kOut1).eq.isEqGain->setPosition(170);
  w->LoadUnitToControls();
  w.Settle();
  EXPECT_TRUE(Peq().empty());
  EXPECT_EQ(w->Unit().GetBand(kOut1, 2), Default(kOut1, 2));
  EXPECT_EQ(Table(kOut1)->GainBox(2)->text(), QStringLiteral("0dB"));
}

TEST_F(EqEditing, DuringAMarkerDragTheTableChangeDoesNothing) {
  // Band 3's marker held with the left button.
  LMyFFTDrawPhase* plot = C(kOut1).plot.fftDraw;
  const QPoint marker = plot->PlotPageRect().topLeft() + plot->GetBlockPos(2);
  mouse::Press(plot, marker);
  ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), 2);
  w.ClearSent();
  TypeInto(Table(kOut1)->GainBox(2), "5");
  EXPECT_TRUE(Peq().empty());
  EXPECT_EQ(w->Unit().GetBand(kOut1, 2), Default(kOut1, 2));
  mouse::Release(plot, marker);
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
}

// ---- the EQ reset ------------------------------------------------------------------

TEST_F(EqEditing, ResetStoresTheDefaultsForTheLinkGroupAndSendsAnAppendedBurst) {
  // Out1 leads Out2; both carry edited, partly bypassed bands.
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetLink(kOut1, 0b11);
    for (int b = 0; b < 9; ++b) w->Unit().SetBand(kOut1, b, Band(100 + b, 30 * b, 50, b % 3), b % 2);
  }
  w->LoadUnitToControls();
  ClickBand(kOut1, 5);
  w.ClearSent();
  QTest::mouseClick(C(kOut1).plot.vrbEqReset, Qt::LeftButton);
  ASSERT_TRUE(Child<TfmPeqRst>(*w, "fmPeqRst")->isVisible());
  EXPECT_TRUE(w.sent().empty()) << "nothing before the answer";
  Child<TfmPeqRst>(*w, "fmPeqRst")->btnOK->click();
  EXPECT_FALSE(Child<TfmPeqRst>(*w, "fmPeqRst")->isVisible());

  // The burst: band 9 first, every frame appended, bypass 0; nothing else.
  ASSERT_EQ(w.sent().size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const int b = 8 - i;
    EXPECT_EQ(w.sent()[static_cast<std::size_t>(i)], PeqFrame(kOut1, b, Default(kOut1, b), 0, cmd::kAppend)) << b;
  }
  // The model holds the defaults for the whole group, no band bypassed.
  for (int c : {kOut1, kOut1 + 1})
    for (int b = 0; b < 9; ++b) {
      EXPECT_EQ(w->Unit().GetBand(c, b), Default(c, b)) << c << " " << b;
      EXPECT_FALSE(w->Unit().IsBandBypassed(c, b)) << c << " " << b;
    }
  // So does a preset file saved now.
  RecordingHost host;
  host.updating = true;
  LUnitControl fromFile(models::Ht5522(), host);
  const std::vector<uint8_t> file = w->Unit().GetPresetText();
  ASSERT_TRUE(fromFile.ApplyPresetData(std::vector<uint8_t>(file.begin() + 16, file.end())));  // after the magic
  for (int b = 0; b < 9; ++b) EXPECT_EQ(fromFile.GetBand(kOut1 + 1, b), Default(kOut1 + 1, b));

  // The table, the curves (flat: every default is 0 dB) and the selection.
  EXPECT_EQ(Table(kOut1)->GainBox(3)->text(), QStringLiteral("0dB"));
  EXPECT_EQ(Table(kOut1)->GetTypeValue(1), 0);
  EXPECT_FALSE(Table(kOut1)->GetBypassValue(1));
  EXPECT_TRUE(IsFlat(PlotOf(kOut1).Curve(curves::Plot::kTotalSlot).response));
  for (int b = 0; b < 9; ++b) EXPECT_TRUE(IsFlat(PlotOf(kOut1).Curve(b).response)) << b;
  EXPECT_EQ(Table(kOut1)->GetNowIndex(), 5);
  EXPECT_TRUE(C(kOut1).eq.rzbEq[5]->isDown());
  EXPECT_EQ(Texts(kOut1), QStringLiteral("1.59KHz|3.00|+0.0dB"));

  // Cancel resets nothing.
  TypeInto(Table(kOut1)->GainBox(0), "3");
  Leave();
  w.ClearSent();
  QTest::mouseClick(C(kOut1).plot.vrbEqReset, Qt::LeftButton);
  Child<TfmPeqRst>(*w, "fmPeqRst")->btnCancel->click();
  EXPECT_TRUE(w.sent().empty());
  EXPECT_EQ(w->Unit().GetBand(kOut1, 0).gain, 150);
}

// ---- out-of-range stored values --------------------------------------------------

TEST_F(EqEditing, StoredValuesOutOfRangeLoadWithoutACrashOrASend) {
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetBand(kOut1, 3, Band(300, 400, 250, 9), 0);
    w->Unit().SetBand(0, 0, Band(120, 170, 250, 1), 0);  // a shelf with Q index 250
  }
  const std::vector<uint8_t> image = w->Unit().Image();
  w.ClearSent();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.sent().empty()) << "loading sends nothing";
  EXPECT_EQ(w->Unit().Image(), image) << "the model keeps its bytes";

  MyPEQAllpass* table = Table(kOut1);
  EXPECT_EQ(table->QBox(3)->text(), QStringLiteral("128.00"));
  EXPECT_EQ(table->FreqBox(3)->text(), QStringLiteral("20.16KHz"));
  EXPECT_EQ(table->GainBox(3)->text(), QStringLiteral("12dB"));
  EXPECT_EQ(table->GetTypeValue(3), -1) << "type 9 names no type";
  EXPECT_TRUE(IsFlat(PlotOf(kOut1).Curve(3).response)) << "a type the table has not drawn flat";
  // InA's band 1 is a shelf stored with Q index 250: shown held at 3.0.
  EXPECT_EQ(Table(0)->QBox(0)->text(), QStringLiteral("3.00"));

  // The next edit sends the stored type and the held values, never a type
  // the user did not pick.
  ClickBand(kOut1, 3);
  w.ClearSent();
  QTest::keyClick(C(kOut1).eq.cvdEqFreq, Qt::Key_Down);  // gain 12 dB -> 11.9 dB
  w.Settle();
  ASSERT_EQ(Peq().size(), 1u);
  EXPECT_EQ(Peq()[0], PeqFrame(kOut1, 3, Band(239, 300, 100, 9), 0));
  // A type picked: it goes out, with the Q rule of a type change.
  w.ClearSent();
  ChooseType(kOut1, 3, 0);
  ASSERT_FALSE(Peq().empty());
  EXPECT_EQ(Peq().back(), PeqFrame(kOut1, 3, Band(239, 300, 35, 0), 0));
}

}  // namespace
