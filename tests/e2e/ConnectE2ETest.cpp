// The real main window against the simulated processor: finding it on each
// link, checking its model and version, the operation lock, reading the whole
// unit frame by frame, and everything that ends a connection early.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "EditorRig.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "controls/widgets/LEditBox.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStorePreset.h"

using namespace e2e;

namespace {

// A unit unlike the default one: edits in the current program, three stored
// presets with names, preset 3 current.
void PrepareUnit(sim::SimDevice& device) {
  // The local unit serves only to compose images: its setters write the program, and the device
  // receives the finished bytes through SetImage and StorePreset.
  const models::ModelParams& m = device.Model();
  RecordingHost host;
  host.updating = true;
  LUnitControl unit(m, host);
  // Gain words are tenths of a decibel with 0 dB at 280, so 123 is -15.7 dB. The read test looks
  // for this very word in the window's model.
  unit.SetGain(1, 123);
  // Channels are numbered inputs first, so nIn is the index of the first output. On the HT5522
  // that is channel 3, Out1.
  unit.SetMute(m.nIn, 1);
  unit.SetPolarity(0, 1);
  EqBandRecord band;
  band.gain = 150;
  band.freq = 200;
  unit.SetBand(m.nIn + 1, 2, band, 1);
  // The last channel is the highest index the image holds. Delays count 96 steps to the
  // millisecond, so 4800 is 50 ms.
  unit.SetDelay(m.channels() - 1, 4800);
  // The current program's name differs from the stored name of preset 3, so a window that showed
  // the stored name instead would be caught.
  unit.SetCurrentPresetName(MakePresetName("On Air"));
  device.SetImage(unit.Image());
  // Presets 1 and 30 are the two ends of the user range, and the last name fills all 14
  // characters, so an index off by one or a name cut short shows up.
  for (auto [n, name] : {std::pair{1, "Speech"}, {3, "Live Band"}, {30, "Last one 14chr"}}) {
    LUnitControl stored(m, host);
    // Gives the stored programs the gain words 10, 30 and 300, so no two of them are alike.
    stored.SetGain(0, static_cast<unsigned>(10 * n));
    stored.SetCurrentPresetName(MakePresetName(name));
    device.StorePreset(n, stored.Image());
  }
  // This only sets the number. The current image stays the edited one from above rather than the
  // stored preset 3.
  device.SetCurrentPreset(3);
}

// Compares names as strings, so that a failed check prints readable text.
std::string Name(const PresetName& n) { return NameBytes(n); }

// The processor's requests from the first one on, resends taken once.
std::vector<BSTM> Requests(const sim::SimDevice& d) { return WithoutResends(d.Received()); }

// The keep-alive that closes a read is queued as the read ends; it reaches
// the processor a moment later.
bool ReadClosed(const sim::SimDevice& d) {
  // Hands the result back instead of asserting, because a fatal assertion in a helper would leave
  // the helper and not the test. Callers wrap it in ASSERT_TRUE.
  return WaitFor([&] { return !d.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000);
}

// Compares the opening requests one by one and in order. The size is asserted first because the
// loop indexes got by the length of expected; a failure there returns from this helper only, and
// the calling test goes on.
void ExpectPrefix(const std::vector<BSTM>& got, const std::vector<BSTM>& expected) {
  ASSERT_GE(got.size(), expected.size());
  // Byte 5 of a frame is its command code. In the submit frame 10 02 00 01 06 2D, which the lock
  // test looks for in the trace, that is 2D.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(got[i], expected[i]) << "request " << i << " (code " << int(expected[i][5]) << ")";
  // After the read only the level poll and the keep-alive go out.
  for (std::size_t i = expected.size(); i < got.size(); ++i)
    EXPECT_TRUE(got[i][5] == cmd::CM_MCS_GET_LEVELS || got[i][5] == cmd::CM_MCS_KEEP_ALIVE) << int(got[i][5]);
}

// The model is held by address, so it must outlive the registered parameters; the cases take the
// address of what the model functions return by reference.
struct ConnectCase {
  LinkKind kind;
  const models::ModelParams* model;
};

// Builds the test's suffix from link and model. gtest accepts only letters, digits and underscores
// there and needs each suffix to be unique within the suite.
std::string CaseName(const ConnectCase& c) { return std::string(KindName(c.kind)) + std::string(c.model->code); }

class ConnectAndRead : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectAndRead, FindsReadsAndShowsTheWholeUnit) {
  const ConnectCase& c = GetParam();
  SimOn sim(c.kind, *c.model);
  // The unit is prepared before the window starts, since the scan connects and reads without
  // further prompting and would otherwise pick up the default program.
  PrepareUnit(sim.device);
  auto w = StartEditor(*c.model, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());

