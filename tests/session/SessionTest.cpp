// The session alone against the simulated processor on every link: the
// connect and whole-unit read with their states and signals, a command sent
// and answered, a close asked for inside a reply, a stale worker's error, a
// USB device without permission, the lock exchange, the model check and the
// worker's settings in each phase.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "ReplyFrame.h"
#include "SessionRig.h"

namespace e2e {
namespace {

using S = SessionState;

// The model is held by pointer to the object that models::Ht5522() and its like return by
// reference, so that object has to outlive the suite.
struct LinkCase {
  LinkKind kind;
  const models::ModelParams* model;
};

// Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores and
// wants each name once. The link kind keeps the three cases apart.
std::string CaseName(const LinkCase& c) { return std::string(KindName(c.kind)) + std::string(c.model->code); }

class OnEveryLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OnEveryLink, OpensReadsTheUnitAndSendsAnEdit) {
  SessionRig r(GetParam().kind, *GetParam().model);
  // Stored before the link opens, so that the whole-unit read already finds these presets in the
  // device.
  PrepareStoredPresets(r.sim.device);
  // Open() and not Connect(), because Connect() clears the device's log, and the frames of the
  // handshake and the read are compared below.
  r.Open();
  ASSERT_TRUE(Await([&] { return r.session.State() == S::Ready; })) << SessionStateName(r.session.State());
  // Scanning is not in the list: the rig opens its link directly, and although the log is attached
  // before Start(), Start() adds no state.
  EXPECT_EQ(r.log.states, (std::vector<S>{S::Handshake, S::Linked, S::Online, S::Reading, S::Ready}));
  EXPECT_EQ(r.log.lines, (std::vector<std::string>{"attemptEnded", "unitAccepted", "unitRead", "ready"}));
  EXPECT_TRUE(r.session.ConnectResult());
  ASSERT_EQ(r.log.progress.size(), 1u);
  EXPECT_EQ(r.log.progress[0].key, "SID_UPLOAD_PARAMETER");
  // The maximum is one more than the number of the last program block: a last block of 29 would
  // give 30. The last value reported has to reach it exactly.
  EXPECT_EQ(r.log.progress[0].maximum, r.model.lastProgramBlock() + 1);
  EXPECT_EQ(r.log.progress[0].values.back(), r.log.progress[0].maximum);
  // Ready can come before the first keep-alive, so the log is read only once one has arrived.
  ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));
  const std::vector<BSTM> read = ConnectAndReadFrames(r.model);
  // A frame sent again after a slow reply would shift the sequence, so resends are taken out
  // before the comparison.
  const std::vector<BSTM> got = WithoutResends(r.sim.device.Received());
  // The poll goes on adding frames behind the read, so only the front of the log is compared. This
  // check keeps the end iterator below within the vector.
  ASSERT_GE(got.size(), read.size());
  EXPECT_EQ(std::vector<BSTM>(got.begin(), got.begin() + static_cast<long>(read.size())), read);
  EXPECT_EQ(r.session.Unit().Image(), r.sim.device.Image());
  EXPECT_EQ(r.session.CurrentPreset(), 3);
  EXPECT_TRUE(r.session.Unit().IsPresetUsed(29));
  // The poll runs and its replies arrive as levels.
  EXPECT_TRUE(r.session.LevelPollRunning());
  // Two replies, not one, show that the poll repeats.
  ASSERT_TRUE(Await([&] { return r.log.levels >= 2; }, 5000));

  // An edit through the unit model reaches the processor.
  r.sim.device.ClearLog();
  r.session.Unit().SetGain(1, 123);
  ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_GAIN).empty(); }, 5000));
  EXPECT_EQ(r.sim.device.ReceivedWithCode(cmd::CM_MCS_GAIN).front(), BuildFrame(CM_MCS_GAIN(1, 1, 123)));
  EXPECT_TRUE(Await([&] { return r.sim.device.Image() == r.session.Unit().Image(); }, 5000));
}

