// The compressor and gate editors: the frames slider, up-down and typed moves
// send, the texts they show, the linked channels that follow, the transfer
// curves and titles, and the load. Most cases drive the Comp and Gate pages
// alone on a recording host; a few run the real window with a recording link,
// for the wiring from the window's controls and load to the wire.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include <map>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "Hex.h"
#include "RecordingEditorHost.h"
#include "RecordingHost.h"
#include "comm/model/DynamicsRanges.h"
#include "comm/protocol/Commands.h"
#include "controls/curves/TransferCurve.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

// The window with every frame it hands to its link recorded.
struct Tapped {
  // Shared with the send tap, whose lambda holds its own copy of the pointer. The list therefore
  // lives as long as the window can still send, whatever the order in which the two members go.
  std::shared_ptr<std::vector<SentFrame>> sent = std::make_shared<std::vector<SentFrame>>();
  std::unique_ptr<TfmMain> w;

  explicit Tapped(const models::ModelParams& m) {
    StartupOptions o = OfflineOptions();
    // The local copy lets the lambda hold the list without capturing this. The tap has to be in
    // the options before MakeEditor, as the window is built from them, and frames sent while it
    // starts would be recorded too.
    auto s = sent;
    o.sendTap = [s](const BSTM& f, int append) { s->push_back({f, append}); };
    w = MakeEditor(m, o);
    w->show();
  }
  // With these two operators t-> reaches the window, while t. reaches the recording and the
  // shortcuts below.
  TfmMain* operator->() const { return w.get(); }
  TfmMain& operator*() const { return *w; }
  const form::CompControls& Comp(int c) const { return w->Channel(c).comp; }
  const form::GateControls& Gate(int c) const { return w->Channel(c).gate; }
};

// The Comp and Gate pages alone with their editors on a recording host,
// filled from the unit model as the window's first load fills them.
struct Pages {
  // Declared first because both editors are built from it: members are made in this order and
  // destroyed in reverse, so the host outlives them.
  RecordingEditorHost host;
  CompEditor comp{host};
  GateEditor gate{host};

  // The pages are built before the editors attach, and the editors attach before the load, so each
  // step finds the controls it works on. The load runs with initialising set and under the quiet
  // guard, so it counts as the start-up load and leaves no frame behind for the tests to trip
  // over.
  explicit Pages(const models::ModelParams& m) : host(m) {
    host.BuildCompPage();
    host.BuildGatePage();
    comp.Attach();
    gate.Attach();
    host.initialising = true;
    {
      const UpdatingGuard quiet = host.Quiet();
      // Channels are numbered inputs first, then outputs: on HT5522 the inputs are 0 to 2 and Out1
      // is 3. Gates belong to the inputs and compressors to the outputs.
      for (int c = 0; c < m.nIn; ++c) gate.LoadGate(c);
      for (int c = m.nIn; c < m.channels(); ++c) comp.LoadComp(c);
    }
    host.initialising = false;
  }
  const form::CompControls& Comp(int c) const { return host.Channel(c).comp; }
  const form::GateControls& Gate(int c) const { return host.Channel(c).gate; }
  const form::CompPageControls& CompPage() const { return host.Controls().compPage; }
  const form::GatePageControls& GatePage() const { return host.Controls().gatePage; }
  const std::vector<SentFrame>& Sent() const { return host.Sent(); }
  QTimer* CompDisp() const { return comp.findChild<QTimer*>(QStringLiteral("tmCompDisp")); }
  // The Comp page's curve timer has fired (the editor, connected first, drew),
  // or there was nothing to wait for.
  bool CurveDrawn() const {
    // A stopped timer will not fire, and waiting for it would use up the whole second and report a
    // failure.
    if (!CompDisp()->isActive()) return true;
    QSignalSpy fired(CompDisp(), &QTimer::timeout);
    return fired.wait(1000);
  }
};

// The whole record goes into the expected frame, so a comparison also shows that the fields that
// were not edited were sent unchanged.
BSTM CompFrame(int c, const CompRecord& r) { return BuildFrame(CM_MCS_COMP(1, static_cast<unsigned>(c), r)); }
BSTM GateFrame(int c, const GateRecord& r) { return BuildFrame(CM_MCS_GATE(1, static_cast<unsigned>(c), r)); }

std::vector<QPointF> Line(const curves::TransferCurve& t) {
  std::vector<QPointF> out;
  for (const auto& p : t.line) out.emplace_back(p.x, p.y);
  return out;
}

void ExpectCurve(const LXYPlot* plot, const curves::TransferCurve& t) {
  EXPECT_EQ(plot->Points(0), Line(t));
  EXPECT_EQ(plot->Points(1), std::vector<QPointF>{QPointF(t.marker.x, t.marker.y)});
}

// Types a text into a box as a user does, then Enter.
void Type(LEditBox* box, const QString& text) {
  box->setFocus();
  // Selecting all first makes the typed text replace the old one instead of being added to it.
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

void ClickArrow(LUpDown* ud, int direction) {
  QTest::mouseClick(ud, Qt::LeftButton, {}, QPoint(ud->width() / 2, direction > 0 ? 2 : ud->height() - 3));
}

// In field order: ratio 0, knee 0, attack 49, release 499, threshold 220. Times are stored one
// below the milliseconds shown (50 and 500 ms), and the threshold in half decibels counted from
// -90 dB: 220 - 180 = 40, shown as +20.0dB.
const CompRecord kDefaultComp{0, 0, 49, 499, 220};
// In field order: attack 0, release 99, hold 99, threshold 0, which the page shows as 1 ms, 100
// ms, 100 ms and -90.0dB.
const GateRecord kDefaultGate{0, 99, 99, 0};

}  // namespace

