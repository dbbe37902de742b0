// The level meters and the dynamics editors against the simulated processor
// over loopback TCP: the levels and limiter mask it reports on the right
// meters and lamps of every page for each model, the poll stopped and the
// meters dark during the whole-unit read and while offline, and compressor and
// gate edits reaching the processor's image exactly.

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

#include "EditorRig.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "comm/protocol/LevelReply.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "dialogs/TfmNetwork.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

using namespace e2e;

namespace {

int Lit(const LProgressBar* m) { return m->Model().LitCountFor(m->GetPosition()); }

int LitMeters(const TfmMain& w) {
  int n = 0;
  for (LProgressBar* m : w.findChildren<LProgressBar*>()) n += Lit(m) > 0;
  return n;
}

// A unit whose odd outputs compress (so their lamps can light) and whose
// slots each report a level of its own.
std::array<float, 12> PrepareLevels(sim::SimDevice& device, uint8_t limiters) {
  const models::ModelParams& m = device.Model();
  RecordingHost host;
  host.updating = true;
  LUnitControl unit(m, host);
  for (int o = 1; o < m.nOut; o += 2) unit.SetComp(m.nIn + o, CompRecord{static_cast<uint8_t>(o), 3, 9, 99, 150});
  device.SetImage(unit.Image());
  const std::array<float, 12> db = {-70, -60, -50, -40, -30, -22, -17, -12, -5, -1, 3, 20};
  device.SetLevels(sim::SimDevice::LevelPayload(db, limiters));
  return db;
}

// The level the window decodes from a slot (three bytes of the single-precision value).
float SlotLevel(float db) {
  const float v = std::pow(10.0f, db / 20.0f);
  const auto b = levels::EncodeSlot(v);
  return levels::DecodeSlot(b[0], b[1], b[2]);
}

void ExpectMeters(const TfmMain& w, const std::array<float, 12>& db, uint8_t limiters) {
  const models::ModelParams& m = w.model();
  for (int c = 0; c < m.channels(); ++c) {
    const ChannelControls& cc = w.Channel(c);
    SCOPED_TRACE(cc.suffix.toStdString());
    const float v = SlotLevel(db[static_cast<std::size_t>(levels::SlotOf(c, m.nIn))]);
    if (m.isInput(c)) {
      const int step = levels::InputStep(v);
      EXPECT_EQ(Lit(cc.gain.pbLevel), step);
      EXPECT_EQ(Lit(cc.gain.pbLevelBackup), step);
      EXPECT_EQ(Lit(cc.gate.pbLevelGate), step);
      continue;
    }
    const int o = c - m.nIn;
    const int step = levels::OutputStep(v);
    EXPECT_EQ(Lit(cc.gain.pbLevel), step);
    EXPECT_EQ(Lit(cc.gain.pbLevelBackup), step);
    EXPECT_EQ(Lit(cc.comp.pbLevelComp), step);
    const int lamp = ((limiters >> o) & 1) && o % 2 == 1 ? 1 : 0;
    EXPECT_EQ(Lit(cc.gain.pbLimit), lamp);
    EXPECT_EQ(Lit(cc.gain.pbLimitBackup), lamp);
    EXPECT_EQ(Lit(cc.comp.pbLimitComp), lamp);
  }
  // The pages show InA and Out1 after the read.
  EXPECT_EQ(Lit(w.Controls().gatePage.pbLevelGateIn), levels::InputStep(SlotLevel(db[0])));
  EXPECT_EQ(Lit(w.Controls().compPage.pbLevelCompOut), levels::OutputStep(SlotLevel(db[4])));
  EXPECT_EQ(Lit(w.Controls().compPage.pbLimitCompOut), 0) << "Out1 stays at 1:1.0";
}

class Levels : public ::testing::TestWithParam<const models::ModelParams*> {};

}  // namespace