  // Ready can be seen before the closing keep-alive has arrived. Waiting for it makes the log
  // complete as far as the expected frames go.
  ASSERT_TRUE(ReadClosed(sim.device));
  ExpectPrefix(Requests(sim.device), ConnectAndReadFrames(*c.model));
  // The model holds the processor's image and the names it keeps.
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());
  // Preset 3 comes from PrepareUnit. The label writes user presets with a U and two digits, hence
  // U03, while the factory preset is F00.
  EXPECT_EQ(w->Session().CurrentPreset(), 3);
  EXPECT_EQ(Child<QLabel>(*w, "lbPstNum")->text(), QStringLiteral("U03"));
  // Names are padded with blanks to 14 characters: the six of "On Air" are followed by eight
  // blanks.
  EXPECT_EQ(Child<QLabel>(*w, "lbPstName")->text(), QStringLiteral("On Air        "));
  EXPECT_EQ(w->Unit().GetGain(1), 123);
  EXPECT_TRUE(w->Channel(0).gain.rzbPhase->isDown());
  EXPECT_TRUE(w->Channel(c.model->nIn).gain.rzbMute->isDown());
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    const sim::Bytes stored = sim.device.StoredPreset(n);
    // Bytes 2 to 15 of a stored image hold the 14 characters of its name, so the expectation comes
    // from the device's own bytes and not from the texts in PrepareUnit.
    const PresetName expected = MakePresetName(std::string(stored.begin() + 2, stored.begin() + 16));
    EXPECT_EQ(Name(w->Unit().GetStoredPresetName(n)), Name(expected));
    // The three lists count differently. The recall list has F00 in row 0, so preset n is in row
    // n; the store list begins with preset 1, so it is in row n - 1, and the used flags count from
    // 0 as well.
    EXPECT_EQ(Name(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowName(n)), Name(expected));
    EXPECT_EQ(Name(Child<TfmStorePreset>(*w, "fmStorePreset")->RowName(n - 1)), Name(expected));
    EXPECT_EQ(w->Unit().IsPresetUsed(n - 1), sim.device.PresetStored(n));
  }
  EXPECT_EQ(Name(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowName(3)), "Live Band     ");
  EXPECT_EQ(Name(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowName(0)), "Default Preset") << "F00 keeps its name";

  // The window is online and polls the levels.
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OnLine"));
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isDown());
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  // The label depends on the link: the network shows the address, USB a fixed word, and a serial
  // link the path of the port, here the pseudo-terminal's.
  const QString where = c.kind == LinkKind::Net    ? QStringLiteral("IP : 127.0.0.1")
                        : c.kind == LinkKind::Usb ? QStringLiteral("USB")
                                                  : QString::fromStdString(sim.pty->SlavePath());
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), where);
  EXPECT_EQ(w->Session().IsOnline(), 1);
  EXPECT_EQ(w->Session().IsLinked(), 1);
  // A step left pending would be taken by the next acknowledgement, for instance that of a
  // keep-alive, and would start something nobody asked for.
  EXPECT_EQ(w->Session().PendingAck(), AckStep::None);
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  EXPECT_TRUE(w->Session().LevelPollRunning());
  EXPECT_EQ(w->Session().OpenWorker()->Kind(), c.kind);
  // One level request could be a single shot; the second one proves that the poll repeats.
  EXPECT_TRUE(WaitFor([&] { return sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= 2; }, 3000));
  EXPECT_EQ(w->Session().State(), SessionState::Ready);
  // Counts windows opened while a reply was being handled. The worker waits during that time, so a
  // window opened there would hold up the link; windows have to come from a timer.
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLinkAndModel, ConnectAndRead,
    ::testing::Values(ConnectCase{LinkKind::Net, &models::Ht5511()}, ConnectCase{LinkKind::Net, &models::Ht5522()},
                      ConnectCase{LinkKind::Net, &models::Ht5533()}, ConnectCase{LinkKind::Serial, &models::Ht5511()},
                      ConnectCase{LinkKind::Serial, &models::Ht5522()}, ConnectCase{LinkKind::Serial, &models::Ht5533()},
                      ConnectCase{LinkKind::Usb, &models::Ht5511()}, ConnectCase{LinkKind::Usb, &models::Ht5522()},
                      ConnectCase{LinkKind::Usb, &models::Ht5533()}),
    [](const auto& info) { return CaseName(info.param); });

// --- the model check

struct RejectCase {
  const char* name;
  // The text the simulated processor answers the version query with; the message below it is what
  // the information box must then say.
  const char* version;
  const char* message;
};

class Rejection : public ::testing::TestWithParam<RejectCase> {};

// Follows a refused unit through both halves: first the refusal with its message box, while the
// worker is still open, then the drop to offline once the box is closed.
TEST_P(Rejection, ToldToLetGoThenOffline) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  sim.device.SetVersionText(GetParam().version);
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmInformation>(*w, "fmInformation")->isVisible(); }));
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QString::fromLatin1(GetParam().message));
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  EXPECT_EQ(w->Session().IsLinked(), 0);
  EXPECT_EQ(w->Session().IsOnline(), 0);
  // The disconnect went to every unit; nothing else was asked.
  ASSERT_TRUE(WaitFor([&] { return sim.device.ReceivedCount() >= 3; }, 3000));
  // The first two requests go to device 1, but the disconnect goes to the broadcast id, because
  // the unit that answered is not one this editor deals with.
  const std::vector<BSTM> expected{BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_CONNECT)),
                                   BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_GET_VERSION)),
                                   BuildFrame(CM_MCS_CMD(cmd::kBroadcastId, cmd::CM_MCS_DISCONNECT))};
  EXPECT_EQ(Requests(sim.device), expected);
  // The worker stays open behind the message box. Without the hold it would go on sending
  // keep-alives to a unit that was just told to let go.
  EXPECT_TRUE(w->Session().OpenWorker()->Engine().KeepAliveHold());

  // Closing the box is what drops the link. The worker goes a little later, so its end is waited
  // for and not checked at once.
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr; }, 3000));
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible()) << "the scan ends there";
  // Nothing is left that could start another candidate behind the closed dialog.
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->tmWatchDog.isActive());
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->Scanning());
  // Still the connect, the version query and the disconnect: neither the time behind the box nor
  // the closing added a frame.
  EXPECT_EQ(sim.device.ReceivedCount(), 3u);
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0) << "the box is opened from a timer";
}