// ---- compressor ------------------------------------------------------------------

TEST(CompEditor, ASliderMoveSendsItsOutputsRecordExactly) {
  Tapped t(models::Ht5522());
  const int out1 = 3;
  t.Comp(out1).isCompThreshold->setPosition(-40);
  // Out1 of HT5522 is channel 3: ratio 0, knee 0, attack 49, release 499, threshold -40 + 180.
  ASSERT_EQ(t.sent->size(), 1u);
  // The bytes are written out rather than made with CompFrame, so this test also catches a change
  // in the frame builder, which the comparisons elsewhere could share.
  EXPECT_EQ(ToHex(t.sent->front().frame), "10 02 00 01 0A 30 03 00 00 31 00 F3 01 8C 00 10 03 76");
  EXPECT_EQ(t.sent->front().append, 0) << "a newer move may replace it in the queue";
  // A slider step is half a decibel, so -40 shows as -20.0dB, while the record stores the position
  // plus 180, here 140.
  EXPECT_EQ(t.Comp(out1).cvdCompThreshold->text(), QStringLiteral("-20.0dB"));
  EXPECT_EQ(t->Unit().GetComp(out1).threshold, 140);
}

TEST(CompEditor, EverySliderAndUpDownOfEveryOutput) {
  struct Case {
    const char* name;
    int kind;
    int value;
    const char* text;
  };
  // The texts follow from the positions: -13 is -6.5dB in half-decibel steps, attack 9 is 10 ms
  // and padded to three places, and release 2999 is 3000 ms. Ratio positions are codes, with 9
  // standing for 1:4.0 and the last, 15, for Limit.
  const Case cases[] = {{"threshold", CompEditor::kThreshold, -13, "-6.5dB"},
                        {"threshold near the top", CompEditor::kThreshold, 39, "+19.5dB"},
                        {"attack", CompEditor::kAttack, 9, " 10ms"},
                        {"attack max", CompEditor::kAttack, 998, "999ms"},
                        {"release", CompEditor::kRelease, 2999, "3000ms"},
                        {"ratio", CompEditor::kRatio, 9, "1:4.0"},
                        {"ratio limit", CompEditor::kRatio, 15, "Limit"},
                        {"knee", CompEditor::kKnee, 7, "7dB"}};
  for (const models::ModelParams* m : kAllModels) {
    for (int c = m->nIn; c < m->channels(); ++c) {
      for (const Case& k : cases) {
        SCOPED_TRACE(std::string(m->code) + " " + m->channelSuffix(c) + " " + k.name);
        // New pages for each case, so one control has moved from the defaults and exactly one
        // frame is expected.
        Pages t(*m);
        const form::CompControls& cc = t.Comp(c);
        CompRecord r = kDefaultComp;
        LEditBox* box = nullptr;
        switch (k.kind) {
          case CompEditor::kThreshold: cc.isCompThreshold->setPosition(k.value); r.threshold = uint16_t(k.value + 180); box = cc.cvdCompThreshold; break;
          case CompEditor::kAttack: cc.isCompAttack->setPosition(k.value); r.attack = uint16_t(k.value); box = cc.cvdCompAttack; break;
          case CompEditor::kRelease: cc.isCompRelease->setPosition(k.value); r.release = uint16_t(k.value); box = cc.cvdCompRelease; break;
          case CompEditor::kRatio: cc.udCompRatio->setPosition(k.value); r.ratio = uint8_t(k.value); box = cc.cvdCompRatio; break;
          case CompEditor::kKnee: cc.udCompKnee->setPosition(k.value); r.knee = uint8_t(k.value); box = cc.cvdCompKnee; break;
        }
        EXPECT_EQ(t.host.Frames(), std::vector<BSTM>{CompFrame(c, r)});
        EXPECT_EQ(box->text(), QString::fromLatin1(k.text));
        // The shown output changes with the move itself; only the drawing waits for the timer,
        // which is why this is checked before CurveDrawn.
        EXPECT_EQ(t.comp.ShownOutput(), c);
        // The curve follows once the moves have stopped.
        ASSERT_TRUE(t.CurveDrawn());
        ExpectCurve(t.CompPage().ipComp, curves::CompCurve(cc.isCompThreshold->position(), cc.udCompKnee->position(),
                                                               cc.udCompRatio->position()));
        const QString n = QString::number(c - m->nIn + 1);
        EXPECT_EQ(t.CompPage().lbCompName->text(), QStringLiteral("Out ") + n + QStringLiteral("  Compressor"));
        EXPECT_EQ(t.CompPage().lbHeadCompOut->text(), QStringLiteral("Out ") + n);
      }
    }
  }
}