// Each link is paired with a different model, so three runs cover three links and three models
// without testing all nine pairs.
INSTANTIATE_TEST_SUITE_P(Links, OnEveryLink,
                         ::testing::Values(LinkCase{LinkKind::Net, &models::Ht5522()},
                                           LinkCase{LinkKind::Serial, &models::Ht5511()},
                                           LinkCase{LinkKind::Usb, &models::Ht5533()}),
                         [](const auto& info) { return CaseName(info.param); });

class Handover : public ::testing::TestWithParam<LinkKind> {};

TEST_P(Handover, ACloseAskedForInsideAReplyWaitsUntilTheReplyIsHandedBack) {
  SessionRig r(GetParam(), models::Ht5522());
  ASSERT_TRUE(r.Connect());
  // Inside a reply (a level reply's hand-over) the worker cannot be closed:
  // its thread, or the socket's handler, is waiting for the reply to return.
  bool openRightAfter = false;
  // Counts level replies, not calls of CloseLink(). The first reply sees 0 and closes; a further
  // one would raise the count to 2 and fail the check below.
  int closes = 0;
  // The connection lasts until the session is destroyed, so this also runs for replies after the
  // second connect. The early return keeps it from closing that link too.
  QObject::connect(&r.session, &ProcessorSession::levelsArrived, [&](const std::vector<uint8_t>&) {
    if (closes++ > 0) return;
    r.session.CloseLink();
    openRightAfter = r.session.OpenWorker() != nullptr;
  });
  // The worker is still there when CloseLink() returns and goes only after the reply has been
  // handed back, so its end has to be waited for.
  ASSERT_TRUE(Await([&] { return closes > 0 && r.session.OpenWorker() == nullptr; }, 5000));
  EXPECT_TRUE(openRightAfter) << "closed inside its own hand-over";
  EXPECT_EQ(closes, 1) << "no reply of the closed worker came after";
  // The session is usable again: the next connect reads the unit.
  r.session.Disconnect();
  r.sim.device.ClearLog();
  ASSERT_TRUE(r.Connect());
}

TEST_P(Handover, AStaleWorkersErrorIsDropped) {
  SessionRig r(GetParam(), models::Ht5522());
  ASSERT_TRUE(r.Connect());
  // Each report names the worker it comes from by this number, and the session compares it with
  // the number of the open worker.
  const uint64_t first = r.session.OpenWorker()->Generation();
  // A report of a worker that is not the open one changes nothing.
  r.session.OnLinkError({devlink::LinkErrorCode::NoReply, 1, first + 1000});
  // This report takes the route through the link's owner, which posts it, so the events are
  // processed before the state is checked.
  r.session.LinkOwner()->OnLinkError({devlink::LinkErrorCode::DeviceGone, 0, first - 1});
  QCoreApplication::processEvents();
  EXPECT_EQ(r.session.State(), S::Ready);
  EXPECT_FALSE(r.log.Has("linkLost"));
  // Nor does one of a worker closed since, posted before it closed.
  r.session.LinkOwner()->OnLinkError({devlink::LinkErrorCode::DeviceGone, 0, first});
  r.session.Disconnect();
  EXPECT_TRUE(r.log.Has("wentOffline"));
  // Connect() clears the device's log but not this one, so it is emptied here to see only the new
  // connection's signals.
  r.log.lines.clear();
  ASSERT_TRUE(r.Connect());
  // If numbers were used again, the old report would pass for one of the new worker.
  ASSERT_NE(r.session.OpenWorker()->Generation(), first);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(r.session.State(), S::Ready);
  EXPECT_FALSE(r.log.Has("linkLost"));
  // The open worker's own report ends the link.
  r.session.OnLinkError({devlink::LinkErrorCode::NoReply, 1, r.session.OpenWorker()->Generation()});
  EXPECT_TRUE(r.log.Has("linkLost"));
  EXPECT_EQ(r.session.OpenWorker(), nullptr);
  EXPECT_EQ(r.session.State(), S::Offline) << "no scan on show";
  EXPECT_FALSE(r.session.IsLinked());
}