// The three texts cover a wrong model, the right model in another version, and a text too short to
// name a model, which counts as the wrong type and not as the wrong version.
INSTANTIATE_TEST_SUITE_P(ModelAndVersion, Rejection,
                         ::testing::Values(RejectCase{"OtherModel", "HT5511 V010 SIM", "Unit's Type Error !!"},
                                           RejectCase{"OtherVersion", "HT5522 V011", "Unit's Version Error !!"},
                                           RejectCase{"TooShort", "HT55", "Unit's Type Error !!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The foreign unit answers as device 9 while the request went to device 1. The dispatcher drops
// such a reply and ends the attempt from a timer, after which the scan moves on to the serial
// port.
TEST(Scan, AForeignDeviceIdEndsTheAttemptAndTheNextCandidateConnects) {
  SimOn foreign(LinkKind::Net, models::Ht5522());
  sim::Faults f;
  f.replyDeviceId = 9;
  foreign.device.SetFaults(f);
  SimOn good(LinkKind::Serial, models::Ht5522());
  StartupOptions o = OptionsFor(foreign, {QString::fromStdString(good.pty->SlavePath())});
  auto w = StartEditor(models::Ht5522(), o);
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  // Just the link request, with resends folded into one: a reply under another id must not lead on
  // to the version query.
  EXPECT_EQ(Requests(foreign.device), std::vector<BSTM>{BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_CONNECT))});
  EXPECT_EQ(w->Session().OpenWorker()->Kind(), LinkKind::Serial);
  EXPECT_EQ(w->Session().ComPortName(), QString::fromStdString(good.pty->SlavePath()));
  ASSERT_TRUE(ReadClosed(good.device));
  ExpectPrefix(Requests(good.device), ConnectAndReadFrames(models::Ht5522()));
}

TEST(Scan, UsbFirstThenPortsByNumberUntilOneAnswers) {
  // A USB device that never answers, then three ports in the order of their
  // number: the first silent, the second a processor, the third never tried.
  // The system reuses pseudo-terminal numbers, so the roles follow the numbers
  // the ports got, and the list is handed over reversed.
  SimOn usb(LinkKind::Usb, models::Ht5511());
  // The simulators are held by pointer, so sorting moves the pointers and leaves each simulator,
  // with its open terminal, where it is.
  std::vector<std::unique_ptr<SimOn>> serial;
  for (int i = 0; i < 3; ++i) serial.push_back(std::make_unique<SimOn>(LinkKind::Serial, models::Ht5511()));
  const auto trailingNumber = [](const std::unique_ptr<SimOn>& s) {
    const std::string path = s->pty->SlavePath();
    // Takes the digits after the last character that is not a digit, so "/dev/pts/12" gives 12.
    // Compared as numbers, 9 comes before 12; compared as text it would come after.
    return std::stoi(path.substr(path.find_last_not_of("0123456789") + 1));
  };
  std::sort(serial.begin(), serial.end(),
            [&](const auto& a, const auto& b) { return trailingNumber(a) < trailingNumber(b); });
  // These references are bound after the sort. Taken earlier, they would follow the order of
  // creation and not that of the port numbers.
  SimOn& first = *serial[0];
  SimOn& second = *serial[1];
  SimOn& third = *serial[2];
  sim::Faults silent;
  silent.silent = true;
  usb.device.SetFaults(silent);
  first.device.SetFaults(silent);
  StartupOptions o = OptionsFor(usb);
  const QStringList ports{QString::fromStdString(first.pty->SlavePath()), QString::fromStdString(second.pty->SlavePath()),
                          QString::fromStdString(third.pty->SlavePath())};
  // Handed over as third, first, second, so the expected order can only come from the dialog's own
  // sorting.
  const QStringList listed{ports[2], ports[0], ports[1]};
  o.listSerialPorts = [listed] { return listed; };
  auto w = StartEditor(models::Ht5511(), o);
  QStringList positions;
  // The position label is sampled every 5 ms from the same event loop the scan runs in. Empty
  // texts and repeats are skipped, which leaves one entry for each candidate seen.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QString t = Child<TfmNetwork>(*w, "fmNetwork")->lblDeviceID->text();
    if (!t.isEmpty() && (positions.isEmpty() || positions.last() != t)) positions.push_back(t);
  });
  watch.start(5);
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  watch.stop();
  // Four candidates stand in the list, one USB device and three ports. The scan must get as far as
  // 3/4, the second port, and stop there.
  EXPECT_EQ(positions.mid(0, 3), (QStringList{"1/4", "2/4", "3/4"}));
  EXPECT_FALSE(usb.device.Received().empty());
  EXPECT_FALSE(first.device.Received().empty());
  // A count of zero shows that the scan ended with the port that answered and did not try the
  // rest.
  EXPECT_EQ(third.device.ReceivedCount(), 0u);
  EXPECT_EQ(w->Session().ComPortName(), ports[1]);
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->Ports(), ports);
}

TEST(Scan, DemoDuringALaterCandidateLetsItGo) {
  // A port that cannot be opened says "Link Broken" and offers the buttons
  // while the scan goes on; Demo during the next candidate's handshake must
  // end the scan there.
  SimOn silent(LinkKind::Serial, models::Ht5522());
  sim::Faults f;
  f.silent = true;
  silent.device.SetFaults(f);
  SimOn good(LinkKind::Serial, models::Ht5522());
  StartupOptions o = OptionsFor(silent);
  // The first port does not exist and fails to open, the second opens but stays silent, and the
  // third would answer. The third is there to catch a scan that runs on after Demo.
  const QStringList ports{QStringLiteral("/dev/no-such-port0"), QString::fromStdString(silent.pty->SlavePath()),
                          QString::fromStdString(good.pty->SlavePath())};
  o.listSerialPorts = [ports] { return ports; };
  auto w = StartEditor(models::Ht5522(), o);
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text() == QLatin1String("Link Broken"); }, 5000));
  // Handshake is entered only when a candidate has opened, so this is the silent port and not the
  // one that failed before it.
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Handshake; }, 15000)) << SessionStateName(w->Session().State());
  ASSERT_TRUE(Child<TfmNetwork>(*w, "fmNetwork")->btnExit->isEnabled());
  Child<TfmNetwork>(*w, "fmNetwork")->btnExit->click();
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  // Checked without waiting: the click itself has to release the worker before it returns.
  EXPECT_EQ(w->Session().OpenWorker(), nullptr) << "the candidate is let go";
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->Scanning());
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->tmLinkBroken.isActive());
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  EXPECT_EQ(w->Session().IsLinked(), 0);
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  EXPECT_EQ(good.device.ReceivedCount(), 0u);
}

