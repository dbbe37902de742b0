// The EQ and crossover editors of the real window against the simulated
// processor over loopback TCP, for every model: every kind of edit reaches
// the processor, and a fresh read brings back exactly what the window holds.
// A program with codes the window cannot show loads without a send.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "EditorRig.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "dialogs/TfmPeqRst.h"

using namespace e2e;

namespace {

void TypeInto(EqEntryBox* box, const QString& text) {
  box->setFocus(Qt::MouseFocusReason);
  (void)QTest::qWaitFor([&] { return box->hasFocus(); });
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

void Choose(LComboBox* box, int item) {
  box->setFocus(Qt::MouseFocusReason);
  (void)QTest::qWaitFor([&] { return box->hasFocus(); });
  box->setItemIndex(item > 0 ? item - 1 : 1);
  QTest::keyClick(box, item > 0 ? Qt::Key_Down : Qt::Key_Up);
}

std::string ModelName(const ::testing::TestParamInfo<const models::ModelParams*>& info) {
  return std::string(info.param->code);
}

bool Ready(const Editor& w) { return w->Session().State() == SessionState::Ready; }

// The offsets where two images differ, for a readable failure.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  std::string out;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) out += " @" + std::to_string(i) + ":" + std::to_string(a[i]) + "/" + std::to_string(b[i]);
  return out;
}

// Every kind of EQ and crossover edit on channel c, through its controls.
void EditChannel(Editor& w, int c) {
  const ChannelControls& cc = w->Channel(c);
  MyPEQAllpass* table = cc.eq.peqPeq;
  w->ShowPage(c);
  TypeInto(table->FreqBox(0), "250");
  TypeInto(table->QBox(1), "5");
  TypeInto(table->GainBox(2), "-4.5");
  Choose(table->TypeBox(3), 1);                              // Low Shelf: Q 0.71
  QTest::mouseClick(table->BypassButton(4), Qt::LeftButton);  // bypassed
  QTest::mouseClick(cc.eq.rzbEq[5], Qt::LeftButton);
  for (int i = 0; i < 20; ++i) cc.eq.isEqGain->setPosition(cc.eq.isEqGain->position() + 1);
  (void)QTest::qWaitFor([&] { return !Child<QTimer>(*w, "tmEqCurve")->isActive(); });
  for (int i = 0; i < 3; ++i) QTest::keyClick(cc.eq.cvdEqFreq, Qt::Key_Right);
  QTest::keyClick(cc.eq.cvdEqFreq, Qt::Key_Plus, Qt::KeypadModifier);
  (void)QTest::qWaitFor([&] { return !Child<QTimer>(*w, "tmEqCurve")->isActive(); });
  for (bool highPass : {true, false}) {
    const form::CrossoverFilter f = cc.xo.Filter(highPass);
    QTest::mouseClick(f.bypass, Qt::LeftButton);  // in use
    Choose(f.slope, highPass ? 7 : 18);
    for (int p = 0; p < 10; ++p) f.freq->setPosition(highPass ? 60 + 2 * p : 280 - 3 * p);
  }
  (void)QTest::qWaitFor([&] { return !Child<QTimer>(*w, "tmHpLpCurve")->isActive(); });
  QTest::mouseClick(cc.plot.vrbEqBypass, Qt::LeftButton);
}

class EqAgainstTheProcessor : public ::testing::TestWithParam<const models::ModelParams*> {};

TEST_P(EqAgainstTheProcessor, EveryEditReachesItAndAFreshReadBringsItBack) {
  const models::ModelParams& m = *GetParam();
  SimOn sim(LinkKind::Net, m);
  auto w = StartEditor(m, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return Ready(w); })) << SessionStateName(w->Session().State());
  ASSERT_TRUE(WaitFor([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));

  // The band boxes take the focus in the active window only.
  w->activateWindow();
  (void)QTest::qWaitForWindowActive(w.w.get());
  EditChannel(w, 0);        // InA
  EditChannel(w, m.nIn);    // Out1
  // The EQ reset of Out2 after an edit: the defaults go out as one burst.
  const int out2 = m.nIn + 1;
  w->ShowPage(out2);
  TypeInto(w->Channel(out2).eq.peqPeq->GainBox(0), "6");
  QTest::mouseClick(w->Channel(out2).plot.vrbEqReset, Qt::LeftButton);
  ASSERT_TRUE(Child<TfmPeqRst>(*w, "fmPeqRst")->isVisible());
  Child<TfmPeqRst>(*w, "fmPeqRst")->btnOK->click();
  w->Channel(out2).eq.cvdEqFreq->setFocus();  // the gain box commits once more

  const std::vector<uint8_t> edited = w->Unit().Image();
  ASSERT_NE(edited, w->Unit().DefaultImage());
  // Everything sent arrives (nothing waits on the link any more): the
  // processor holds the window's image.
  EXPECT_TRUE(WaitFor([&] { return w->LinkIdle() && sim.device.Image() == w->Unit().Image(); }, 10000));
  EXPECT_EQ(sim.device.Image(), edited) << Differences(sim.device.Image(), edited);
  for (int b = 0; b < 9; ++b) EXPECT_EQ(w->Unit().GetBand(out2, b), w->Unit().GetDefaultBand(out2, b));

  // A fresh read after a disconnect brings back the same bytes.
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr; }, 3000));
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return Ready(w); })) << SessionStateName(w->Session().State());
  EXPECT_EQ(w->Unit().Image(), edited) << Differences(w->Unit().Image(), edited);
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());
  // And the window shows it: InA's first band at 250 Hz, Out1's filters in use.
  EXPECT_EQ(w->Channel(0).eq.peqPeq->FreqBox(0)->text(), QStringLiteral("250.0Hz"));
  EXPECT_FALSE(w->Channel(m.nIn).xo.rzbLowCutBypass->isDown());
  EXPECT_EQ(w->Channel(m.nIn).xo.rzcHighCutSlop->itemIndex(), 18);
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, EqAgainstTheProcessor,
                         ::testing::Values(&models::Ht5511(), &models::Ht5522(), &models::Ht5533()), ModelName);