TEST(CompEditor, UpDownArrowsStepAndStopAtTheirEnds) {
  Pages t(models::Ht5511());
  const int out1 = 2;
  LUpDown* ratio = t.Comp(out1).udCompRatio;
  ClickArrow(ratio, +1);
  ClickArrow(ratio, +1);
  EXPECT_EQ(ratio->position(), 2);
  EXPECT_EQ(t.Comp(out1).cvdCompRatio->text(), QStringLiteral("1:1.3"));
  CompRecord r = kDefaultComp;
  r.ratio = 1;
  // Built before r changes again, since each click sends the record as it stood after that click.
  const BSTM first = CompFrame(out1, r);
  r.ratio = 2;
  EXPECT_EQ(t.host.Frames(), (std::vector<BSTM>{first, CompFrame(out1, r)}));
  // Down below 0 and up beyond Limit change nothing and send nothing.
  t.host.ClearSent();
  ClickArrow(ratio, -1);
  ClickArrow(ratio, -1);
  // From 2 the first two clicks reach 1 and 0; this third one changes nothing, which is why two
  // frames are expected and not three.
  ClickArrow(ratio, -1);
  EXPECT_EQ(ratio->position(), 0);
  EXPECT_EQ(t.host.Sent().size(), 2u);
  t.host.ClearSent();
  ratio->setPosition(15);
  EXPECT_EQ(t.Comp(out1).cvdCompRatio->text(), QStringLiteral("Limit"));
  ClickArrow(ratio, +1);
  EXPECT_EQ(ratio->position(), 15);
  EXPECT_EQ(t.host.Sent().size(), 1u) << "only the move to Limit";
  // The knee by keyboard.
  t.host.ClearSent();
  LUpDown* knee = t.Comp(out1).udCompKnee;
  knee->setFocus();
  QTest::keyClick(knee, Qt::Key_Up);
  EXPECT_EQ(knee->position(), 1);
  EXPECT_EQ(t.Comp(out1).cvdCompKnee->text(), QStringLiteral("1dB"));
  EXPECT_EQ(t.host.Sent().size(), 1u);
}

TEST(CompEditor, TypedValuesSetTheirControlOrRestoreTheText) {
  struct Case {
    const char* box;  // kind
    const char* typed;
    int frames;
    const char* shown;
  };
  // The entries are of three kinds. A number inside the range goes to a step of the control: +5.7
  // becomes 11 half decibels, so +5.5dB. One outside is held at the end, and sends nothing if the
  // control was there already, as 25 does for a threshold at +20.0dB. Text that does not parse,
  // such as 12. or 1.2.3, puts the old value back.
  const Case cases[] = {
      {"threshold", "-12.34dB", 1, "-12.0dB"}, {"threshold", "+5.7", 1, "+5.5dB"}, {"threshold", "25", 0, "+20.0dB"},
      {"threshold", "12.", 0, "+20.0dB"},      {"threshold", "--3", 0, "+20.0dB"}, {"threshold", ".3", 0, "+20.0dB"},
      {"ratio", "4", 1, "1:4.0"},              {"ratio", "1:3.2", 1, "1:3.5"},     {"ratio", "0.5", 0, "1:1.0"},
      {"ratio", "25", 1, "Limit"},             {"ratio", "2:1", 0, "1:1.0"},       {"ratio", "1:4dB", 0, "1:1.0"},
      {"ratio", "1:", 0, "1:1.0"},             {"knee", "7.9", 1, "7dB"},          {"knee", "-3", 0, "0dB"},
      {"knee", "15", 1, "12dB"},               {"attack", "0", 1, "1ms"},          {"attack", "2000", 1, "999ms"},
      {"attack", " 50ms", 0, "50ms"},          {"attack", "1.2.3", 0, "50ms"},     {"release", "5", 1, "10ms"},
      {"release", "500", 0, "500ms"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.box) + " \"" + k.typed + "\"");
    Pages t(models::Ht5522());
    const form::CompControls& cc = t.Comp(3);
    const std::string which = k.box;
    LEditBox* box = which == "threshold" ? cc.cvdCompThreshold
                    : which == "ratio"   ? cc.cvdCompRatio
                    : which == "knee"    ? cc.cvdCompKnee
                    : which == "attack"  ? cc.cvdCompAttack
                                         : cc.cvdCompRelease;
    Type(box, QString::fromLatin1(k.typed));
    EXPECT_EQ(static_cast<int>(t.host.Sent().size()), k.frames);
    EXPECT_EQ(box->text(), QString::fromLatin1(k.shown));
    EXPECT_EQ(box->cursorPosition(), box->text().size()) << "the caret at the end";
    if (k.frames == 1) {
      // What was sent is what the controls now show.
      CompRecord r = kDefaultComp;
      // The frame is checked against the positions the controls ended at, so a clamped or rounded
      // entry must have been sent as shown and not as typed.
      r.threshold = uint16_t(cc.isCompThreshold->position() + 180);
      r.ratio = uint8_t(cc.udCompRatio->position());
      r.knee = uint8_t(cc.udCompKnee->position());
      r.attack = uint16_t(cc.isCompAttack->position());
      r.release = uint16_t(cc.isCompRelease->position());
      EXPECT_EQ(t.host.Sent().front().frame, CompFrame(3, r));
    }
  }
}

TEST(CompEditor, TypedKneeSetsFromAnyOldValue) {
  Pages t(models::Ht5522());
  t.Comp(3).udCompKnee->setPosition(3);
  // The frame of the set-up move is dropped, so the count below is that of the typed value alone.
  // The knee goes from 3 to 6, so the entry does not depend on the default of 0.
  t.host.ClearSent();
  Type(t.Comp(3).cvdCompKnee, QStringLiteral("6"));
  EXPECT_EQ(t.Comp(3).udCompKnee->position(), 6);
  EXPECT_EQ(t.host.Sent().size(), 1u);
}