TEST(Scan, AnAttemptThatEndsAfterTheLinkReplyLeavesNothingLinked) {
  // Reply 16 comes in time, the model query does not: the attempt ends with
  // the link request answered, and nothing may still count as linked.
  SimOn sim(LinkKind::Net, models::Ht5522());
  sim::Faults slow;
  // The link request can still be answered after 1500 ms, but OnLinkReply then switches to the
  // settings of a standing link, and under those the version reply comes too late.
  slow.replyDelayMs = 1500;
  sim.device.SetFaults(slow);
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  // Seeing the linked state first proves that the attempt got past the link request. Without this
  // wait, a candidate that never answered at all would pass the test too.
  ASSERT_TRUE(WaitFor([&] { return w->Session().IsLinked() == 1; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled(); }, 8000));
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), QStringLiteral("No Device found."));
  EXPECT_EQ(w->Session().IsLinked(), 0);
  EXPECT_FALSE(w->IsLinked());
  // So the address may be changed, as offline.
  Child<TfmNetwork>(*w, "fmNetwork")->btnId->click();
  // The address dialog opens only if the window takes itself for offline, so this also checks that
  // no linked state was left behind.
  ASSERT_TRUE(Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->isVisible());
  Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->edIp[3]->setText(QStringLiteral("2"));
  Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->bnSet->click();
  EXPECT_EQ(w->NetworkAddress(), 0x7F000002u);
}

TEST(Scan, AUsbDeviceWithoutPermissionIsNamedAsSuch) {
  SimOn usb(LinkKind::Usb, models::Ht5522());
  // The device is listed but may not be opened. The scan must then report the missing permission
  // and not that nothing was found.
  usb.hid->SetNoPermission(true);
  auto w = StartEditor(models::Ht5522(), OptionsFor(usb));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->isVisible() && Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled(); }));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), w->GetLangText("SID_USB_NO_ACCESS"));
  EXPECT_TRUE(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text().contains(QStringLiteral("permission")));
  // The device was left alone altogether: nothing was written to it and no opening was counted.
  EXPECT_TRUE(usb.hid->Reports().empty());
  EXPECT_EQ(usb.hid->Opens(), 0);
}

// --- the operation lock

class Locked : public ::testing::Test {
 protected:
  // Each test of this fixture starts at the password dialog with the link up. A fatal failure in
  // here makes gtest skip the test body, so the bodies can rely on that dialog.
  void SetUp() override {
    // The lock has to be set before the window starts, because the lock question follows right
    // after the model check.
    sim.device.SetLock(true, {'1', '2', '3', '4'});
    w = StartEditor(models::Ht5522(), OptionsFor(sim));
    // The trace window is up before any password is typed, so the submit can be looked for in its
    // list.
    Child<TfmHidData>(*w, "fmHidData")->show();
    ASSERT_TRUE(WaitFor([&] { return Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible(); }));
    EXPECT_EQ(w->Session().State(), SessionState::LockPrompt);
    EXPECT_EQ(Child<TfmLockPassWord>(*w, "fmLockPassWord")->edName->echoMode(), QLineEdit::Password);
  }
  void Type(const char* text) {
    // Typing replaces whatever the box holds. After a refused password that is "****", which would
    // otherwise stay in front of the new characters.
    Child<TfmLockPassWord>(*w, "fmLockPassWord")->edName->selectAll();
    QTest::keyClicks(Child<TfmLockPassWord>(*w, "fmLockPassWord")->edName, QString::fromLatin1(text));
  }
  // Runs after each test of the fixture, so the lock dialogs and their message boxes are held to
  // the same rule as the rest.
  void TearDown() override { EXPECT_EQ(*w.windowsOpenedInHandOver, 0); }
  // Declared before the window and therefore destroyed after it: the editor closes its link while
  // the processor still exists.
  SimOn sim{LinkKind::Net, models::Ht5522()};
  Editor w;
};

TEST_F(Locked, TheRightPasswordReadsTheUnitAndStaysOutOfTheTrace) {
  Type("123");
  Child<TfmLockPassWord>(*w, "fmLockPassWord")->btnOK->click();
  // tmCheck runs while a verdict is awaited. If it is not running, the short password was refused
  // in the dialog and never sent.
  EXPECT_FALSE(Child<TfmLockPassWord>(*w, "fmLockPassWord")->tmCheck.isActive()) << "three characters are no password";
  Type("1234");
  Child<TfmLockPassWord>(*w, "fmLockPassWord")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  EXPECT_FALSE(Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible());
  const Password pw{'1', '2', '3', '4'};
  ASSERT_TRUE(ReadClosed(sim.device));
  // One submit for two clicks on OK: the attempt with three characters left no frame.
  EXPECT_EQ(sim.device.ReceivedWithCode(cmd::CM_MCS_PASS_SUBMIT).size(), 1u);
  // With a password given, the expected sequence has the submit in it as well, between the lock
  // question and the read.
  ExpectPrefix(Requests(sim.device), ConnectAndReadFrames(models::Ht5522(), &pw));
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());
  // The trace shows the submit with its password masked.
  bool sawSubmit = false;
  for (int i = 0; i < Child<TfmHidData>(*w, "fmHidData")->hbHidData->count(); ++i) {
    const QString line = Child<TfmHidData>(*w, "fmHidData")->hbHidData->item(i)->text();
    // The four characters of the password are masked, and so is the byte that follows the closing
    // 10 03. The rest of the frame stays readable.
    if (line == QStringLiteral("NET W 10 02 00 01 06 2D 00 ** ** ** ** 10 03 ** ")) sawSubmit = true;
    // 31 32 33 34 are the character codes of "1234". This holds for every traced line, not just
    // for the submit.
    EXPECT_FALSE(line.contains(QStringLiteral("31 32 33 34"))) << line.toStdString();
  }
  EXPECT_TRUE(sawSubmit);
}

