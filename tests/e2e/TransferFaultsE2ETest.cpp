// Transfers that go wrong, against the simulated processor: a processor that
// falls silent in the middle of each chain or answers one of its steps with a
// reply of another code, damaged and foreign files, saves that cannot be
// written, and transfers asked for while there is nothing to do them with.
// (Replies that belong to no chain are the session's tests.)

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FileBytes.h"
#include "WindowParts.h"
#include "ReplyFrame.h"
#include "ControlsReach.h"
#include "TransferRig.h"
#include "comm/files/UnitFiles.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"

using namespace e2e;

namespace {

using Bytes = std::vector<uint8_t>;

// A unit file with presets 1, 2 and 30 present.
Bytes GoodUnitFile(const models::ModelParams& m) {
  RecordingHost host;
  LUnitControl u(m, host);
  for (int n : {1, 2, 30}) {
    // Each record is filled with its own number, so presets 1, 2 and 30 can be told apart by any
    // byte after the first two.
    std::vector<uint8_t> rec(static_cast<std::size_t>(m.imageSize()) + 10, static_cast<uint8_t>(n));
    // Byte 0 carries the preset number. The MisNumberedRecord case below relies on this: it
    // overwrites that byte and expects a refusal.
    rec[0] = static_cast<uint8_t>(n);
    rec[1] = 0xFF;
    u.SetStoredPreset(n, rec);
    // Presets are stored by number from 1 but marked as used by index from 0, so preset 30 is
    // marked at 29.
    u.MarkPresetUsed(n - 1);
  }
  return u.GetUnitFileBytes();
}

// Every transfer state is back to none, and the window is usable.
void ExpectNothingPending(TfmMain& w) {
  EXPECT_EQ(w.Session().PendingAck(), AckStep::None);
  EXPECT_EQ(w.Session().RunningChain(), Chain::None);
  EXPECT_EQ(w.Session().UploadingPreset(), ProcessorSession::kNoUploadPreset);
  EXPECT_EQ(w.Session().DownloadingRecord(), 0);
  EXPECT_NE(w.Session().RunningChain(), Chain::PresetFile);
  // The timers and the progress dialog are found by object name. Renaming one in the program
  // breaks every test that ends here.
  EXPECT_FALSE(w.Session().findChild<QTimer*>(QStringLiteral("tmUpload"))->isActive());
  EXPECT_FALSE(w.Session().findChild<QTimer*>(QStringLiteral("tmProcessShow"))->isActive());
  EXPECT_FALSE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  EXPECT_TRUE(w.isEnabled());
  ExpectReachableEnabled(w);
}

// Waits for a few level requests: long enough for anything a stale chain
// would still send to have gone out.
bool SeveralLevelRequests(const sim::SimDevice& d, std::size_t n = 3) {
  // Counts the requests held in the device's log, not those that arrive after the call. Clear the
  // log first where only new ones should count.
  return Await([&] { return d.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= n; }, 5000);
}

// The Connect dialog says "Link Broken" and takes a click again.
bool LinkBrokenShown(TfmMain& w) {
  // All three must hold: a visible dialog alone could still be trying to connect, with its button
  // disabled.
  return Child<TfmNetwork>(w, "fmNetwork")->isVisible() && Child<TfmNetwork>(w, "fmNetwork")->btnOK->isEnabled() &&
         Child<TfmNetwork>(w, "fmNetwork")->lblScan->text() == QLatin1String("Link Broken");
}

// Offline after a chain broke off: no chain state left, nothing but the main
// window and the Connect dialog open, and the window takes input again.
void ExpectOfflineAndUsable(TfmMain& w) {
  EXPECT_EQ(w.Session().IsOnline(), 0);
  EXPECT_EQ(Child<QLabel>(w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  EXPECT_EQ(Child<LBmpButton>(w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  EXPECT_TRUE(Child<LBmpButton>(w, "rzbMenuLink")->isEnabled());
  EXPECT_FALSE(w.Session().LevelPollRunning());
  ExpectNothingPending(w);
  // Any message, progress or preset dialog that outlived the link is named in the failure. Only
  // the main window and the Connect dialog may remain.
  for (QWidget* top : VisibleWindows())
    EXPECT_TRUE(top == &w || top == Child<TfmNetwork>(w, "fmNetwork")) << "left open: " << top->objectName().toStdString();
  // The Connect dialog has to be the modal one, otherwise a hidden or forgotten modal window could
  // swallow the user's clicks.
  EXPECT_EQ(QApplication::activeModalWidget(), Child<TfmNetwork>(w, "fmNetwork"));
}

// The processor answers again; a new session reads the unit and nothing of
// the broken chain follows: no store, no block, no header, no file dialog.
void ExpectTheNextSessionSendsNothingOfIt(Connected& c) {
  // Taken before reconnecting, so that a file dialog opened late by the broken chain shows up as a
  // larger count at the end.
  const std::size_t dialogs = c.files->requests.size();
  // The order matters: the faults go first so that the device answers, then the log is emptied so
  // that it starts with the new session's first frame.
  c.sim.device.SetFaults({});
  c.sim.device.ClearLog();
  Child<TfmNetwork>(*c.w, "fmNetwork")->btnOK->click();
  ASSERT_TRUE(Await([&] { return c.w->Session().State() == SessionState::Ready; })) << SessionStateName(c.w->Session().State());
  ASSERT_TRUE(SeveralLevelRequests(c.sim.device));
  // Resent frames are dropped before comparing, since a repeat caused by timing is no sign of a
  // leftover chain.
  const std::vector<BSTM> got = WithoutResends(c.sim.device.Received());
  const std::vector<BSTM> read = ConnectAndReadFrames(c.model);
  // Must stay fatal: the next line takes an iterator read.size() frames into got, which would run
  // past the end if fewer had arrived.
  ASSERT_GE(got.size(), read.size());
  EXPECT_EQ(std::vector<BSTM>(got.begin(), got.begin() + static_cast<long>(read.size())), read);
  // After the connect reading only the idle traffic is allowed. Byte 5 of a frame is its command
  // code, so any store, block or header write left over from the old chain fails here with its
  // code.
  for (std::size_t i = read.size(); i < got.size(); ++i)
    EXPECT_TRUE(got[i][5] == cmd::CM_MCS_GET_LEVELS || got[i][5] == cmd::CM_MCS_KEEP_ALIVE) << int(got[i][5]);
  EXPECT_EQ(c.files->requests.size(), dialogs);
  ExpectNothingPending(*c.w);
  EXPECT_EQ(*c.w.windowsOpenedInHandOver, 0);
}

// --- a processor that falls silent in the middle of a chain

struct DeadCase {
  // The name becomes part of the test's name and also selects an extra check in the test body.
  const char* name;
  const models::ModelParams* model;
  uint8_t silentAt;  // the code whose nth frame gets no answer, nor anything after it
  int nth;
  // Runs with the session online and the fault already set. It only sets the chain going and
  // returns; the test does the waiting.
  std::function<void(Connected&)> start;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// the struct. Without it a failing case is printed as raw bytes.
void PrintTo(const DeadCase& c, std::ostream* os) { *os << c.name; }

void StartStore(Connected& c) {
  Child<LBmpButton>(*c.w, "bStore")->click();
  // Rows count from 0 and presets from 1, so row 4 stores to preset 5.
  Child<TfmStorePreset>(*c.w, "fmStorePreset")->SelectRow(4);
  Child<TfmStoreName>(*c.w, "fmStoreName")->btnOK->click();
}
void StartRecall(Connected& c) {
  Child<LBmpButton>(*c.w, "bRecall")->click();
  Child<TfmRecallPreset>(*c.w, "fmRecallPreset")->SelectRow(3);
  // Recall is confirmed in the same name dialog that Store uses, so both starters end with its OK
  // button.
  Child<TfmStoreName>(*c.w, "fmStoreName")->btnOK->click();
}
void StartUpload(Connected& c) {
  // The answer is queued before the action is triggered, so it is ready whenever the chain asks
  // for a file name.
  c.files->answers = {c.File("backup.unt")};
  Child<QAction>(*c.w, "Upload")->trigger();
}
void StartDownload(Connected& c) {
  // An ASSERT in a helper leaves only the helper, and the test goes on. It also needs a void
  // return type, which the starters therefore have.
  ASSERT_TRUE(WriteAll(c.File("clone.unt"), GoodUnitFile(c.model)));
  c.files->answers = {c.File("clone.unt")};
  Child<QAction>(*c.w, "Download")->trigger();
}
void StartFactoryDefault(Connected& c) {
  Child<QAction>(*c.w, "FactoryDefault")->trigger();
  Child<TfmFactory>(*c.w, "fmFactory")->btnOK->click();
}
void StartPresetFile(Connected& c) {
  RecordingHost host;
  // A second unit, separate from the window's own, supplies the file. Its gain of 77 and its name
  // are what a test can recognise once the file is loaded.
  LUnitControl other(c.model, host);
  other.SetGain(0, 77);
  other.SetCurrentPresetName(MakePresetName("Broken off"));
  ASSERT_TRUE(WriteAll(c.File("gig.prs"), BuildPresetFileBytes(other)));
  c.files->answers = {c.File("gig.prs")};
  Child<QAction>(*c.w, "Open")->trigger();
}

class DeadLinkInAChain : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadLinkInAChain, GoesOfflineAndTheNextSessionSendsNothingOfIt) {
  const DeadCase& t = GetParam();
  // Serial: no silent time-outs after the resend, so the dead link shows soonest.
  Connected c(LinkKind::Serial, *t.model);
  // The stored presets are put into the device before the connect reading, so the window knows
  // them when the chain starts.
  ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); }));
  sim::Faults dies;
  // Set only now, after the session is ready, so that the connect reading cannot trip the fault.
  dies.silenceAtCode = t.silentAt;
  dies.silenceAtNth = t.nth;
  c.sim.device.SetFaults(dies);
  t.start(c);
  // Once the nth frame has arrived and stays unanswered, the chain cannot move on. This makes the
  // check for a running chain below independent of timing.
  ASSERT_TRUE(Await([&] { return c.sim.device.ReceivedWithCode(t.silentAt).size() >= static_cast<std::size_t>(t.nth); },
                      5000));
  EXPECT_NE(c.w->Session().RunningChain(), Chain::None) << "the chain is under way";

  // No open worker means the session has let the link go. The long limit leaves room for the
  // resends that come before a link is given up.
  ASSERT_TRUE(Await([&] { return c.w->Session().OpenWorker() == nullptr; }, 30000));
  ASSERT_TRUE(Await([&] { return LinkBrokenShown(*c.w); }, 3000)) << Child<TfmNetwork>(*c.w, "fmNetwork")->lblScan->text().toStdString();
  ExpectOfflineAndUsable(*c.w);
  // A file broken off: the controls show what the model keeps, the file.
  if (std::string(t.name) == "PresetFile") {
    // The name is padded to 14 characters: the 10 of "Broken off" and four blanks. This branch is
    // chosen by the case's name, so renaming the case in the table drops the check without a
    // failure.
    EXPECT_EQ(Child<QLabel>(*c.w, "lbPstName")->text(), QStringLiteral("Broken off    "));
  }
  ExpectTheNextSessionSendsNothingOfIt(c);
}

// The nth values place the silence inside each chain: 21 + 3 leaves the 24th block request of the
// upload unanswered, 16 + 3 the 19th download frame. Case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryChain, DeadLinkInAChain,
    ::testing::Values(DeadCase{"Store", &models::Ht5522(), cmd::CM_MCS_STORE_PRESET, 1, StartStore},
                      DeadCase{"Recall", &models::Ht5511(), cmd::CM_MCS_GET_PROGRAM_BLOCK, 4, StartRecall},
                      DeadCase{"Upload", &models::Ht5533(), cmd::CM_MCS_GET_PRESET_BLOCK, 21 + 3, StartUpload},
                      DeadCase{"Download", &models::Ht5522(), cmd::CM_MCS_DOWNLOAD, 16 + 3, StartDownload},
                      DeadCase{"FactoryDefault", &models::Ht5533(), cmd::CM_MCS_GET_PRESET_NAME, 5, StartFactoryDefault},
                      DeadCase{"PresetFile", &models::Ht5511(), cmd::CM_MCS_GAIN, 2, StartPresetFile}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a processor that answers one step of a chain with a reply of another code

struct WrongCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
  uint8_t code;  // the nth request of this code gets a bare reply of `answer`
  int nth;
  // Must differ from the code the step waits for, otherwise the reply counts as a good one and
  // nothing breaks off.
  uint8_t answer;
  // Used as an upper bound only; the test does not set it in the program. If the chain's own
  // time-out is changed, this value has to follow.
  int stepTimeoutMs;  // the reply time-out the chain has set for that step
  std::function<void(Connected&)> start;  // none: the whole-unit read at connect
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class WrongReplyInAChain : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongReplyInAChain, EndsWithinTheStepTimeOutAndTheNextSessionSendsNothingOfIt) {
  const WrongCase& t = GetParam();
  Connected c(t.kind, *t.model);
  sim::Faults wrong;
  wrong.wrongAtCode = t.code;
  wrong.wrongAtNth = t.nth;
  wrong.wrongReplyCode = t.answer;
  // Chains started by the user get the fault after a clean connect. Where start is null the fault
  // must already be in place when the window first connects, so it is set in the callback that
  // prepares the device.
  if (t.start) {
    ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); }));
    c.sim.device.SetFaults(wrong);
    t.start(c);
  } else {
    c.Launch([&](sim::SimDevice& d) {
      PrepareStoredPresets(d);
      d.SetFaults(wrong);
    });
  }
  ASSERT_TRUE(Await([&] { return c.sim.device.ReceivedWithCode(t.code).size() >= static_cast<std::size_t>(t.nth); },
                      15000));
  // The clock starts when the nth request has been seen, so the connect time and the earlier steps
  // do not count against the limit.
  QElapsedTimer sinceTheWrongReply;
  sinceTheWrongReply.start();
  // Waits 10 seconds longer than the limit on purpose. A Store that ends after 12 seconds still
  // gets through here and then fails the 10000 ms check below with its real time, while one that
  // never ends reports as stuck.
  ASSERT_TRUE(Await([&] { return c.w->Session().OpenWorker() == nullptr && LinkBrokenShown(*c.w); }, t.stepTimeoutMs + 10000))
      << "stuck: " << Child<TfmProcess>(*c.w, "fmProcess")->StatusText().toStdString() << " at " << Child<TfmProcess>(*c.w, "fmProcess")->ProgressBar->value();
  EXPECT_LT(sinceTheWrongReply.elapsed(), t.stepTimeoutMs) << "within the step's time-out";
  ExpectOfflineAndUsable(*c.w);
  // A whole download ends by restarting the processor, so a restart here would mean that a
  // half-written unit was treated as finished.
  EXPECT_EQ(c.sim.device.Restarts(), 0) << "a download broken off is not ended as if it were whole";
  ExpectTheNextSessionSendsNothingOfIt(c);
}