TEST(CompEditor, LeavingABoxEntersItToo) {
  Pages t(models::Ht5522());
  // Shown because focus changes reach widgets only in a shown, active window, and losing the focus
  // is what enters the value here; no Return is typed.
  ASSERT_TRUE(t.host.Show());
  LEditBox* box = t.Comp(4).cvdCompAttack;
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("20"));
  t.Comp(4).cvdCompRelease->setFocus();
  EXPECT_EQ(t.Comp(4).isCompAttack->position(), 19);
  EXPECT_EQ(box->text(), QStringLiteral("20ms"));
  EXPECT_EQ(t.host.Sent().size(), 1u);
}

TEST(CompEditor, ADragDrawsTheCurveOnceAfterItsLastStep) {
  Pages t(models::Ht5533());
  QSignalSpy draws(t.CompDisp(), &QTimer::timeout);
  LTrackBar* s = t.Comp(5).isCompThreshold;
  // Positions 30 down to 21 are ten moves and ten commands, yet the curve is to be drawn once, for
  // 21.
  for (int p = 30; p > 20; --p) s->setPosition(p);
  EXPECT_EQ(t.host.Sent().size(), 10u) << "one command 48 a step";
  for (const SentFrame& f : t.Sent()) EXPECT_EQ(f.append, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return draws.count() >= 1; }, 1000));
  // A further short wait gives a second, unwanted timeout the chance to show up before the count
  // is checked.
  QTest::qWait(20);
  EXPECT_EQ(draws.count(), 1);
  ExpectCurve(t.CompPage().ipComp, curves::CompCurve(21, 0, 0));
}

TEST(CompEditor, LinkedOutputsFollowAndTheEditedOneIsSent) {
  Pages t(models::Ht5522());
  const int out1 = 3, out2 = 4, out3 = 5;
  {
    const UpdatingGuard quiet = t.host.Quiet();
    t.host.unit().SetLink(out1, 0b011);  // Out1 leads Out2
    // Out2 has no mask of its own, so the group is known from the leader's alone. Moving Out2
    // first shows that a follower takes the leader along, not just the other way round.
    t.host.unit().SetLink(out2, 0);
  }
  t.Comp(out2).isCompThreshold->setPosition(-20);
  EXPECT_EQ(t.Comp(out1).isCompThreshold->position(), -20);
  EXPECT_EQ(t.Comp(out1).cvdCompThreshold->text(), QStringLiteral("-10.0dB"));
  EXPECT_EQ(t.Comp(out3).isCompThreshold->position(), 40) << "not in the group";
  CompRecord r = kDefaultComp;
  r.threshold = 160;
  // One frame, for the output that was moved; Out1 follows on screen and in the model without a
  // frame of its own.
  EXPECT_EQ(t.host.Frames(), std::vector<BSTM>{CompFrame(out2, r)});
  EXPECT_EQ(t.host.unit().GetComp(out1), r) << "the model stores into the whole group";
  ASSERT_TRUE(t.CurveDrawn());
  EXPECT_EQ(t.CompPage().lbHeadCompOut->text(), QStringLiteral("Out 2"));

  // An up-down: the other member's up-down and box follow.
  t.host.ClearSent();
  ClickArrow(t.Comp(out1).udCompRatio, +1);
  EXPECT_EQ(t.Comp(out2).udCompRatio->position(), 1);
  EXPECT_EQ(t.Comp(out2).cvdCompRatio->text(), QStringLiteral("1:1.1"));
  EXPECT_EQ(t.Comp(out3).udCompRatio->position(), 0);
  // r keeps the threshold of 160 from the move before, since the record sent for Out1 must hold
  // both changes.
  r.ratio = 1;
  EXPECT_EQ(t.host.Frames(), std::vector<BSTM>{CompFrame(out1, r)});
  // The attack mirror shows the padded text on every member.
  t.Comp(out1).isCompAttack->setPosition(9);
  EXPECT_EQ(t.Comp(out2).cvdCompAttack->text(), QStringLiteral(" 10ms"));
}

TEST(CompEditor, APressOnASliderBoxOrNameShowsThatOutput) {
  Pages t(models::Ht5533());
  const int out3 = 6;
  t.Comp(out3).udCompKnee->setPosition(4);
  {
    // The threshold is set under the guard, as a load does it, and the drawing after a press must
    // still use the -60 the slider now holds.
    const UpdatingGuard quiet = t.host.Quiet();
    t.Comp(out3).isCompThreshold->setPosition(-60);
  }
  const std::vector<QWidget*> targets = {t.Comp(out3).lbComp, t.Comp(out3).cvdCompRatio, t.Comp(out3).cvdCompKnee,
                                         t.Comp(out3).isCompRelease};
  for (QWidget* target : targets) {
    SCOPED_TRACE(target->objectName().toStdString());
    // Another output is shown first, or the check after the press would pass without the press
    // doing anything.
    t.comp.DrawCompCurve(4);
    ASSERT_EQ(t.comp.ShownOutput(), 4);
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(t.comp.ShownOutput(), out3);
    EXPECT_EQ(t.CompPage().lbHeadCompOut->text(), QStringLiteral("Out 3"));
    ExpectCurve(t.CompPage().ipComp, curves::CompCurve(-60, 4, 0));
  }
}