TEST_F(Locked, AWrongPasswordMayBeTriedAgainOrCancelled) {
  Type("9999");
  Child<TfmLockPassWord>(*w, "fmLockPassWord")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return VisibleBox("msgPasswordError") != nullptr; }, 5000));
  EXPECT_EQ(VisibleBox("msgPasswordError")->text(), QStringLiteral("Password Error!!"));
  // A wrong password leaves the dialog and the link standing, so another try needs no new scan.
  EXPECT_TRUE(Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible());
  EXPECT_EQ(Child<TfmLockPassWord>(*w, "fmLockPassWord")->edName->text(), QStringLiteral("****"));
  VisibleBox("msgPasswordError")->accept();
  // The preset list opens the read, so its absence shows that nothing was read from a processor
  // that is still locked.
  EXPECT_TRUE(sim.device.ReceivedWithCode(cmd::CM_MCS_GET_PRESET_LIST).empty());

  Child<TfmLockPassWord>(*w, "fmLockPassWord")->bnCancel->click();
  EXPECT_FALSE(Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible());
  // Cancel lets the link go within the click, so the worker is already gone here without any
  // waiting.
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
}

TEST_F(Locked, NoVerdictTimesOutAndDropsTheLink) {
  // The silence begins only now, with the prompt already up. Set any earlier, it would end the
  // scan and the dialog would never appear.
  sim::Faults silent;
  silent.silent = true;
  sim.device.SetFaults(silent);
  Type("1234");
  QElapsedTimer clock;
  // Started before the click, so the measured time includes the whole wait for the verdict and
  // cannot come out shorter than the 3 seconds checked below.
  clock.start();
  Child<TfmLockPassWord>(*w, "fmLockPassWord")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return VisibleBox("msgCheckTimeOut") != nullptr; }, 8000));
  EXPECT_GE(clock.elapsed(), 3000);
  EXPECT_EQ(VisibleBox("msgCheckTimeOut")->text(), QStringLiteral("Check Time Out!"));
  EXPECT_FALSE(Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible());
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  // The box is closed here because boxes are found by name among the visible ones, and one left
  // open could be taken for another test's.
  VisibleBox("msgCheckTimeOut")->accept();
}

// The lock command must reach the processor before the link closes, even when it has to queue
// behind another request. Closing too early would leave the processor unlocked although the user
// had locked it.
TEST(LockSetup, OnlineTheLockGoesOutBeforeTheLinkIsDropped) {
  SimOn sim(LinkKind::Serial, models::Ht5533());
  auto w = StartEditor(models::Ht5533(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  // Slow answers: the lock waits behind a level request in flight.
  sim::Faults slow;
  slow.replyDelayMs = 120;
  sim.device.SetFaults(slow);
  // Waits until a request is outstanding, so the lock really has to queue and cannot go out at
  // once.
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker()->Engine().InFlight(); }, 3000));
  Child<QAction>(*w, "Lock")->trigger();
  ASSERT_TRUE(Child<TfmLockSetup>(*w, "fmLockSetup")->isVisible());
  // The prefilled password is left as it is, so its four characters must turn up in the frame
  // compared at the end.
  EXPECT_EQ(Child<TfmLockSetup>(*w, "fmLockSetup")->edName->text(), QStringLiteral("8305"));
  EXPECT_EQ(Child<TfmLockSetup>(*w, "fmLockSetup")->edName->echoMode(), QLineEdit::Password);
  Child<TfmLockSetup>(*w, "fmLockSetup")->btnOK->click();
  EXPECT_FALSE(w->Session().LevelPollRunning()) << "the level poll would keep the link busy";
  ASSERT_TRUE(WaitFor([&] { return !Child<TfmLockSetup>(*w, "fmLockSetup")->isVisible(); }, 8000));
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  // Exactly one lock frame, and asserted, because the search below relies on finding it: from the
  // end of the log, "no level request follows" would hold for an empty range.
  ASSERT_EQ(sim.device.ReceivedWithCode(cmd::CM_MCS_SET_LOCK).size(), 1u);
  const std::vector<BSTM> got = sim.device.Received();
  const auto lock = std::find_if(got.begin(), got.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_SET_LOCK; });
  EXPECT_TRUE(std::none_of(lock, got.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_GET_LEVELS; }))
      << "no level request follows the lock";
  EXPECT_EQ(sim.device.ReceivedWithCode(cmd::CM_MCS_SET_LOCK)[0], BuildFrame(CM_MCS_SET_LOCK(1, {'8', '3', '0', '5'})));
  EXPECT_TRUE(sim.device.Locked());
}