INSTANTIATE_TEST_SUITE_P(Links, Handover, ::testing::Values(LinkKind::Net, LinkKind::Serial, LinkKind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(Usb, WithoutPermissionIsToldApartFromNoDevice) {
  struct Case {
    const char* name;
    bool present;
    bool denied;
    devlink::UsbPresence probe;
  };
  // Without a device the enumeration is empty. Without permission the device is still listed and
  // only opening it fails, which is how the two can be told apart.
  for (const Case& c : {Case{"no device", false, false, devlink::UsbPresence::Absent},
                        Case{"no permission", true, true, devlink::UsbPresence::NoAccess}}) {
    SCOPED_TRACE(c.name);
    SessionRig r(LinkKind::Usb, models::Ht5522());
    r.sim.hid->SetPresent(c.present);
    r.sim.hid->SetNoPermission(c.denied);
    EXPECT_EQ(r.session.ProbeUsbDevice(), c.probe);
    // On both failures the attempt is over when this returns, so the checks follow without a wait.
    // attemptEnded comes in both cases, usbAccessDenied only in the second.
    r.session.ConnectUsb();
    EXPECT_EQ(r.session.OpenWorker(), nullptr);
    EXPECT_EQ(r.log.Has("usbAccessDenied"), c.denied);
    EXPECT_TRUE(r.log.Has("attemptEnded"));
    EXPECT_FALSE(r.session.ConnectResult());
    EXPECT_TRUE(r.sim.device.Received().empty());
  }
}

TEST(Usb, UnpluggedTheLinkIsLost) {
  SessionRig r(LinkKind::Usb, models::Ht5522());
  ASSERT_TRUE(r.Connect());
  ASSERT_TRUE(r.session.HidDevicePresent());
  // Unplugging also takes the device out of the enumeration, which is why HidDevicePresent() turns
  // false along with the loss of the link.
  r.sim.hid->Unplug();
  ASSERT_TRUE(Await([&] { return r.log.Has("linkLost"); }, 5000));
  EXPECT_FALSE(r.session.HidDevicePresent());
  EXPECT_EQ(r.session.OpenWorker(), nullptr);
  EXPECT_FALSE(r.session.IsOnline());
}

TEST(Lock, APromptThenTheRightPasswordReadsTheUnit) {
  SessionRig r(LinkKind::Net, models::Ht5522());
  const Password password{'1', '2', '3', '4'};
  // Locked before the link opens, so that the connect already finds the lock.
  r.sim.device.SetLock(true, password);
  r.Open();
  ASSERT_TRUE(Await([&] { return r.log.Has("lockPromptDue"); }));
  EXPECT_EQ(r.session.State(), S::LockPrompt);
  // A wrong one first: the verdict says so and nothing is read.
  r.session.SubmitPassword({'9', '9', '9', '9'});
  // The verdict goes to waiting as soon as a password is submitted; the processor's answer then
  // turns it into 0 for wrong or 1 for right.
  EXPECT_EQ(r.session.PasswordVerdict(), ProcessorSession::kVerdictWaiting);
  ASSERT_TRUE(Await([&] { return r.session.PasswordVerdict() == 0; }, 5000));
  r.session.SubmitPassword(password);
  ASSERT_TRUE(Await([&] { return r.session.PasswordVerdict() == 1; }, 5000));
  // The right password only changes the verdict; the read is started here by a call of its own.
  r.session.StartUnitRead(cmd::kReplaceable);
  ASSERT_TRUE(Await([&] { return r.session.State() == S::Ready; }));
  EXPECT_EQ(r.log.states, (std::vector<S>{S::Handshake, S::Linked, S::Online, S::LockPrompt, S::Reading, S::Ready}));
  EXPECT_EQ(r.session.Unit().Image(), r.sim.device.Image());
}

TEST(ModelCheck, AnotherModelIsToldToLetGoAndTheLinkEndsWhenAsked) {
  SessionRig r(LinkKind::Net, models::Ht5522());
  // The rig simulates the model the session expects; replacing the version text makes the same
  // device answer as another one.
  r.sim.device.SetVersionText("HT5533 V010");
  r.Open();
  ASSERT_TRUE(Await([&] { return r.session.State() == S::Rejected; }));
  EXPECT_TRUE(r.log.Has("unitRejected SID_INFO_ERROR_UNIT"));
  EXPECT_TRUE(r.session.ConnectResult()) << "a processor answered";
  EXPECT_FALSE(r.session.IsLinked());
  // The disconnect command goes out on the refusal itself, before DisconnectSoon() is called.
  ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_DISCONNECT).empty(); }, 5000));
  // The window says so, then asks for the hang-up.
  r.session.DisconnectSoon();
  ASSERT_TRUE(Await([&] { return r.log.Has("hungUp"); }, 5000));
  EXPECT_TRUE(r.log.Has("wentOffline"));
  EXPECT_EQ(r.session.OpenWorker(), nullptr);
  EXPECT_EQ(r.session.State(), S::Offline);
  EXPECT_TRUE(r.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LOCK_STATE).empty()) << "nothing is read";
}