TEST(CompEditor, TheLoadShowsStoredValuesAsTheControlsHoldThemAndSendsNothing) {
  Tapped t(models::Ht5522());
  // Start-up leaves the start points on the plot.
  EXPECT_EQ(t->Controls().compPage.ipComp->Points(0),
            (std::vector<QPointF>{{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}}));
  EXPECT_EQ(t.Comp(3).cvdCompAttack->text(), QStringLiteral(" 50ms"));
  EXPECT_EQ(t.Comp(3).cvdCompRatio->text(), QStringLiteral("1:1.0"));
  {
    TfmMain::UpdatingGuard quiet = t->RaiseUpdating();
    t->Unit().SetComp(4, CompRecord{200, 50, 60000, 60000, 1000});  // every field past its range
    t->Unit().SetComp(5, CompRecord{9, 6, 9, 99, 140});
  }
  // Out3 is put on show so that the return to Out1 after the load is a real change.
  t->editors.comp->DrawCompCurve(5);
  t.sent->clear();
  t->LoadUnitToControls();
  EXPECT_TRUE(t.sent->empty());
  const form::CompControls& c = t.Comp(4);
  // The controls hold the stored values to their ranges: ratio 200 becomes 15, knee 50 becomes 12,
  // threshold 1000 becomes 40, and the two times stop at 999 and 3000 ms.
  EXPECT_EQ(c.udCompRatio->position(), 15);
  EXPECT_EQ(c.cvdCompRatio->text(), QStringLiteral("Limit"));
  EXPECT_EQ(c.udCompKnee->position(), 12);
  EXPECT_EQ(c.cvdCompKnee->text(), QStringLiteral("12dB"));
  EXPECT_EQ(c.isCompThreshold->position(), 40);
  EXPECT_EQ(c.cvdCompThreshold->text(), QStringLiteral("+20.0dB"));
  EXPECT_EQ(c.cvdCompAttack->text(), QStringLiteral("999ms"));
  EXPECT_EQ(c.cvdCompRelease->text(), QStringLiteral("3000ms"));
  EXPECT_EQ(t->Unit().GetComp(4).ratio, 200) << "the model keeps what it holds";
  const form::CompControls& d = t.Comp(5);
  EXPECT_EQ(d.cvdCompThreshold->text(), QStringLiteral("-20.0dB"));
  EXPECT_EQ(d.cvdCompRatio->text(), QStringLiteral("1:4.0"));
  EXPECT_EQ(d.cvdCompAttack->text(), QStringLiteral(" 10ms"));
  EXPECT_EQ(d.cvdCompRelease->text(), QStringLiteral("100ms"));
  // After a load outside start-up the page shows Out1 again.
  EXPECT_EQ(t->editors.comp->ShownOutput(), 3);
  EXPECT_EQ(t->Controls().compPage.lbCompName->text(), QStringLiteral("Out 1  Compressor"));
  ExpectCurve(t->Controls().compPage.ipComp, curves::CompCurve(40, 0, 0));
  // An edit of another field sends the stored ratio code as it is.
  t.Comp(4).isCompAttack->setPosition(10);
  ASSERT_EQ(t.sent->size(), 1u);
  // Only the attack was edited, so the frame carries 10 there and the other stored values
  // unclamped, though the controls show Limit, 12dB, 3000ms and +20.0dB.
  EXPECT_EQ(t.sent->front().frame, CompFrame(4, CompRecord{200, 50, 10, 60000, 1000}));
}

// ---- gate ------------------------------------------------------------------------

TEST(GateEditor, ASliderMoveSendsItsInputsRecordExactly) {
  Tapped t(models::Ht5522());
  t.Gate(0).isGateAttack->setPosition(49);
  ASSERT_EQ(t.sent->size(), 1u);
  EXPECT_EQ(ToHex(t.sent->front().frame), "10 02 00 01 0A 3E 00 31 00 63 00 63 00 00 00 10 03 05");
  EXPECT_EQ(t.sent->front().append, 0);
  EXPECT_EQ(t.Gate(0).cvdGateAttack->text(), QStringLiteral("50ms"));
}