TEST(LockSetup, OfflineItOnlySaysToConnectFirst) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  Child<LBmpButton>(*w, "rzbMenuLink")->click();  // offline 300 ms later
  // State and worker are both waited for. With the worker gone no poll or keep-alive can still go
  // out, so the count taken next stays fixed.
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Offline && w->Session().OpenWorker() == nullptr; }, 3000));
  const auto before = sim.device.ReceivedCount();
  Child<QAction>(*w, "Lock")->trigger();
  Child<TfmLockSetup>(*w, "fmLockSetup")->btnOK->click();
  EXPECT_FALSE(Child<TfmLockSetup>(*w, "fmLockSetup")->isVisible());
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  EXPECT_EQ(w->Session().OpenWorker(), nullptr) << "there is nowhere a frame could go";
  EXPECT_EQ(sim.device.ReceivedCount(), before);
  EXPECT_FALSE(sim.device.Locked());
}

// --- links that end early

TEST(DeadLink, DuringTheReadTheWindowGoesOfflineAndTheNextScanReadsAgain) {
  // The link dies in the middle of a read. Nothing half read may be kept, the window has to end up
  // offline with the scan dialog offered, and the next session must start over instead of going on
  // from the block it had reached.
  SimOn sim(LinkKind::Net, models::Ht5533());
  // The prepared image differs from the one the window starts with, which gives the later check
  // for a half-taken image something to tell apart.
  PrepareUnit(sim.device);
  sim::Faults slow;
  // 20 ms a reply stretches the read far enough for the delayed progress window to appear, and is
  // still far from a time-out.
  slow.replyDelayMs = 20;
  sim.device.SetFaults(slow);
  auto w = StartEditor(models::Ht5533(), OptionsFor(sim));
  // The first program block request proves that the read is under way, past the handshake and the
  // lock question.
  ASSERT_TRUE(WaitFor([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_GET_PROGRAM_BLOCK).empty(); }));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmProcess>(*w, "fmProcess")->isVisible(); }, 3000)) << "a slow read shows its progress";
  EXPECT_EQ(Child<TfmProcess>(*w, "fmProcess")->StatusText(), QStringLiteral("Upload parameters now , please wait..."));
  EXPECT_EQ(Child<TfmProcess>(*w, "fmProcess")->ProgressBar->maximum(), 22);
  sim::Faults silent;
  silent.silent = true;
  sim.device.SetFaults(silent);
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr; }, 10000));
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->isVisible() && Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled(); }, 3000));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), QStringLiteral("Link Broken"));
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  EXPECT_EQ(w->Session().IsOnline(), 0);
  // A step that outlived the link would be taken by the first acknowledgement of the next session.
  EXPECT_EQ(w->Session().PendingAck(), AckStep::None);
  EXPECT_FALSE(w->Session().LevelPollRunning());
  EXPECT_NE(w->Unit().Image(), sim.device.Image()) << "half an image is never taken";

  // The next session starts the read from its beginning.
  sim.device.SetFaults({});
  // Cleared before the rescan, so the log begins with the new session's link request and can be
  // compared from its first frame.
  sim.device.ClearLog();
  Child<TfmNetwork>(*w, "fmNetwork")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  ASSERT_TRUE(ReadClosed(sim.device));
  ExpectPrefix(Requests(sim.device), ConnectAndReadFrames(models::Ht5533()));
  EXPECT_EQ(w->Unit().Image(), sim.device.Image());
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0);
}

TEST(DeadLink, AHungUpPortEndsTheLinkAtOnce) {
  SimOn sim(LinkKind::Serial, models::Ht5522());
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  // Connected, read and the Connect dialog gone (a slow machine may finish
  // the read before the dialog closes).
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready && !Child<TfmNetwork>(*w, "fmNetwork")->isVisible(); }));
  // Unlike silence, a hang-up shows on the port itself, so the link ends without going through the
  // resends. The limit of 5 seconds below is meant for that.
  sim.HangUp();
  // The state it ends in, whatever passes on the way.
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr && Child<TfmNetwork>(*w, "fmNetwork")->isVisible() &&
                                   Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled() &&
                                   Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text() == QLatin1String("Link Broken"); },
                      5000))
      << Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text().toStdString();
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  // The button's text alone would not be enough: the session behind it has to be offline too.
  EXPECT_EQ(w->Session().IsOnline(), 0);
}

// --- a peer that keeps the line busy without ever answering

struct TrickleCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
};

// gtest calls this to print a parameter. Without it the struct would be printed as raw bytes,
// pointers included, which differ from run to run.
void PrintTo(const TrickleCase& c, std::ostream* os) { *os << c.name; }

class Trickle : public ::testing::TestWithParam<TrickleCase> {};

