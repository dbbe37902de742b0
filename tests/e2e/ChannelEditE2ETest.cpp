// The gain, mute, polarity, delay, routing and name editors of the real
// window against the simulated processor over loopback TCP: a read shows the
// processor's program in every control, edits reach the processor and nothing
// else changes, edits in quick succession all arrive, and a program no
// control can hold loads without a crash or a frame of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QLineEdit>
#include <QPushButton>

#include "ControlsShowUnit.h"
#include "WindowParts.h"
#include "EditorRig.h"
#include "RecordingHost.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "dialogs/NameEdit.h"
#include "dialogs/TfmChannelName.h"

using namespace e2e;

namespace {

// The program as the processor's own setters would leave it, built without
// sending anything.
struct Program {
  explicit Program(const models::ModelParams& m) : unit(m, host) { host.updating = true; }
  RecordingHost host;
  LUnitControl unit;
};

Editor ConnectTo(SimOn& sim) {
  Editor w = StartEditor(sim.device.Model(), OptionsFor(sim));
  EXPECT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  // The read ends with a keep-alive.
  EXPECT_TRUE(WaitFor([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));
  return w;
}

// Every frame the processor got is one of a connect and read, a level poll
// or a keep-alive: the window sent nothing of its own.
void ExpectOnlyReadAndPoll(const sim::SimDevice& d) {
  const std::set<uint8_t> allowed{cmd::CM_MCS_CONNECT,         cmd::CM_MCS_GET_VERSION,    cmd::CM_MCS_GET_LOCK_STATE,
                                  cmd::CM_MCS_GET_PRESET_LIST, cmd::CM_MCS_GET_PRESET_NO,  cmd::CM_MCS_GET_PRESET_NAME,
                                  cmd::CM_MCS_GET_PROGRAM_BLOCK, cmd::CM_MCS_GET_LEVELS,   cmd::CM_MCS_KEEP_ALIVE};
  for (const sim::Bytes& f : d.Received()) EXPECT_TRUE(allowed.count(f[5])) << "code " << int(f[5]);
}

bool Received(const sim::SimDevice& d, const BSTM& frame) {
  const std::vector<sim::Bytes> log = d.Received();
  return std::find(log.begin(), log.end(), frame) != log.end();
}

}  // namespace

class ReadShows : public ::testing::TestWithParam<const models::ModelParams*> {};

// After a whole-unit read every control of these blocks shows the program.
TEST_P(ReadShows, EveryControlShowsTheProcessorsProgram) {
  const models::ModelParams& m = *GetParam();
  SimOn sim(LinkKind::Net, m);
  Program program(m);
  MakeEveryControlDiffer(program.unit);
  sim.device.SetImage(program.unit.Image());
  Editor w = ConnectTo(sim);
  ASSERT_EQ(w->Unit().Image(), program.unit.Image());
  ExpectControlsShow(*w, program.unit);
  EXPECT_TRUE(w->Controls().delayPage.rzbUnit1->isDown());
  EXPECT_TRUE(w->Channel(0).delay.cvdDelay->text().endsWith(QLatin1String(" m")));
  ExpectOnlyReadAndPoll(sim.device);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ReadShows,
                         ::testing::Values(&models::Ht5511(), &models::Ht5522(), &models::Ht5533()),
                         [](const auto& info) { return std::string(info.param->code); });

// Edits made with the window's controls reach the processor; its image holds
// exactly them, and a second read shows them.
TEST(ChannelEditsE2E, EditsReachTheProcessorAndNothingElseChanges) {
  const models::ModelParams& m = models::Ht5522();
  SimOn sim(LinkKind::Net, m);
  const sim::Bytes before = sim.device.Image();
  {
    Editor w = ConnectTo(sim);
    w->Channel(1).gain.isGain->setPosition(-37);                            // InB -3.7 dB
    w->Channel(4).gain.rzbMuteBackup->click();                              // Out2 muted
    w->Channel(6).gain.rzbPhase->click();                                   // Out4 inverted
    LEditBox* box = w->Channel(7).delay.cvdDelay;                           // Out5 12.5 ms
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12.5"));
    QTest::keyClick(box, Qt::Key_Return);
    w->Channel(8).matrix.rzbMatrix[1]->click();                             // Out6 from InB too
    QTest::mouseClick(w->Channel(0).matrix.lbMatrixChName, Qt::LeftButton);  // InA named "Lead Vox"
    ASSERT_TRUE(WaitFor([&] { return Child<TfmChannelName>(*w, "fmChannelName")->isVisible(); }, 2000));
    Child<TfmChannelName>(*w, "fmChannelName")->edName->selectAll();
    QTest::keyClicks(Child<TfmChannelName>(*w, "fmChannelName")->edName, QStringLiteral("Lead Vox"));
    Child<TfmChannelName>(*w, "fmChannelName")->btnOK->click();
    ASSERT_TRUE(WaitFor(
        [&] { return Received(sim.device, BuildFrame(CM_MCS_CHANNEL_NAME(1, 0, MakeChannelName("Lead Vox")))); },
        5000));

    Program expected(m);
    expected.unit.SetImage(before);
    expected.unit.SetGain(1, 243);
    expected.unit.SetMute(4, 1);
    expected.unit.SetPolarity(6, 1);
    expected.unit.SetDelay(7, 1200);
    expected.unit.SetRoute(8, expected.unit.GetRouteMask(8) | 0x02);
    expected.unit.StoreChannelName(0, MakeChannelName("Lead Vox"));
    EXPECT_EQ(sim.device.Image(), expected.unit.Image());
    EXPECT_EQ(w->Unit().Image(), expected.unit.Image());
    EXPECT_NE(sim.device.Image(), before);
    w->SetExitConfirmed(1);
  }
  // The unit read again by a new session shows every edit.
  sim.device.ClearLog();
  Editor again = ConnectTo(sim);
  EXPECT_EQ(again->Unit().Image(), sim.device.Image());
  ExpectControlsShow(*again, again->Unit());
  EXPECT_EQ(again->Channel(1).gain.cvdGain->text(), QStringLiteral("-3.7dB"));
  EXPECT_TRUE(again->Channel(4).gain.rzbMute->isDown());
  EXPECT_EQ(again->Channel(6).gain.rzbPhaseBackup->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(again->Channel(7).delay.cvdDelay->text(), QStringLiteral("12.500 ms"));
  EXPECT_TRUE(again->Channel(8).matrix.rzbMatrix[1]->isDown());
  EXPECT_EQ(again->Channel(0).matrix.lbMatrixChName->text(), QStringLiteral("Lead Vox"));
  ExpectOnlyReadAndPoll(sim.device);
}

// The link keeps one waiting frame a code and target: edits of two routings,
// or of two channels' gains, made while a reply is outstanding both arrive.
TEST(ChannelEditsE2E, EditsOfTwoTargetsWithinOneRoundTripBothArrive) {
  const models::ModelParams& m = models::Ht5522();
  SimOn sim(LinkKind::Net, m);
  Editor w = ConnectTo(sim);
  sim::Faults slow;
  slow.replyDelayMs = 150;
  sim.device.SetFaults(slow);
  ASSERT_TRUE(WaitFor([&] { return !w->Session().OpenWorker()->Engine().InFlight(); }, 3000));

  const unsigned out1 = w->Unit().GetRouteMask(3), out2 = w->Unit().GetRouteMask(4);
  w->Channel(3).matrix.rzbMatrix[2]->click();  // Out1 from InC as well
  ASSERT_TRUE(w->Session().OpenWorker()->Engine().InFlight());
  w->Channel(4).matrix.rzbMatrix[2]->click();  // Out2 from InC as well
  w->Channel(0).gain.isGainBackup->setPosition(60);  // InA +6.0 dB
  w->Channel(1).gain.isGainBackup->setPosition(-60);  // InB -6.0 dB
  ASSERT_TRUE(w->Session().OpenWorker()->Engine().InFlight()) << "all within the first edit's round trip";

  ASSERT_TRUE(WaitFor([&] { return Received(sim.device, BuildFrame(CM_MCS_GAIN(1, 1, 220))); }, 5000));
  ASSERT_TRUE(WaitFor([&] { return sim.device.WithUnit([](const LUnitControl& u) { return u.GetGain(0); }) == 340; }, 5000));
  sim.device.WithUnit([&](const LUnitControl& u) {
    EXPECT_EQ(u.GetRouteMask(3), out1 | 0x04);
    EXPECT_EQ(u.GetRouteMask(4), out2 | 0x04);
    EXPECT_EQ(u.GetGain(0), 340);
    EXPECT_EQ(u.GetGain(1), 220);
    return 0;
  });
  EXPECT_TRUE(Received(sim.device, BuildFrame(CM_MCS_MATRIX(1, 3, out1 | 0x04))));
  EXPECT_TRUE(Received(sim.device, BuildFrame(CM_MCS_MATRIX(1, 4, out2 | 0x04))));
}

// A program from the processor that no control can hold: a delay above the
// maximum, delay unit 7, routing bits of inputs the model lacks, a gain word
// above the top. It loads, shows the clamped values and sends nothing.
TEST(ChannelEditsE2E, AProgramOutOfRangeLoadsClampedWithoutAFrame) {
  const models::ModelParams& m = models::Ht5522();
  SimOn sim(LinkKind::Net, m);
  Program program(m);
  program.unit.SetDelay(0, 65535);
  program.unit.SetDelay(8, 65281);
  program.unit.SetDelayUnit(7);
  program.unit.SetRoute(3, 0xFF);
  program.unit.SetRoute(4, 0xF8);
  program.unit.SetGain(2, 1000);
  sim.device.SetImage(program.unit.Image());
  Editor w = ConnectTo(sim);
  ASSERT_EQ(w->Unit().Image(), program.unit.Image()) << "the model keeps what the processor holds";
  ExpectControlsShow(*w, program.unit);
  EXPECT_EQ(w->Channel(0).delay.cvdDelay->text(), QStringLiteral("680.000 ms"));
  EXPECT_EQ(w->Channel(8).delay.lbFftDelayTime->text(), QStringLiteral("680.000 ms"));
  EXPECT_TRUE(w->Controls().delayPage.rzbUnit0->isDown());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(w->Channel(3).matrix.rzbMatrix[static_cast<std::size_t>(i)]->isDown()) << i;
    EXPECT_FALSE(w->Channel(4).matrix.rzbMatrix[static_cast<std::size_t>(i)]->isDown()) << i;
  }
  EXPECT_EQ(w->Channel(2).gain.cvdGainBackup->text(), QStringLiteral("+12.0dB"));
  // The level poll runs a while: still nothing of the window's own.
  ASSERT_TRUE(WaitFor([&] { return sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= 2; }, 3000));
  ExpectOnlyReadAndPoll(sim.device);
  EXPECT_EQ(sim.device.Image(), program.unit.Image());

  // The next routing edit sends the mask of the inputs that exist.
  w->Channel(3).matrix.rzbMatrix[0]->click();
  EXPECT_TRUE(WaitFor([&] { return Received(sim.device, BuildFrame(CM_MCS_MATRIX(1, 3, 0x06))); }, 3000));
}