TEST(GateEditor, EverySliderOfEveryInputDrawsAtOnceAndNamesItsInput) {
  struct Case {
    const char* name;
    int kind, value;
    const char* text;
  };
  const Case cases[] = {{"threshold", GateEditor::kThreshold, -75, "-37.5dB"},
                        {"threshold top", GateEditor::kThreshold, 0, "+0.0dB"},
                        {"attack", GateEditor::kAttack, 998, "999ms"},
                        {"release", GateEditor::kRelease, 9, "10ms"},
                        {"hold", GateEditor::kHold, 500, "501ms"}};
  for (const models::ModelParams* m : kAllModels) {
    for (int c = 0; c < m->nIn; ++c) {
      for (const Case& k : cases) {
        SCOPED_TRACE(std::string(m->code) + " " + m->channelSuffix(c) + " " + k.name);
        Pages t(*m);
        const form::GateControls& g = t.Gate(c);
        // The page shows another input first (the last one, or InB for InA).
        t.gate.DrawGateCurve(c == 0 ? 1 : 0);
        GateRecord r = kDefaultGate;
        LTrackBar* s = k.kind == GateEditor::kThreshold ? g.isGateThreshold
                       : k.kind == GateEditor::kAttack  ? g.isGateAttack
                       : k.kind == GateEditor::kRelease ? g.isGateRelease
                                                        : g.isGateHold;
        LEditBox* box = k.kind == GateEditor::kThreshold ? g.cvdGateThreshold
                        : k.kind == GateEditor::kAttack  ? g.cvdGateAttack
                        : k.kind == GateEditor::kRelease ? g.cvdGateRelease
                                                         : g.cvdGateHold;
        s->setPosition(k.value);
        switch (k.kind) {
          // The record counts the threshold from -90 dB in half decibels, so -75 is stored as 105;
          // the time sliders are stored as they stand.
          case GateEditor::kThreshold: r.threshold = uint16_t(k.value + 180); break;
          case GateEditor::kAttack: r.attack = uint16_t(k.value); break;
          case GateEditor::kRelease: r.release = uint16_t(k.value); break;
          case GateEditor::kHold: r.hold = uint16_t(k.value); break;
        }
        EXPECT_EQ(t.host.Frames(), std::vector<BSTM>{GateFrame(c, r)});
        EXPECT_EQ(box->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(t.gate.ShownInput(), c);
        // Checked with no wait: unlike the compressor page, this one has drawn by the time the
        // move returns.
        ExpectCurve(t.GatePage().ipGate, curves::GateCurve(g.isGateThreshold->position()));
        const QString letter(QChar('A' + c));
        EXPECT_EQ(t.GatePage().lbGateName->text(), QStringLiteral("In ") + letter + QStringLiteral("  Gate"));
        // Every slider, the hold slider too, names the input over the meter.
        EXPECT_EQ(t.GatePage().lbHeadGateIn->text(), QStringLiteral("In ") + letter);
      }
    }
  }
}

TEST(GateEditor, TypedValues) {
  struct Case {
    const char* box;
    const char* typed;
    int frames;
    const char* shown;
    int position;
  };
  // The start position decides the frame count as much as the text does: the threshold starts at
  // -180, so +10 moves it to the top, 0, and sends, while -95 is held at -180 and sends nothing.
  // The shortest hold is 10 ms, position 9, so typing 5 ends there.
  const Case cases[] = {{"threshold", "+10", 1, "+0.0dB", 0},        {"threshold", "-95", 0, "-90.0dB", -180},
                        {"threshold", "-45.5dB", 1, "-45.5dB", -91}, {"threshold", "1.2.3", 0, "-90.0dB", -180},
                        {"hold", "5", 1, "10ms", 9},                 {"hold", "1500", 1, "999ms", 998},
                        {"attack", "1ms", 0, "1ms", 0},              {"release", ".", 0, "100ms", 99},
                        {"release", "250", 1, "250ms", 249}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.box) + " \"" + k.typed + "\"");
    Pages t(models::Ht5533());
    const form::GateControls& g = t.Gate(2);
    const std::string which = k.box;
    LEditBox* box = which == "threshold" ? g.cvdGateThreshold
                    : which == "hold"    ? g.cvdGateHold
                    : which == "attack"  ? g.cvdGateAttack
                                         : g.cvdGateRelease;
    LTrackBar* s = which == "threshold" ? g.isGateThreshold
                   : which == "hold"    ? g.isGateHold
                   : which == "attack"  ? g.isGateAttack
                                        : g.isGateRelease;
    Type(box, QString::fromLatin1(k.typed));
    EXPECT_EQ(static_cast<int>(t.host.Sent().size()), k.frames);
    EXPECT_EQ(box->text(), QString::fromLatin1(k.shown));
    EXPECT_EQ(s->position(), k.position);
    EXPECT_EQ(box->cursorPosition(), box->text().size());
  }
}

TEST(GateEditor, LinkedInputsFollowTheMovedOne) {
  Pages t(models::Ht5533());
  {
    const UpdatingGuard quiet = t.host.Quiet();
    t.host.unit().SetLink(0, 0b1011);  // InA leads InB and InD
    // The followers' own masks are cleared, so InA's mask, with bits 0, 1 and 3, is what ties the
    // three together.
    t.host.unit().SetLink(1, 0);
    t.host.unit().SetLink(3, 0);
  }
  t.Gate(1).isGateAttack->setPosition(19);
  for (int c : {0, 1, 3}) {
    EXPECT_EQ(t.Gate(c).isGateAttack->position(), 19) << c;
    EXPECT_EQ(t.Gate(c).cvdGateAttack->text(), QStringLiteral("20ms")) << c;
  }
  // InC, bit 2, is not in the mask and stays at its default.
  EXPECT_EQ(t.Gate(2).isGateAttack->position(), 0);
  GateRecord r = kDefaultGate;
  r.attack = 19;
  EXPECT_EQ(t.host.Frames(), std::vector<BSTM>{GateFrame(1, r)});
  EXPECT_EQ(t.gate.ShownInput(), 1) << "the curve shows the edited input";
  EXPECT_EQ(t.GatePage().lbHeadGateIn->text(), QStringLiteral("In B"));
}

TEST(GateEditor, EveryValueBoxAndInputNameShowsItsCurveInEveryModel) {
  for (const models::ModelParams* m : kAllModels) {
    // One set of pages serves all the inputs of a model, so the check for an empty list at the end
    // covers every press made on it.
    Pages t(*m);
    for (int c = 0; c < m->nIn; ++c) {
      const form::GateControls& g = t.Gate(c);
      {
        const UpdatingGuard quiet = t.host.Quiet();
        // Each input gets a threshold of its own, -10, -20 and so on, so the curve tells which
        // input was drawn. Without the guard the moves would send frames and spoil the check at
        // the end.
        g.isGateThreshold->setPosition(-10 * (c + 1));
      }
      for (QWidget* target : std::vector<QWidget*>{g.cvdGateThreshold, g.cvdGateAttack, g.cvdGateRelease,
                                                   g.cvdGateHold, g.lbGate}) {
        SCOPED_TRACE(std::string(m->code) + " " + target->objectName().toStdString());
        // Another input is put on show first, the last one for InA and InA for the rest, so the
        // press has something to change.
        t.gate.DrawGateCurve(c == 0 ? m->nIn - 1 : 0);
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(t.gate.ShownInput(), c);
        ExpectCurve(t.GatePage().ipGate, curves::GateCurve(-10 * (c + 1)));
      }
    }
    EXPECT_TRUE(t.host.Sent().empty()) << "a press sends nothing";
  }
}