// One stray byte every half second, never a frame: no sign of life, so the
// link is given up as under silence, and the frame in flight is not written
// again for every byte.
TEST_P(Trickle, EndsTheLinkAsSilenceWouldAndResendsAtMostOnceATimeOut) {
  const TrickleCase& t = GetParam();
  SimOn sim(t.kind, *t.model);
  auto w = StartEditor(*t.model, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  // The closing keep-alive has to be in before the log is cleared; arriving later, it would pass
  // for the unanswered frame.
  ASSERT_TRUE(ReadClosed(sim.device));
  const devlink::LinkEngine& link = w->Session().OpenWorker()->Engine();
  // The time-out is asked of the engine and not written down here, since it depends on the link
  // and on what the session has set.
  const int timeoutMs = link.ReplyTimeout();
  // Under silence: the first write, the resends, the silent time-outs, then the error.
  const int silenceMs = (link.ResendLimit() + link.Rules().silentTimeouts + 1) * timeoutMs;

  sim::Faults trickle;
  trickle.trickleAfter = 0;
  trickle.trickleEveryMs = 500;
  sim.device.ClearLog();
  // Takes effect on a link that is already Ready, so the loss is measured under the settings of a
  // standing connection and not those of the scan.
  sim.device.SetFaults(trickle);
  // The level poll's next request is the first that goes unanswered.
  ASSERT_TRUE(WaitFor([&] { return sim.device.ReceivedCount() > 0; }, 3000));
  QElapsedTimer clock;
  clock.start();
  // The log was cleared and is no longer empty, so its first entry is the request that will never
  // be answered.
  const sim::Bytes unanswered = sim.device.Received()[0];
  // This edit waits behind the unanswered frame. It must not slip out past it, which the
  // comparison of every logged frame below would show.
  w->Channel(0).gain.rzbMute->click();  // an edit meanwhile

  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr && Child<TfmNetwork>(*w, "fmNetwork")->isVisible() &&
                                   Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text() == QLatin1String("Link Broken"); },
                      silenceMs + 10000))
      << "still " << SessionStateName(w->Session().State());
  const qint64 brokenAfter = clock.elapsed();
  // The clock starts a little after the frame was written, hence the 300 ms of slack. With 3
  // resends, 2 silent time-outs and 500 ms each, silenceMs would be (3 + 2 + 1) * 500 = 3000, and
  // the break would have to fall between 2700 and 6000 ms.
  EXPECT_GE(brokenAfter, silenceMs - 300) << "not before the resends a silent link gets";
  EXPECT_LE(brokenAfter, silenceMs + 3000);
  // The mute was clicked but could not be delivered. That is acceptable only if the window no
  // longer claims to be online.
  const bool muted = sim.device.WithUnit([](const LUnitControl& u) { return u.IsMuted(0); });
  EXPECT_TRUE(muted || w->Session().IsOnline() == 0) << "a mute shown either reached the processor or the window is offline";
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  const std::vector<sim::Bytes> got = sim.device.Received();
  for (const sim::Bytes& f : got) EXPECT_EQ(f, unanswered) << "only the unanswered frame, again";
  // One frame for the first write, one for rounding, and one for each time-out that passed: a
  // break after 3000 ms at 500 ms each allows 8.
  EXPECT_LE(static_cast<qint64>(got.size()), 2 + brokenAfter / timeoutMs) << "at most one resend a time-out";
}

INSTANTIATE_TEST_SUITE_P(Peers, Trickle,
                         ::testing::Values(TrickleCase{"NetHT5511", LinkKind::Net, &models::Ht5511()},
                                           TrickleCase{"NetHT5522", LinkKind::Net, &models::Ht5522()},
                                           TrickleCase{"NetHT5533", LinkKind::Net, &models::Ht5533()},
                                           TrickleCase{"SerialHT5522", LinkKind::Serial, &models::Ht5522()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeadLink, RemovingTheUsbDeviceReturnsToTheScan) {
  SimOn sim(LinkKind::Usb, models::Ht5522());
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  EXPECT_EQ(Child<QLabel>(*w, "lbStatus")->text(), QStringLiteral("Detect HID"));
  EXPECT_TRUE(w->Session().HidDevicePresent());
  // The removal is noticed through the device list and the worker, not through a reply that fails
  // to come.
  sim.hid->Unplug();
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr && Child<TfmNetwork>(*w, "fmNetwork")->isVisible(); }, 5000));
  // A second wait, because the worker can be gone before the device counts as absent and before
  // the scan dialog offers its buttons again.
  ASSERT_TRUE(WaitFor([&] { return !w->Session().HidDevicePresent() && Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled(); }, 3000));
  EXPECT_EQ(Child<QLabel>(*w, "lbStatus")->text(), QStringLiteral("OffLine"));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), QStringLiteral("Link Broken"));
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  // Plugged in again: a rescan finds it.
  sim.hid->SetPresent(true);
  Child<TfmNetwork>(*w, "fmNetwork")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
}

struct BadReadCase {
  // A name for the test and the one fault the simulated processor shows; the outcome is the same
  // for every case, so it is not listed.
  const char* name;
  sim::Faults faults;
};

class ReadThatCannotGoOn : public ::testing::TestWithParam<BadReadCase> {};

// Whatever makes a read impossible to continue, the window must end as it does when the link dies:
// offline, worker gone, scan dialog up with "Link Broken", and no timer left that could act on the
// old session.
TEST_P(ReadThatCannotGoOn, EndsLikeADeadLink) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  sim.device.SetFaults(GetParam().faults);
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->isVisible() && w->Session().IsOnline() == 0 &&
                                   Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text() == QLatin1String("Link Broken"); }));
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  // If this timer were still running, the progress window would open after the read had already
  // failed, with nothing left to close it.
  EXPECT_FALSE(w->Session().findChild<QTimer*>(QStringLiteral("tmProcessShow"))->isActive());
  EXPECT_NE(w->Session().State(), SessionState::Ready);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  // The drop is delayed by this timer. Once the worker is gone it has to be at rest, or it would
  // fire into the next session.
  EXPECT_FALSE(w->Session().findChild<QTimer*>(QStringLiteral("tmLinkBroken"))->isActive());
  EXPECT_EQ(*w.windowsOpenedInHandOver, 0);
}

// Cuts the reply of one code short. The dispatcher then skips the normal handler and goes to
// OnShortReply, which breaks the read off for the codes used here.
sim::Faults ShortReply(uint8_t code) {
  sim::Faults f;
  f.shortReplyCode = code;
  return f;
}
// Shifts the preset index a name reply carries, so the reply is complete but names the wrong
// preset.
sim::Faults NameIndex(int shift) {
  sim::Faults f;
  f.nameIndexShift = shift;
  return f;
}
// Shifts the number a program block reply carries. With a shift of 1, the answer to the request
// for block 0 claims to be block 1.
sim::Faults BlockNumber(int shift) {
  sim::Faults f;
  f.blockNumberShift = shift;
  return f;
}