// Q index 250, type 9 and slope 31 in the processor's program: the read
// shows them held, blank or flat, and the window sends nothing of its own.
TEST_P(EqAgainstTheProcessor, CodesOutOfRangeLoadWithoutACrashOrASend) {
  const models::ModelParams& m = *GetParam();
  SimOn sim(LinkKind::Net, m);
  {
    RecordingHost host;
    host.updating = true;
    LUnitControl unit(m, host);
    unit.SetBand(0, 2, EqBandRecord{120, 170, 250, 9}, 0);
    unit.SetBand(m.nIn, 8, EqBandRecord{300, 170, 40, 9}, 1);
    unit.SetHighPass(m.nIn, 100, 31);
    sim.device.SetImage(unit.Image());
  }
  auto w = StartEditor(m, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return Ready(w); })) << SessionStateName(w->Session().State());
  // Some level polls later, only polls and keep-alives have followed the read.
  ASSERT_TRUE(WaitFor([&] { return sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= 3; }, 5000));
  const std::vector<BSTM> requests = WithoutResends(sim.device.Received());
  const std::vector<BSTM> read = ConnectAndReadFrames(m);
  ASSERT_GE(requests.size(), read.size());
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(requests[i], read[i]) << i;
  for (std::size_t i = read.size(); i < requests.size(); ++i)
    EXPECT_TRUE(requests[i][5] == cmd::CM_MCS_GET_LEVELS || requests[i][5] == cmd::CM_MCS_KEEP_ALIVE)
        << int(requests[i][5]);
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());

  MyPEQAllpass* in = w->Channel(0).eq.peqPeq;
  EXPECT_EQ(in->QBox(2)->text(), QStringLiteral("128.00"));
  EXPECT_EQ(in->GetTypeValue(2), -1);
  EXPECT_EQ(w->Channel(m.nIn).eq.peqPeq->GetTypeValue(8), -1);
  EXPECT_EQ(w->Channel(m.nIn).xo.rzcLowCutSlop->itemIndex(), -1);
  const auto& hp = w->ChannelPlot((m.nIn))->Curve(10).response;
  EXPECT_TRUE(std::all_of(hp.begin(), hp.end(), [](double v) { return v == 0; }));
}

}  // namespace