TEST(GateEditor, TheLoadShowsTheGateAndInAOutsideStartUp) {
  Tapped t(models::Ht5511());
  // The plot of a window that has just started; the load further down, outside start-up, has to
  // replace it with the curve of InA's stored threshold.
  EXPECT_EQ(t->Controls().gatePage.ipGate->Points(0), (std::vector<QPointF>{{20, 20}, {-90, -90}, {-90, -100}}));
  EXPECT_EQ(t.Gate(0).cvdGateThreshold->text(), QStringLiteral("-90.0dB"));
  EXPECT_EQ(t.Gate(0).cvdGateRelease->text(), QStringLiteral("100ms"));
  {
    TfmMain::UpdatingGuard quiet = t->RaiseUpdating();
    // Attack and release show one more than is stored: 4 is 5 ms and 2000 is 2001 ms. Hold 60000
    // is past the slider's end of 998 and shows 999 ms, and the threshold, 150 - 180 = -30, is
    // -15.0dB.
    t->Unit().SetGate(0, GateRecord{4, 2000, 60000, 150});
    t->Unit().SetGate(1, GateRecord{0, 99, 99, 5000});
  }
  t->editors.gate->DrawGateCurve(1);
  t.sent->clear();
  t->LoadUnitToControls();
  EXPECT_TRUE(t.sent->empty());
  EXPECT_EQ(t.Gate(0).cvdGateThreshold->text(), QStringLiteral("-15.0dB"));
  EXPECT_EQ(t.Gate(0).cvdGateAttack->text(), QStringLiteral("5ms"));
  EXPECT_EQ(t.Gate(0).cvdGateRelease->text(), QStringLiteral("2001ms"));
  EXPECT_EQ(t.Gate(0).cvdGateHold->text(), QStringLiteral("999ms")) << "shown as the slider holds it";
  EXPECT_EQ(t.Gate(1).cvdGateThreshold->text(), QStringLiteral("+0.0dB"));
  EXPECT_EQ(t->editors.gate->ShownInput(), 0);
  EXPECT_EQ(t->Controls().gatePage.lbGateName->text(), QStringLiteral("In A  Gate"));
  EXPECT_EQ(t->Controls().gatePage.lbHeadGateIn->text(), QStringLiteral("In A"));
  ExpectCurve(t->Controls().gatePage.ipGate, curves::GateCurve(-30));
}

TEST(DynamicsPages, TitlesFollowTheLanguage) {
  Tapped t(models::Ht5522());
  // Channels other than the first are shown, so the titles after the switch must have kept them:
  // channel 5 is Out 3 and input 2 is In C.
  t->editors.comp->DrawCompCurve(5);
  t->editors.gate->DrawGateCurve(2);
  Child<QAction>(*t, "ChineseSimplified")->trigger();
  EXPECT_EQ(t->Controls().compPage.lbCompName->text(), QStringLiteral("Out 3  ") + t->GetLangText("SID_COMP"));
  EXPECT_EQ(t->Controls().gatePage.lbGateName->text(), QStringLiteral("In C  ") + t->GetLangText("SID_GATE"));
  // Without this, a switch that changed nothing would pass, with English compared to English
  // above.
  EXPECT_NE(t->GetLangText("SID_COMP"), QStringLiteral("Compressor"));
}

TEST(DynamicsPages, EveryControlExistsWithItsChannelForAllThreeModels) {
  const char* const kInputs[] = {"isGateThreshold", "isGateAttack", "isGateRelease", "isGateHold", "cvdGateThreshold",
                                 "cvdGateAttack", "cvdGateRelease", "cvdGateHold", "lbGate", "pbLevelGate",
                                 "pbLevel", "pbLevelBackup"};
  const char* const kOutputs[] = {"isCompThreshold", "isCompAttack", "isCompRelease", "udCompRatio", "udCompKnee",
                                  "cvdCompThreshold", "cvdCompAttack", "cvdCompRelease", "cvdCompRatio",
                                  "cvdCompKnee", "lbComp", "pbLevelComp", "pbLimitComp", "pbLevel", "pbLimit",
                                  "pbLevelBackup", "pbLimitBackup"};
  const char* const kPage[] = {"ipComp", "lbCompName", "lbHeadCompOut", "pbLevelCompOut", "pbLimitCompOut",
                               "plLevelCompOut", "ipGate", "lbGateName", "lbHeadGateIn", "pbLevelGateIn",
                               "plLevelGateIn"};
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);
    for (int c = 0; c < m->channels(); ++c) {
      // The names are copied into vectors because both sides of the conditional must have one
      // type, and the two arrays differ in length.
      for (const char* prefix : m->isInput(c) ? std::vector<const char*>(std::begin(kInputs), std::end(kInputs))
                                              : std::vector<const char*>(std::begin(kOutputs), std::end(kOutputs))) {
        const QString name = QString::fromLatin1(prefix) + QString::fromStdString(m->channelSuffix(c));
        const QWidget* control = w->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        // The tag is the channel index within the whole unit, inputs and outputs together, not the
        // number in the control's name.
        EXPECT_EQ(TagOf(control), c) << name.toStdString();
      }
      EXPECT_TRUE(w->Channel(c).complete()) << w->Channel(c).missing.join(' ').toStdString();
    }
    for (const char* name : kPage) EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // No control of a channel the model does not have.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pbLevelOut%1").arg(m->nOut + 1)), nullptr);
    // 'A' + nIn is the first letter past the inputs: D on HT5522, which has A to C.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("isGateThresholdIn") + QChar('A' + m->nIn)), nullptr);
    // Slider and up-down ranges.
    const form::CompControls& k = w->Channel(m->nIn).comp;
    // -180 to 40 in half decibels is -90 to +20 dB. Times are one below their milliseconds, so the
    // attack runs from 1 to 999 ms and the release from 10 to 3000 ms.
    EXPECT_EQ(std::pair(k.isCompThreshold->min(), k.isCompThreshold->max()), std::pair(-180, 40));
    EXPECT_EQ(std::pair(k.isCompAttack->min(), k.isCompAttack->max()), std::pair(0, 998));
    EXPECT_EQ(std::pair(k.isCompRelease->min(), k.isCompRelease->max()), std::pair(9, 2999));
    EXPECT_EQ(std::pair(k.udCompRatio->min(), k.udCompRatio->max()), std::pair(0, 15));
    EXPECT_EQ(std::pair(k.udCompKnee->min(), k.udCompKnee->max()), std::pair(0, 12));
    const form::GateControls& g = w->Channel(0).gate;
    EXPECT_EQ(std::pair(g.isGateThreshold->min(), g.isGateThreshold->max()), std::pair(-180, 0));
    EXPECT_EQ(std::pair(g.isGateHold->min(), g.isGateHold->max()), std::pair(9, 998));
  }
}