TEST_P(Levels, TheProcessorsLevelsAndLimitersShowOnEveryPage) {
  const models::ModelParams& m = *GetParam();
  SimOn sim(LinkKind::Net, m);
  const uint8_t limiters = 0xFF;
  const std::array<float, 12> db = PrepareLevels(sim.device, limiters);
  auto w = StartEditor(m, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  // One reply sets every meter at once.
  ASSERT_TRUE(WaitFor([&] { return LitMeters(*w) > 0; }, 3000));
  ExpectMeters(*w, db, limiters);
  // New levels and another mask follow within a poll or two.
  std::array<float, 12> quieter;
  quieter.fill(-50);
  sim.device.SetLevels(sim::SimDevice::LevelPayload(quieter, 0b10));
  ASSERT_TRUE(WaitFor([&] { return Lit(w->Channel(0).gain.pbLevel) == levels::InputStep(SlotLevel(-50)); }, 3000));
  ExpectMeters(*w, quieter, 0b10);
  EXPECT_EQ(Lit(w->Channel(m.nIn + 1).gain.pbLimit), 1);
  EXPECT_EQ(Lit(w->Channel(m.nIn + 3).gain.pbLimit), 0);
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, Levels, ::testing::Values(&models::Ht5511(), &models::Ht5522(), &models::Ht5533()),
                         [](const auto& info) { return std::string(info.param->code); });

TEST(LevelPoll, StopsAndTheMetersGoDarkDuringTheReadAndOfflineAndStartAgainAfter) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  PrepareLevels(sim.device, 0xFF);
  sim::Faults slow;  // a read long enough to be watched
  slow.replyDelayMs = 10;
  sim.device.SetFaults(slow);
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));

  // Watch every millisecond: while the read runs or the window is offline,
  // the poll is off and nothing is lit.
  int sawReading = 0, sawOffline = 0, litWhileStopped = 0, pollWhileStopped = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const bool reading = w->Session().State() == SessionState::Reading;
    const bool offline = w->Session().IsOnline() == 0;
    if (!reading && !offline) return;
    sawReading += reading;
    sawOffline += offline;
    litWhileStopped += LitMeters(*w) > 0;
    pollWhileStopped += w->Session().LevelPollRunning();
  });
  watch.start(1);
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  ASSERT_TRUE(WaitFor([&] { return LitMeters(*w) > 0; }, 3000));
  EXPECT_GT(sawReading, 0);

  // Offline: dark at once, and no level request goes out.
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Offline && w->Session().OpenWorker() == nullptr; }, 3000));
  EXPECT_EQ(LitMeters(*w), 0);
  EXPECT_FALSE(w->Session().LevelPollRunning());
  QTest::qWait(700);
  EXPECT_EQ(LitMeters(*w), 0);

  // Connected again: the read runs with the poll off, then the meters come back.
  sim.device.ClearLog();
  sawReading = 0;
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  ASSERT_TRUE(WaitFor([&] { return LitMeters(*w) > 0; }, 3000));
  watch.stop();
  EXPECT_GT(sawReading, 0);
  EXPECT_GT(sawOffline, 0);
  EXPECT_EQ(litWhileStopped, 0);
  EXPECT_EQ(pollWhileStopped, 0);
  // No level request between the read's first request and its closing keep-alive.
  const std::vector<BSTM> log = WithoutResends(sim.device.Received());
  const auto first = std::find_if(log.begin(), log.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_GET_PRESET_LIST; });
  const auto last = std::find_if(first, log.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_KEEP_ALIVE; });
  ASSERT_NE(first, log.end());
  ASSERT_NE(last, log.end());
  EXPECT_TRUE(std::none_of(first, last, [](const BSTM& f) { return f[5] == cmd::CM_MCS_GET_LEVELS; }));
  EXPECT_TRUE(w->Session().LevelPollRunning());
}