// The cases cover each chain once, plus the two parts of the connect reading that have no starter,
// and spread over the network, serial and USB links.
INSTANTIATE_TEST_SUITE_P(
    EveryChain, WrongReplyInAChain,
    ::testing::Values(
        WrongCase{"LockState", LinkKind::Net, &models::Ht5533(), cmd::CM_MCS_GET_LOCK_STATE, 1, reply::kAck, 1000,
                  nullptr},
        WrongCase{"Read", LinkKind::Net, &models::Ht5522(), cmd::CM_MCS_GET_PRESET_NAME, 5, reply::kAck, 1000, nullptr},
        WrongCase{"Upload", LinkKind::Net, &models::Ht5533(), cmd::CM_MCS_GET_PRESET_BLOCK, 3, reply::kAck, 5000,
                  StartUpload},
        WrongCase{"Download", LinkKind::Serial, &models::Ht5522(), cmd::CM_MCS_DOWNLOAD, 1, reply::kAck, 10000,
                  StartDownload},
        WrongCase{"Store", LinkKind::Usb, &models::Ht5511(), cmd::CM_MCS_STORE_PRESET, 1, reply::kLinkUp, 10000,
                  StartStore},
        WrongCase{"Recall", LinkKind::Serial, &models::Ht5511(), cmd::CM_MCS_GET_PROGRAM_BLOCK, 2, reply::kAck, 5000,
                  StartRecall},
        WrongCase{"FactoryDefault", LinkKind::Usb, &models::Ht5533(), cmd::CM_MCS_GET_PRESET_LIST, 1, reply::kAck,
                  5000, StartFactoryDefault},
        WrongCase{"PresetFile", LinkKind::Net, &models::Ht5511(), cmd::CM_MCS_GAIN, 2, reply::kLevels, 1000,
                  StartPresetFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainDeadline, AChainWhoseRepliesMoveNothingEndsAfterItsStepTimeOut) {
  // Every reply comes from another unit's ID: the link takes each as the
  // answer to its frame, the window drops each, and the preset file would
  // wait for ever for answers that never count.
  Connected c(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(c.Start());
  // Read from the live engine and not written as a number, so the bounds below follow the
  // program's setting.
  const int stepMs = c.w->Session().OpenWorker()->Engine().ReplyTimeout();
  sim::Faults otherUnit;
  // Set after the connect, so the session already knows its unit's ID and can tell the replies are
  // not from it.
  otherUnit.replyDeviceId = 9;
  c.sim.device.SetFaults(otherUnit);
  QElapsedTimer clock;
  clock.start();
  StartPresetFile(c);
  ASSERT_TRUE(Await([&] { return c.w->Session().OpenWorker() == nullptr && LinkBrokenShown(*c.w); }, stepMs + 10000))
      << "stuck: " << Child<TfmProcess>(*c.w, "fmProcess")->StatusText().toStdString();
  // Both bounds matter. With a step time-out of 1000 ms the link must be dropped no earlier than
  // 1000 ms and before 4000 ms; an earlier end would mean that something other than the deadline
  // stopped the chain.
  EXPECT_GE(clock.elapsed(), stepMs) << "the step's time-out is waited for";
  EXPECT_LT(clock.elapsed(), stepMs + 3000);
  ExpectOfflineAndUsable(*c.w);
  ExpectTheNextSessionSendsNothingOfIt(c);
}

// --- damaged and foreign files

struct FileCase {
  const char* name;
  // Makes the file (or folder) to open; returns its path.
  std::function<QString(Connected&)> make;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

QString Written(Connected& c, const char* name, const Bytes& bytes) {
  // EXPECT and not ASSERT, because a function that returns a value cannot hold a fatal assertion.
  EXPECT_TRUE(WriteAll(c.File(name), bytes));
  return c.File(name);
}

Bytes PresetFileOf(const models::ModelParams& m) {
  RecordingHost host;
  LUnitControl u(m, host);
  u.SetGain(0, 5);
  return BuildPresetFileBytes(u);
}

QString Folder(Connected& c, const char* name) {
  QDir(c.dir.path()).mkdir(QString::fromLatin1(name));
  return c.File(name);
}

Bytes Huge(Bytes b) {
  // One byte over the largest allowed size, with the sound file left intact at the front, so that
  // only the length gives a reason to refuse it.
  b.resize(static_cast<std::size_t>(models::LargestFileSize()) + 1, 0x64);
  return b;
}

// A FIFO nobody writes to, watched: should the window open it, a writer comes
// and hands it a file it would take, so that the fault shows as a file taken
// instead of a window that waits for ever. It watches until the window goes.
class FifoFeeder : public QObject {
 public:
  FifoFeeder(const QString& path, Bytes feed, QObject* owner)
      : QObject(owner), path_(QFile::encodeName(path).toStdString()), feed_(std::move(feed)) {
    // Started in the constructor's body, when path_, feed_ and stop_ are all initialised, since
    // the thread uses them at once.
    thread_ = std::thread([this] {
      while (!stop_) {
        // Opening the writing end without waiting works only while a reader has it open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // A valid descriptor means that the window has opened the FIFO for reading, which is the
        // very thing a good file check avoids.
        if (fd >= 0) {
          ::fcntl(fd, F_SETFL, 0);
          // The non-blocking flag has been cleared just before, so this write waits for the reader
          // to drain the pipe. With the flag still set, a file larger than the pipe's buffer would
          // arrive only in part.
          const ssize_t ignored = ::write(fd, feed_.data(), feed_.size());
          (void)ignored;
          ::close(fd);
          // One feed is enough: closing the descriptor gives the reader its end of file, and the
          // thread has nothing left to watch for.
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  ~FifoFeeder() override {
    // The flag must be set before the join, or the loop would never end. The join itself is needed
    // because destroying a running std::thread terminates the program. The wait is about one 10 ms
    // sleep when nobody opened the FIFO.
    stop_ = true;
    thread_.join();
  }

 private:
  std::string path_;
  Bytes feed_;
  // Atomic because the thread that destroys the object writes it while the feeder thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

QString WatchedFifo(Connected& c, const char* name, Bytes feed) {
  const QString path = c.File(name);
  EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  // No delete is needed: the main window is the QObject parent and destroys the feeder, which
  // stops its thread.
  new FifoFeeder(path, std::move(feed), c.w.w.get());
  return path;
}

class BadPresetFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(BadPresetFile, IsRefusedBeforeAnythingIsStoredOrSent) {
  Connected c(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(c.Start());
  // The whole image is kept for comparison, so a file that was partly loaded before being refused
  // is noticed too.
  const std::vector<uint8_t> before = c.w->Unit().Image();
  c.files->answers = {GetParam().make(c)};
  Child<QAction>(*c.w, "Open")->trigger();
  ASSERT_TRUE(Await([&] { return Child<TfmInformation>(*c.w, "fmInformation")->isVisible(); }, 3000));
  EXPECT_EQ(Child<TfmInformation>(*c.w, "fmInformation")->lbMessage->text(), QStringLiteral("Open File Error !!"));
  EXPECT_EQ(c.w->Unit().Image(), before);
  EXPECT_EQ(Child<QLabel>(*c.w, "lbPstName")->text(), QStringLiteral("Default Preset"));
  ExpectNothingPending(*c.w);
  Child<TfmInformation>(*c.w, "fmInformation")->btnOK->click();
  // Gives a wrongly started chain time to send something; checking the log straight after the
  // click could pass too early.
  ASSERT_TRUE(SeveralLevelRequests(c.sim.device, 2));
  EXPECT_TRUE(c.Chain().empty()) << "nothing but level requests went out";
  EXPECT_NE(c.w->Session().RunningChain(), Chain::PresetFile);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPresetFile,
    ::testing::Values(
        FileCase{"Short", [](Connected& c) {
                   // Short is one byte under the right size and Long one byte over, so the preset
                   // file's length is tested right at both edges. /dev/zero, further down, never
                   // reaches an end, so reading it to the end would not return.
                   Bytes f = PresetFileOf(c.model);
                   f.pop_back();
                   return Written(c, "short.prs", f);
                 }},
        FileCase{"Long", [](Connected& c) {
                   Bytes f = PresetFileOf(c.model);
                   f.push_back(0);
                   return Written(c, "long.prs", f);
                 }},
        FileCase{"WrongMagic", [](Connected& c) {
                   Bytes f = PresetFileOf(c.model);
                   f[3] = 'X';
                   return Written(c, "magic.prs", f);
                 }},
        FileCase{"AnotherModelsFile", [](Connected& c) { return Written(c, "ht5533.prs", PresetFileOf(models::Ht5533())); }},
        FileCase{"LargerThanAnyFileTheEditorWrites",
                 [](Connected& c) { return Written(c, "huge.prs", Huge(PresetFileOf(c.model))); }},
        FileCase{"AFolder", [](Connected& c) { return Folder(c, "folder.prs"); }},
        FileCase{"AFifoNobodyWritesTo", [](Connected& c) { return WatchedFifo(c, "fifo.prs", PresetFileOf(c.model)); }},
        FileCase{"ADevice", [](Connected&) { return QStringLiteral("/dev/zero"); }},
        FileCase{"Missing", [](Connected& c) { return c.File("missing.prs"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class BadUnitFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(BadUnitFile, IsRefusedBeforeTheFactoryReset) {
  Connected c(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); }));
  // Kept from the device itself, because a refusal that came after the factory reset would already
  // have erased the unit's presets.
  const Bytes stored3 = c.sim.device.StoredPreset(3);
  c.files->answers = {GetParam().make(c)};
  Child<QAction>(*c.w, "Download")->trigger();
  ASSERT_TRUE(Await([&] { return Child<TfmInformation>(*c.w, "fmInformation")->isVisible(); }, 3000));
  EXPECT_EQ(Child<TfmInformation>(*c.w, "fmInformation")->lbMessage->text(), QStringLiteral("Download File Error !!"));
  ExpectNothingPending(*c.w);
  // The level poll goes on behind the message, which shows that the refused download did not stop
  // the normal traffic.
  EXPECT_TRUE(c.w->Session().LevelPollRunning());
  Child<TfmInformation>(*c.w, "fmInformation")->btnOK->click();
  ASSERT_TRUE(SeveralLevelRequests(c.sim.device, 2));
  EXPECT_TRUE(c.Chain().empty()) << "no factory reset, no block";
  EXPECT_TRUE(c.sim.device.PresetStored(3));
  EXPECT_EQ(c.sim.device.StoredPreset(3), stored3);
  EXPECT_EQ(c.w->Session().OpenWorker()->Kind(), LinkKind::Net) << "the link stays";
}

// The index k counts from 0 and absent presets keep their place. For an image size of 100 the
// slots are 102 bytes, so record 1 starts at 34 + 102 = 136 and record 29, which is preset 30, at
// 34 + 29 * 102 = 2992.
std::size_t RecordStart(const models::ModelParams& m, int k) { return 34 + k * (m.imageSize() + 2); }

INSTANTIATE_TEST_SUITE_P(
    Files, BadUnitFile,
    ::testing::Values(
        FileCase{"Short", [](Connected& c) {
                   Bytes f = GoodUnitFile(c.model);
                   // One byte under the smallest length the size rule takes, which counts 30 bare
                   // images after the 34 bytes in front. For an image size of 100 that is 3034,
                   // and the file gets 3033.
                   f.resize(34 + 30 * static_cast<std::size_t>(c.model.imageSize()) - 1);
                   return Written(c, "short.unt", f);
                 }},
        FileCase{"WrongMagic", [](Connected& c) {
                   Bytes f = GoodUnitFile(c.model);
                   f[10] = 'X';
                   return Written(c, "magic.unt", f);
                 }},
        FileCase{"AnotherModelsFile", [](Connected& c) { return Written(c, "ht5511.unt", GoodUnitFile(models::Ht5511())); }},
        FileCase{"PresentRecordCutShort", [](Connected& c) {
                   // Long enough for the size rule, but preset 30's record ends early.
                   Bytes f = GoodUnitFile(c.model);
                   // For an image size of 100 this leaves 2992 + 99 = 3091 bytes, over the 3034 of
                   // the size rule, yet three bytes short of the last slot. Whatever the image
                   // size, the margin over the rule is 57 bytes, so only a check of the record
                   // itself can refuse the file.
                   f.resize(RecordStart(c.model, 29) + static_cast<std::size_t>(c.model.imageSize()) - 1);
                   return Written(c, "cut.unt", f);
                 }},
        FileCase{"MisNumberedRecord", [](Connected& c) {
                   Bytes f = GoodUnitFile(c.model);
                   f[RecordStart(c.model, 1)] = 9;  // record 1 says it is preset 9
                   return Written(c, "numbers.unt", f);
                 }},
        FileCase{"LargerThanAnyFileTheEditorWrites",
                 [](Connected& c) { return Written(c, "huge.unt", Huge(GoodUnitFile(c.model))); }},
        FileCase{"AFolder", [](Connected& c) { return Folder(c, "folder.unt"); }},
        FileCase{"AFifoNobodyWritesTo", [](Connected& c) { return WatchedFifo(c, "fifo.unt", GoodUnitFile(c.model)); }},
        FileCase{"Missing", [](Connected& c) { return c.File("missing.unt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- saves that cannot be written

// A folder nobody may write into, root included: the immutable flag where the
// file system has it; for other users, no write permission.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    // Permission bits do not stop root, so the mode change is used only for other users.
    if (geteuid() != 0) {
      ok_ = ::chmod(path_.c_str(), 0500) == 0;
      return;
    }
    immutable_ = true;
    // Can fail, for instance on a file system without this flag or in a container without the
    // needed privilege. The caller must ask ok() and skip the test then.
    ok_ = SetImmutable(true);
  }
  ~ReadOnlyFolder() {
    // Nothing was changed if the constructor failed, so there is nothing to undo. Otherwise the
    // folder must become writable again, or the test's temporary folder could not be removed.
    if (!ok_) return;
    if (immutable_) SetImmutable(false);
    else ::chmod(path_.c_str(), 0700);
  }
  bool ok() const { return ok_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes. If the reading
    // fails, done stays false and the set call below is not made, which keeps a flag word of zero
    // from being written.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::string path_;
  bool immutable_ = false;
  bool ok_ = false;
};

class Saves : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a ready
  // session with stored presets.
  void SetUp() override { ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); })); }
  void TearDown() override { EXPECT_EQ(*c.w.windowsOpenedInHandOver, 0); }
  void Upload() {
    Child<QAction>(*c.w, "Upload")->trigger();
    // Waits for the first save dialog of the test, so this helper serves only for a test's first
    // upload. A later one has to trigger the action itself, as the replace test does.
    ASSERT_TRUE(Await([&] { return c.files->Count("sdSaveUnit") == 1; }));
  }
  // As a member of the fixture it outlives the locals of a test body, so a ReadOnlyFolder unlocks
  // its folder before the temporary folder is removed.
  Connected c{LinkKind::Net, models::Ht5511()};
};

TEST_F(Saves, AUnitFileThatCannotBeWrittenIsToldAndTheDialogComesAgain) {
  QDir(c.dir.path()).mkdir(QStringLiteral("locked"));
  const QString old = c.dir.filePath(QStringLiteral("locked/show.unt"));
  const Bytes oldBytes{1, 2, 3};
  // Must be written before the folder is locked, since afterwards no file can be created in it.
  ASSERT_TRUE(WriteAll(old, oldBytes));
  ReadOnlyFolder locked(c.dir.filePath(QStringLiteral("locked")));
  if (!locked.ok()) GTEST_SKIP() << "no folder can be made read-only here";

  // The first answer leads into the locked folder, the second to a writable place. The second has
  // no ending, so the file is expected as elsewhere.unt.
  c.files->answers = {old, c.File("elsewhere")};
  Upload();
  ASSERT_TRUE(Await([&] { return Child<TfmInformation>(*c.w, "fmInformation")->isVisible(); }, 3000));
  const QString message = Child<TfmInformation>(*c.w, "fmInformation")->lbMessage->text();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Save File Error !!\n"))) << message.toStdString();
  EXPECT_TRUE(message.contains(old));
  EXPECT_EQ(ReadAll(old), oldBytes) << "the old file is as it was";
  // The second answer is already queued, so a count of 2 here would mean that the dialog opened on
  // top of the unread message.
  EXPECT_EQ(c.files->Count("sdSaveUnit"), 1) << "the dialog comes once the message is read";
  Child<TfmInformation>(*c.w, "fmInformation")->btnOK->click();
  ASSERT_TRUE(Await([&] { return QFile::exists(c.File("elsewhere.unt")); }, 3000));
  EXPECT_EQ(c.files->Count("sdSaveUnit"), 2);
  EXPECT_EQ(static_cast<int>(ReadAll(c.File("elsewhere.unt")).size()), c.model.unitFileSize());
  // Only the old file may be there: a temporary file left behind by the failed save would show up
  // in this list.
  EXPECT_EQ(QDir(c.dir.filePath(QStringLiteral("locked"))).entryList(QDir::Files), QStringList{QStringLiteral("show.unt")});
}

TEST_F(Saves, APresetFileOntoAFolderIsToldOnceAndTheFolderStays) {
  // The folder standing in the file's place is given a folder inside, so that it is not empty and
  // its loss or replacement can be seen afterwards.
  QDir(c.dir.path()).mkpath(QStringLiteral("taken.prs/inside"));
  c.files->answers = {c.File("taken.prs")};
  Child<QAction>(*c.w, "Save")->trigger();
  ASSERT_TRUE(Await([&] { return Child<TfmInformation>(*c.w, "fmInformation")->isVisible(); }, 3000));
  EXPECT_TRUE(Child<TfmInformation>(*c.w, "fmInformation")->lbMessage->text().startsWith(QStringLiteral("Save File Error !!")));
  Child<TfmInformation>(*c.w, "fmInformation")->btnOK->click();
  // Leaves a moment for a second dialog to open by mistake; without it the count could be checked
  // before that happens.
  QTest::qWait(50);
  EXPECT_EQ(c.files->Count("sdSavePreset"), 1) << "Save can simply be chosen again";
  EXPECT_TRUE(QFileInfo(c.File("taken.prs/inside")).isDir());
}

TEST_F(Saves, ANameRuleThatLeadsToAnotherExistingFileAsksFirst) {
  const Bytes oldBytes{9, 9, 9};
  ASSERT_TRUE(WriteAll(c.File("show.unt"), oldBytes));
  // "show" becomes show.unt, which the dialog did not ask about.
  c.files->answers = {c.File("show")};
  Upload();
  ASSERT_TRUE(Await([&] { return VisibleBox("msgReplaceFile") != nullptr; }, 3000));
  QMessageBox* box = VisibleBox("msgReplaceFile");
  EXPECT_TRUE(box->text().contains(c.File("show.unt")));
  // Cancel: the dialog again; cancelled too, nothing is written.
  for (QAbstractButton* b : box->buttons())
    if (b->text() == QLatin1String("Cancel")) b->click();
  // The only queued answer was used by the first dialog, so this second one finds none and counts
  // as cancelled.
  ASSERT_TRUE(Await([&] { return c.files->Count("sdSaveUnit") == 2; }, 3000));
  QTest::qWait(50);
  EXPECT_EQ(ReadAll(c.File("show.unt")), oldBytes);

  // Asked again through a new upload, OK replaces it.
  c.files->answers = {c.File("show.UNT")};
  // The upload is triggered directly because two dialogs have been counted by now, and the Upload
  // helper waits for exactly one.
  Child<QAction>(*c.w, "Upload")->trigger();
  ASSERT_TRUE(Await([&] { return VisibleBox("msgReplaceFile") != nullptr; }, 8000));
  for (QAbstractButton* b : VisibleBox("msgReplaceFile")->buttons())
    if (b->text() == QLatin1String("OK")) b->click();
  // The old file has 3 bytes, so any larger size shows that the new one has taken its place.
  ASSERT_TRUE(Await([&] { return ReadAll(c.File("show.unt")).size() > 3; }, 3000));
  EXPECT_EQ(static_cast<int>(ReadAll(c.File("show.unt")).size()), c.model.unitFileSize());
  // The ending is matched without regard to case and written as .unt, so show.UNT leads to the
  // existing file and no second one appears beside it.
  EXPECT_FALSE(QFile::exists(c.File("show.UNT")));
}

TEST_F(Saves, ACancelledSaveWritesNothingAndKeepsTheUpload) {
  // With no answer queued, the save dialog returns as cancelled.
  c.files->answers = {};
  Upload();
  QTest::qWait(50);
  EXPECT_TRUE(QDir(c.dir.path()).entryList(QDir::Files).isEmpty());
  // Index 29 is preset 30, the same preset that the next line asks for by number.
  EXPECT_TRUE(c.w->Unit().IsPresetUsed(29));
  EXPECT_EQ(c.w->Unit().GetStoredPreset(30)[0], 30) << "the presets read stay in the model";
  EXPECT_TRUE(c.Idle());
}

// --- transfers with nothing to do them with

TEST(TransfersAsked, UploadWithoutStoredPresetsSaysSoAndSendsNothing) {
  Connected c(LinkKind::Net, models::Ht5511());
  // Started without preparing the device, so the unit holds no stored presets to upload.
  ASSERT_TRUE(c.Start());
  Child<QAction>(*c.w, "Upload")->trigger();
  // Checked without waiting: the message has to be up by the time the trigger returns, before
  // anything is asked of the processor.
  ASSERT_TRUE(Child<TfmInformation>(*c.w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*c.w, "fmInformation")->lbMessage->text(), QStringLiteral("No Saving Preset Exist !!"));
  Child<TfmInformation>(*c.w, "fmInformation")->btnOK->click();
  ASSERT_TRUE(SeveralLevelRequests(c.sim.device, 2));
  EXPECT_TRUE(c.Chain().empty());
  EXPECT_TRUE(c.Idle());
}

TEST(TransfersAsked, AFileWithEveryRecordAbsentResetsWritesTheHeaderAndRestarts) {
  Connected c(LinkKind::Net, models::Ht5533());
  ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); }));
  RecordingHost host;
  // A fresh unit with no preset marked as used gives a file in which every record is absent, while
  // the header can still be set.
  LUnitControl empty(c.model, host);
  std::vector<uint8_t> header(18, 0x5A);
  empty.SetEepromHeader(header);
  ASSERT_TRUE(WriteAll(c.File("empty.unt"), empty.GetUnitFileBytes()));
  c.files->answers = {c.File("empty.unt")};
  Child<QAction>(*c.w, "Download")->trigger();
  ASSERT_TRUE(Await([&] { return c.sim.device.Restarts() == 1; }));
  // The order is part of the check: reset, then header, then restart. The header has 18 bytes, of
  // which the frame carries the 17 from index 1 on, so byte 0 is not sent. No block frame may
  // stand between them.
  const std::vector<BSTM> expected{Frame(cmd::CM_MCS_FACTORY_RESET),
                                   BuildFrame(CM_MCS_WRITE_EEPROM(1, 1, 17, header.data() + 1)),
                                   BuildFrame(CM_MCS_MCU_RESET(1))};
  EXPECT_EQ(c.Chain(), expected);
  for (int n = 1; n <= 30; ++n) EXPECT_FALSE(c.sim.device.PresetStored(n));
  // The restart takes the processor away, so the session is expected to let the link go by itself,
  // with no chain left over.
  ASSERT_TRUE(Await([&] { return c.w->Session().OpenWorker() == nullptr; }, 3000));
  ExpectNothingPending(*c.w);
}

TEST(TransfersAsked, RepliesWithABadChecksumStillCarryAStore) {
  Connected c(LinkKind::Net, models::Ht5533());
  ASSERT_TRUE(c.Start());
  sim::Faults f;
  // Set only after the connect, so the test covers the replies to the store chain and not the
  // first reading.
  f.wrongChecksum = true;
  c.sim.device.SetFaults(f);
  Child<LBmpButton>(*c.w, "bStore")->click();
  // Row 0 stands for preset 1, which the device must hold at the end.
  Child<TfmStorePreset>(*c.w, "fmStorePreset")->SelectRow(0);
  Child<TfmStoreName>(*c.w, "fmStoreName")->btnOK->click();
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));
  EXPECT_TRUE(c.sim.device.PresetStored(1));
  EXPECT_EQ(c.Chain(), StoreFrames(1, DefaultPresetName()));
}

TEST(TransfersAsked, AShortBlockEndsTheUploadLikeADeadLink) {
  Connected c(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); }));
  sim::Faults f;
  // Only the preset block replies are cut short, so the chain gets as far as its first block and
  // fails there.
  f.shortReplyCode = reply::kPresetBlock;
  c.sim.device.SetFaults(f);
  Child<QAction>(*c.w, "Upload")->trigger();
  ASSERT_TRUE(Await([&] { return c.w->Session().OpenWorker() == nullptr && Child<TfmNetwork>(*c.w, "fmNetwork")->isVisible(); }, 5000));
  ExpectNothingPending(*c.w);
  // The save dialog belongs to a completed read, so a unit read only in part must not be offered
  // for saving.
  EXPECT_EQ(c.files->Count("sdSaveUnit"), 0);
}

}  // namespace