TEST(DynamicsPages, TheirPlotsMetersAndScalesFollowTheWindowSize) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);
    const auto geometry = [&](const char* name) {
      const QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
      // GoogleTest's ASSERTs need a function that returns void, so a missing control is reported
      // with EXPECT and an empty rectangle takes its place.
      EXPECT_NE(c, nullptr) << name;
      return c ? c->geometry() : QRect();
    };
    const char* const kScales[] = {"lbGateScale1", "lbGateScale5", "lbGateScale9", "lbCompScale1", "lbCompScale4",
                                   "lbCompScale8"};
    std::map<std::string, QRect> base;
    for (const char* n : kScales) base[n] = geometry(n);
    const QString firstOut = QString::fromStdString(m->channelSuffix(m->nIn));
    const QRect baseChannelPanel = w->findChild<QWidget*>(QStringLiteral("plLevelComp") + firstOut)->geometry();
    const QRect baseGatePanel = geometry("plLevelGateIn");

    // 1300 x 900: t = 180, v = 182.
    w->resize(1300, 900);
    // Qt holds back the resize event of a window that is not shown, so the layout is run by hand
    // here.
    w->FormResize();
    // A window that did not take the asked size would make the figures below wrong, so the test
    // stops here.
    ASSERT_EQ(w->size(), QSize(1300, 900));
    EXPECT_EQ(geometry("ipComp"), QRect(21, 26, 1300 - 498, 900 - 490));
    EXPECT_EQ(geometry("ipGate"), QRect(12, 26, 1300 - 263, 900 - 490));
    EXPECT_EQ(geometry("lbCompName").width(), 1300 - 580);
    EXPECT_EQ(geometry("lbGateName").width(), 1300 - 318);
    EXPECT_EQ(geometry("plLevelCompOut").height(), 900 - 473);
    EXPECT_EQ(geometry("plLevelGateIn").height(), 900 - 473);
    // The meter panels keep their place from the right edge.
    EXPECT_EQ(geometry("plLevelGateIn").x(), baseGatePanel.x() + 182);
    const QRect channelPanel = w->findChild<QWidget*>(QStringLiteral("plLevelComp") + firstOut)->geometry();
    EXPECT_EQ(channelPanel.x(), baseChannelPanel.x() + 182);
    EXPECT_EQ(channelPanel.height(), 900 - 473);
    // The bars grow with the window; the scales move with them.
    EXPECT_EQ(geometry("pbLevelCompOut").height(), 185 + 180);
    EXPECT_EQ(geometry("pbLevelGateIn").height(), 208 + 180);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pbLevelComp") + firstOut)->height(), 185 + 180);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pbLevelGateInA"))->height(), 208 + 180);
    for (int k : {1, 5, 9}) {
      const std::string n = "lbGateScale" + std::to_string(k);
      // The marks share the growth of 180 in proportion to their place: mark 1 moves by 20, mark 5
      // by 100 and mark 9 by the full 180.
      EXPECT_EQ(geometry(n.c_str()).y(), base[n].y() + k * 180 / 9) << n;
    }
    for (int k : {1, 4, 8}) {
      const std::string n = "lbCompScale" + std::to_string(k);
      // Eight steps here, multiplied before the integer division: mark 1 moves by 180 / 8 = 22,
      // mark 4 by 90 and mark 8 by 180.
      EXPECT_EQ(geometry(n.c_str()).y(), base[n].y() + k * 180 / 8) << n;
    }
    // Back to the base size, back to the base places.
    w->resize(TfmMain::kBaseWidth, TfmMain::kBaseHeight);
    w->FormResize();
    // An exact match is asked for, so the rounding on the way up must not leave a pixel behind on
    // the way back.
    for (const char* n : kScales) EXPECT_EQ(geometry(n), base[n]) << n;
  }
}