namespace {

void Type(LEditBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

void Arrow(LUpDown* ud, int direction, int times) {
  for (int i = 0; i < times; ++i)
    QTest::mouseClick(ud, Qt::LeftButton, {}, QPoint(ud->width() / 2, direction > 0 ? 2 : ud->height() - 3));
}

}  // namespace

TEST(DynamicsEdits, ReachTheProcessorsImageExactlyAndComeBackWithTheNextRead) {
  const models::ModelParams& m = models::Ht5533();
  SimOn sim(LinkKind::Net, m);
  auto w = StartEditor(m, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  {
    // Out3 and Out4 linked: an edit of either reaches both in the processor.
    TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
    w->Unit().SetLink(m.nIn + 2, 0b1100);
    w->Unit().SetLink(m.nIn + 3, 0);
  }
  sim.device.SetImage(w->Unit().Image());

  const form::CompControls& out1 = w->Channel(m.nIn).comp;
  const form::CompControls& out4 = w->Channel(m.nIn + 3).comp;
  const form::GateControls& inB = w->Channel(1).gate;
  // Drags, arrows and typed values, as a user makes them.
  for (int p = 40; p >= -30; p -= 5) out1.isCompThreshold->setPosition(p);
  Arrow(out1.udCompRatio, +1, 9);
  Type(out1.cvdCompKnee, QStringLiteral("7.9"));
  Type(out1.cvdCompAttack, QStringLiteral("25ms"));
  Type(out1.cvdCompRelease, QStringLiteral("1200"));
  Type(out4.cvdCompRatio, QStringLiteral("25"));
  Type(out4.cvdCompThreshold, QStringLiteral("-6.5dB"));
  inB.isGateThreshold->setPosition(-100);
  inB.isGateAttack->setPosition(12);
  Type(inB.cvdGateRelease, QStringLiteral("2500"));
  Type(inB.cvdGateHold, QStringLiteral("5"));

  const auto done = [&] { return w->LinkIdle() && sim.device.Image() == w->Unit().Image(); };
  ASSERT_TRUE(WaitFor(done, 8000));
  const auto sent = sim.device.WithUnit([&](const LUnitControl& u) {
    return std::tuple(u.GetComp(m.nIn), u.GetComp(m.nIn + 2), u.GetComp(m.nIn + 3), u.GetGate(1));
  });
  EXPECT_EQ(std::get<0>(sent), (CompRecord{9, 7, 24, 1199, 150}));
  EXPECT_EQ(std::get<2>(sent), (CompRecord{15, 0, 49, 499, 167}));
  EXPECT_EQ(std::get<1>(sent), std::get<2>(sent)) << "the linked output holds the same";
  EXPECT_EQ(std::get<3>(sent), (GateRecord{12, 2499, 9, 80}));

  // The next read brings them back into the window.
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Offline && w->Session().OpenWorker() == nullptr; }, 3000));
  {
    TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
    w->Unit().LoadDefaults();
  }
  w->LoadUnitToControls();
  ASSERT_EQ(out1.cvdCompRatio->text(), QStringLiteral("1:1.0"));
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());
  EXPECT_EQ(out1.cvdCompThreshold->text(), QStringLiteral("-15.0dB"));
  EXPECT_EQ(out1.cvdCompRatio->text(), QStringLiteral("1:4.0"));
  EXPECT_EQ(out1.cvdCompKnee->text(), QStringLiteral("7dB"));
  EXPECT_EQ(out1.cvdCompAttack->text(), QStringLiteral(" 25ms"));
  EXPECT_EQ(out1.cvdCompRelease->text(), QStringLiteral("1200ms"));
  EXPECT_EQ(w->Channel(m.nIn + 2).comp.cvdCompRatio->text(), QStringLiteral("Limit"));
  EXPECT_EQ(inB.cvdGateThreshold->text(), QStringLiteral("-50.0dB"));
  EXPECT_EQ(inB.cvdGateHold->text(), QStringLiteral("10ms"));
  // The Comp page shows Out1's curve again.
  EXPECT_EQ(w->editors.comp->ShownOutput(), m.nIn);
  EXPECT_EQ(w->Controls().compPage.ipComp->Points(1), std::vector<QPointF>{QPointF(-15 + 0.2, -15 - 0.4)});
}