// The cases fall into replies with too little in them and replies whose number is wrong. User
// presets end at 30, so a shift of 31 puts even index 0 past the last one.
INSTANTIATE_TEST_SUITE_P(Replies, ReadThatCannotGoOn,
                         ::testing::Values(BadReadCase{"ShortPresetList", ShortReply(reply::kPresetList)},
                                           BadReadCase{"ShortPresetNumber", ShortReply(reply::kPresetNo)},
                                           BadReadCase{"ShortName", ShortReply(reply::kPresetName)},
                                           BadReadCase{"ShortBlock", ShortReply(reply::kProgramBlock)},
                                           BadReadCase{"NameIndex31", NameIndex(31)},
                                           BadReadCase{"BlockPastTheLast", BlockNumber(16)},
                                           BadReadCase{"BlockOutOfOrder", BlockNumber(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dispatcher passes an empty payload on for a short lock state, and that counts as locked. The
// user is asked for the password although this processor has no lock set.
TEST(ShortReplies, AShortLockStateFailsClosed) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  sim.device.SetFaults(ShortReply(reply::kLockState));
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return Child<TfmLockPassWord>(*w, "fmLockPassWord")->isVisible(); }));
  // The read must not have begun while the prompt stands.
  EXPECT_TRUE(sim.device.ReceivedWithCode(cmd::CM_MCS_GET_PRESET_LIST).empty());
  Child<TfmLockPassWord>(*w, "fmLockPassWord")->bnCancel->click();
}

// The progress window is opened by a timer, so a quick read can be over before it fires. Whether
// the window appears at all depends on the machine; what must hold is that it appears only during
// the read and is closed afterwards.
TEST(FastProcessor, TheProgressWindowIsNeverLeftOpen) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  auto w = StartEditor(models::Ht5522(), OptionsFor(sim));
  // Every showing of the progress window, and the state it came in.
  std::vector<SessionState> shownIn;
  // Watches the show events of the progress window without changing them: returning false lets
  // each event go on to the window.
  struct ShowSpy : QObject {
    std::function<void()> onShow;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) onShow();
      return false;
    }
  } spy;
  spy.onShow = [&] { shownIn.push_back(w->Session().State()); };
  Child<TfmProcess>(*w, "fmProcess")->installEventFilter(&spy);
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  EXPECT_FALSE(w->Session().findChild<QTimer*>(QStringLiteral("tmProcessShow"))->isActive()) << "nothing can open it later";
  // The list may well be empty, and that is fine. An entry of Ready would mean the window was
  // opened after the read had finished.
  for (SessionState s : shownIn) EXPECT_EQ(s, SessionState::Reading);
  // Taken off while both objects exist: spy is declared after the window and is destroyed before
  // it.
  Child<TfmProcess>(*w, "fmProcess")->removeEventFilter(&spy);
}

// Leaving by the button is not a broken link: the window goes to Offline without opening the scan
// dialog, and the same button then starts a new connection.
TEST(Disconnect, TheLinkButtonTakesTheWindowOfflineAndBack) {
  SimOn sim(LinkKind::Net, models::Ht5511());
  auto w = StartEditor(models::Ht5511(), OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  EXPECT_EQ(Child<QAction>(*w, "Connected")->text(), QStringLiteral("Disconnect"));
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  // Disabled as soon as it is clicked, because the drop follows later and a second click in
  // between would meet a link already on its way out.
  EXPECT_FALSE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() == nullptr; }, 3000));
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  EXPECT_FALSE(Child<LBmpButton>(*w, "rzbMenuLink")->isDown());
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  EXPECT_EQ(Child<QAction>(*w, "Connected")->text(), QStringLiteral("Connect"));
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  EXPECT_FALSE(w->Session().LevelPollRunning());
  // And the button connects again.
  sim.device.ClearLog();
  // The second session has to send the full sequence again, with nothing taken over from the first
  // one.
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; }));
  ASSERT_TRUE(ReadClosed(sim.device));
  ExpectPrefix(Requests(sim.device), ConnectAndReadFrames(models::Ht5511()));
}

}  // namespace

namespace {

// An address entered while offline does two things: the socket connects to it straight away, and
// the scan started afterwards uses it. The simulated server tells the two apart, since it counts
// connections and frames separately.
TEST(NetworkAddress, SetOfflineItConnectsAtOnceAndTheNextScanTriesItFirst) {
  SimOn sim(LinkKind::Net, models::Ht5522());
  StartupOptions o = OptionsFor(sim);
  o.networkAddress.clear();  // none yet: the scan finds nothing
  auto w = StartEditor(models::Ht5522(), o);
  ASSERT_TRUE(WaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->isVisible() && Child<TfmNetwork>(*w, "fmNetwork")->btnId->isEnabled(); }));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), QStringLiteral("No Device found."));
  Child<TfmNetwork>(*w, "fmNetwork")->btnId->click();
  ASSERT_TRUE(Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->isVisible());
  const char* octets[] = {"127", "0", "0", "1"};
  for (int i = 0; i < 4; ++i) Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->edIp[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(octets[i]));
  Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->bnSet->click();
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("IP : 127.0.0.1"));
  ASSERT_TRUE(WaitFor([&] { return sim.server->Accepted() == 1; }, 3000)) << "the socket follows the new address";
  // The connection alone must send nothing. The link request belongs to the scan, which starts
  // with the click below.
  EXPECT_EQ(sim.device.ReceivedCount(), 0u) << "connected, nothing asked";
  Child<TfmNetwork>(*w, "fmNetwork")->btnOK->click();
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  EXPECT_EQ(w->Session().OpenWorker()->Kind(), LinkKind::Net);
}

}  // namespace