// --- the worker's settings in each phase

struct PhaseCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
  // The time-out and resend limit of the handshake vary by link. Those of Linked are 5000 ms and 1
  // in every case, so they are no fields here.
  int handshakeTimeoutMs;
  int handshakeResends;
  // The reply time-out in Online; the resend limit there is 1 on every link.
  int acceptedTimeoutMs;
};

struct PhaseSettings {
  SessionState state;
  int replyTimeoutMs;
  int resendLimit;
  bool keepAliveHold;
  // Lets the whole sequence of phases be compared as one vector.
  bool operator==(const PhaseSettings&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages in place of
// a dump of bytes.
void PrintTo(const PhaseSettings& p, std::ostream* os) {
  *os << SessionStateName(p.state) << " " << p.replyTimeoutMs << " ms, " << p.resendLimit << " resends"
      << (p.keepAliveHold ? ", keep-alive held" : "");
}

class Phases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(Phases, EachPhaseSetsTheWorkersTimeOutAndResends) {
  const PhaseCase& c = GetParam();
  SessionRig r(c.kind, *c.model);
  sim::Faults slow;  // every phase lasts long enough to be seen
  // Long against the 1 ms watch, so a phase that waits for a reply is sampled many times, yet
  // below the shortest time-out of 100 ms, so the delay alone causes no resend.
  slow.replyDelayMs = 50;
  r.sim.device.SetFaults(slow);
  std::vector<PhaseSettings> seen;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const devlink::LinkWorker* worker = r.session.OpenWorker();
    const SessionState s = r.session.State();
    if (!worker || (s != S::Handshake && s != S::Linked && s != S::Online)) return;
    // Keeps the first sample of each phase. Comparing with the last entry is enough, because the
    // connect passes through the phases in order and does not return to one.
    if (!seen.empty() && seen.back().state == s) return;
    seen.push_back({s, worker->Engine().ReplyTimeout(), worker->Engine().ResendLimit(), worker->Engine().KeepAliveHold()});
  });
  watch.start(1);
  r.Open();
  ASSERT_TRUE(Await([&] { return r.session.State() == S::Ready; })) << SessionStateName(r.session.State());
  watch.stop();
  const std::vector<PhaseSettings> expected{{S::Handshake, c.handshakeTimeoutMs, c.handshakeResends, false},
                                            {S::Linked, 5000, 1, false},
                                            {S::Online, c.acceptedTimeoutMs, 1, false}};
  EXPECT_EQ(seen, expected);
}

// Serial appears twice because its handshake time-out depends on the model: 1000 ms for Ht5522,
// 100 ms for Ht5533.
INSTANTIATE_TEST_SUITE_P(
    EveryLink, Phases,
    ::testing::Values(PhaseCase{"Usb", LinkKind::Usb, &models::Ht5522(), 100, 3, 5000},
                      PhaseCase{"Net", LinkKind::Net, &models::Ht5522(), 4000, 0, 1000},
                      PhaseCase{"Serial", LinkKind::Serial, &models::Ht5522(), 1000, 0, 1000},
                      PhaseCase{"SerialHT5533", LinkKind::Serial, &models::Ht5533(), 100, 0, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
