// The real window against the simulated processor on loopback TCP, for every
// model: storing and recalling presets, preset files online and offline, the
// whole-unit upload and download and the factory default, each checked frame
// by frame against the table of what it must send, and by what the processor
// (or the file) holds afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlsReach.h"
#include "FileBytes.h"
#include "WindowParts.h"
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

// Half-open range without a bounds check: Slice(file, 16, 34) gives the 18 bytes 16 to 33, and to
// must not exceed the size.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) { return Bytes(b.begin() + from, b.begin() + to); }

// Takes a length where Slice takes an end, and keeps padding spaces, so names compare with all 14
// bytes.
std::string Text(const Bytes& b, std::size_t from, std::size_t n) { return std::string(b.begin() + from, b.begin() + from + n); }

// The typed and stored names differ by the fitting to 14 bytes: "Nine char" gains five spaces,
// while the 16 characters of "Fourteen chars!!" lose the last two. The percent signs in the first
// case would come out changed if a name were ever used as a printf format.
struct ModelCase {
  const models::ModelParams* model;
  const char* typedName;  // what the user types for a store
  const char* storedAs;   // the 14 bytes the processor gets
};

// Found by googletest through argument-dependent lookup, so it has to stay in the namespace of
// ModelCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.model->code; }

const ModelCase kCases[] = {{&models::Ht5511(), "100% %s %d", "100% %s %d    "},
                            {&models::Ht5522(), "Nine char", "Nine char     "},
                            {&models::Ht5533(), "Fourteen chars!!", "Fourteen chars"}};

// Each test gets a fresh simulated processor and window. S() is the image size in bytes and Bs()
// the number of preset blocks, one more than the zero-based last block; the file offsets and block
// loops below are built from these two.
class Transfers : public ::testing::TestWithParam<ModelCase> {
 protected:
  const models::ModelParams& m() const { return *GetParam().model; }
  int S() const { return m().imageSize(); }
  int Bs() const { return m().lastPresetBlock + 1; }
  // A failed start is fatal here, so the test body is skipped instead of running against a window
  // that never connected.
  void SetUp() override { ASSERT_TRUE(c.Start([](sim::SimDevice& d) { PrepareStoredPresets(d); })); }
  void TearDown() override { EXPECT_EQ(*c.w.windowsOpenedInHandOver, 0); }
  // GetParam() may be used in a member initializer because googletest sets the parameter before it
  // constructs the fixture.
  Connected c{LinkKind::Net, *GetParam().model};
};

INSTANTIATE_TEST_SUITE_P(EveryModel, Transfers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.model->code); });

// --- store and recall

TEST_P(Transfers, StoreSendsTheNameThenTheStoreAndNamesTheRows) {
  TfmMain& w = *c.w;
  sim::Faults slow;  // each step lasts long enough to be watched
  slow.replyDelayMs = 20;
  c.sim.device.SetFaults(slow);
  ProgressLog progress(Child<TfmProcess>(w, "fmProcess")->ProgressBar);

  Child<LBmpButton>(w, "bStore")->click();
  Child<TfmStorePreset>(w, "fmStorePreset")->SelectRow(6);
  Child<TfmStoreName>(w, "fmStoreName")->edName->setText(QString::fromLatin1(GetParam().typedName));
  Child<TfmStoreName>(w, "fmStoreName")->btnOK->click();
  EXPECT_FALSE(Child<TfmStorePreset>(w, "fmStorePreset")->isVisible());
  EXPECT_TRUE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->StatusText(), QStringLiteral("Store preset now , please wait..."));
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 10000) << "the chain's steps have 10 s";
  EXPECT_FALSE(w.Session().LevelPollRunning()) << "no level request during a store";
  EXPECT_EQ(Child<QLabel>(w, "lbPstNum")->text(), QStringLiteral("U07"));
  EXPECT_EQ(Child<QLabel>(w, "lbPstName")->text(), QString::fromLatin1(GetParam().storedAs));
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));

  const PresetName name = MakePresetName(GetParam().storedAs);
  EXPECT_EQ(c.Chain(), StoreFrames(7, name));
  // The processor holds the window's program under the new name.
  ASSERT_TRUE(c.sim.device.PresetStored(7));
  const Bytes stored = c.sim.device.StoredPreset(7);
  EXPECT_EQ(Text(stored, 2, 14), GetParam().storedAs);
  EXPECT_EQ(Slice(stored, 2, S()), Slice(w.Unit().Image(), 2, S()));
  EXPECT_EQ(c.sim.device.CurrentPreset(), 7);
  EXPECT_EQ(w.Session().CurrentPreset(), 7);
  EXPECT_TRUE(w.Unit().IsPresetUsed(6));
  EXPECT_EQ(NameBytes(Child<TfmStorePreset>(w, "fmStorePreset")->RowName(6)), GetParam().storedAs);
  EXPECT_EQ(NameBytes(Child<TfmRecallPreset>(w, "fmRecallPreset")->RowName(7)), GetParam().storedAs);
  EXPECT_EQ(NameBytes(Child<TfmRecallPreset>(w, "fmRecallPreset")->RowName(0)), "Default Preset");
  // The bar went 0, 1, 2 of 2.
  EXPECT_EQ(progress.FromLastStart(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->ProgressBar->maximum(), 2);
  EXPECT_TRUE(progress.NeverPastMaximum());
  // Then the time-out of the phase again.
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 1000);
  EXPECT_TRUE(w.Session().LevelPollRunning());
  EXPECT_TRUE(Await([&] { return !c.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).empty(); }, 3000));

  // Selecting the row again shows the name without its padding.
  Child<LBmpButton>(w, "bStore")->click();
  Child<TfmStorePreset>(w, "fmStorePreset")->SelectRow(6);
  EXPECT_EQ(Child<TfmStoreName>(w, "fmStoreName")->edName->text().toStdString(), TrimmedName(name));
  Child<TfmStorePreset>(w, "fmStorePreset")->bnCancel->click();
}

TEST_P(Transfers, RecallReadsTheRecalledProgramBackBlockByBlock) {
  TfmMain& w = *c.w;
  sim::Faults slow;
  slow.replyDelayMs = 5;
  c.sim.device.SetFaults(slow);
  ProgressLog progress(Child<TfmProcess>(w, "fmProcess")->ProgressBar);
  const int B = m().lastProgramBlock() + 1;

  Child<LBmpButton>(w, "bRecall")->click();
  Child<TfmRecallPreset>(w, "fmRecallPreset")->SelectRow(30);
  EXPECT_FALSE(Child<TfmStoreName>(w, "fmStoreName")->edName->isEnabled());
  Child<TfmStoreName>(w, "fmStoreName")->btnOK->click();
  EXPECT_TRUE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->StatusText(), QStringLiteral("Load preset now , please wait..."));
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 10000) << "the recall command has 10 s";
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));

  EXPECT_EQ(c.Chain(), RecallFrames(m(), 30));
  const Bytes stored = c.sim.device.StoredPreset(30);
  EXPECT_EQ(Slice(w.Unit().Image(), 2, S()), Slice(stored, 2, S()));
  EXPECT_EQ(Child<QLabel>(w, "lbPstNum")->text(), QStringLiteral("U30"));
  EXPECT_EQ(Child<QLabel>(w, "lbPstName")->text(), QStringLiteral("Preset 30     "));
  EXPECT_EQ(w.Unit().GetGain(0), 300);
  // Block by block to B of B.
  std::vector<int> expected{0};
  for (int b = 1; b < B - 1; ++b) expected.push_back(b);
  expected.push_back(B);
  EXPECT_EQ(progress.FromLastStart(), expected);
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->ProgressBar->maximum(), B);
  EXPECT_TRUE(progress.NeverPastMaximum());
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 1000);
  EXPECT_TRUE(w.Session().LevelPollRunning());

  // The factory program.
  c.sim.device.ClearLog();
  Child<LBmpButton>(w, "bRecall")->click();
  Child<TfmRecallPreset>(w, "fmRecallPreset")->SelectRow(0);
  Child<TfmStoreName>(w, "fmStoreName")->btnOK->click();
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));
  EXPECT_EQ(c.Chain(), RecallFrames(m(), 0));
  EXPECT_EQ(Child<QLabel>(w, "lbPstNum")->text(), QStringLiteral("F00"));
  EXPECT_EQ(Child<QLabel>(w, "lbPstName")->text(), QStringLiteral("Default Preset"));
  EXPECT_EQ(Slice(w.Unit().Image(), 2, S()), Slice(w.Unit().DefaultImage(), 2, S()));
  EXPECT_EQ(w.Session().CurrentPreset(), 0);
}

// --- preset files

TEST_P(Transfers, PresetFilesSaveTheProgramAndOpenOneIntoTheProcessor) {
  TfmMain& w = *c.w;
  // Saved online: the processor's program, as read.
  c.files->answers = {c.File("live")};
  Child<QAction>(w, "Save")->trigger();
  ASSERT_TRUE(Await([&] { return QFile::exists(c.File("live.prs")); }, 3000));
  const Bytes saved = ReadAll(c.File("live.prs"));
  ASSERT_EQ(static_cast<int>(saved.size()), m().presetFileSize());
  EXPECT_EQ(Text(saved, 0, 16), m().magic());
  EXPECT_EQ(Slice(saved, 16, S() + 4), Slice(c.sim.device.Image(), 2, S() - 10));
  EXPECT_EQ(Slice(saved, S() + 4, S() + 6), (Bytes{0x0D, 0x0A}));
  EXPECT_EQ(c.files->requests.back().name, QStringLiteral("sdSavePreset"));
  EXPECT_EQ(c.files->requests.back().filter, QStringLiteral("*.prs (*.prs)"));
  EXPECT_TRUE(c.Chain().empty()) << "saving sends nothing";

  // Another program, written as a file.
  RecordingHost quiet;
  quiet.updating = true;
  LUnitControl other(m(), quiet);
  for (int ch = 0; ch < m().channels(); ++ch) {
    other.SetGain(ch, static_cast<unsigned>(50 + ch));
    other.SetDelay(ch, static_cast<unsigned>(7 * ch));
    other.SetBand(ch, 1, EqBandRecord{static_cast<uint16_t>(130 + ch), 90, 40, 2}, ch % 2);
  }
  other.SetMute(0, 1);
  other.SetCurrentPresetName(MakePresetName("From a file"));
  const Bytes file = BuildPresetFileBytes(other);
  ASSERT_TRUE(WriteAll(c.File("gig.prs"), file));
  // The frames the file must put on the wire, in its order.
  RecordingHost sender;
  LUnitControl replay(m(), sender);
  ASSERT_TRUE(replay.ApplyPresetData(Slice(file, 16, file.size())));
  std::vector<BSTM> expected;
  for (const SentFrame& s : sender.sent) expected.push_back(s.frame);
  ASSERT_EQ(static_cast<int>(expected.size()), 1 + 17 * m().nIn + 19 * m().nOut);
  expected.push_back(Frame(cmd::CM_MCS_KEEP_ALIVE));

  ProgressLog progress(Child<TfmProcess>(w, "fmProcess")->ProgressBar);
  c.files->answers = {c.File("gig.prs")};
  Child<QAction>(w, "Open")->trigger();
  ASSERT_TRUE(Await([&] { return Child<TfmProcess>(w, "fmProcess")->isVisible(); }, 3000));
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->StatusText(), QStringLiteral("Send preset file now , please wait..."));
  EXPECT_EQ(w.Session().RunningChain(), Chain::PresetFile);
  // The window shows the file at once.
  EXPECT_EQ(Child<QLabel>(w, "lbPstName")->text(), QStringLiteral("From a file   "));
  EXPECT_TRUE(w.Channel(0).gain.rzbMute->isDown());
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));
  EXPECT_EQ(c.Chain(), expected);
  EXPECT_NE(w.Session().RunningChain(), Chain::PresetFile);
  // The processor's program and the window's model equal the file.
  EXPECT_EQ(Slice(c.sim.device.Image(), 2, S() - 10), Slice(file, 16, S() + 4));
  EXPECT_EQ(Slice(w.Unit().Image(), 2, S() - 10), Slice(file, 16, S() + 4));
  EXPECT_EQ(progress.seen.back().value, static_cast<int>(expected.size()) - 1);
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->ProgressBar->maximum(), static_cast<int>(expected.size()) - 1);
  EXPECT_TRUE(progress.NeverPastMaximum());
  // Only the level reply after the last answer closed it; the next sends no
  // second keep-alive.
  const std::size_t keepAlives = c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).size();
  const std::size_t levels = c.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size();
  ASSERT_TRUE(Await([&] { return c.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= levels + 2; }, 3000));
  EXPECT_EQ(c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).size(), keepAlives);

  // Offline: the window takes the file, nothing is sent, no progress shows.
  Child<LBmpButton>(w, "rzbMenuLink")->click();
  ASSERT_TRUE(Await([&] { return w.Session().OpenWorker() == nullptr && w.Session().State() == SessionState::Offline; }, 3000));
  c.sim.device.ClearLog();
  other.SetCurrentPresetName(MakePresetName("Offline file"));
  other.SetPolarity(m().nIn, 1);
  ASSERT_TRUE(WriteAll(c.File("offline.prs"), BuildPresetFileBytes(other)));
  c.files->answers = {c.File("offline.prs")};
  Child<QAction>(w, "Open")->trigger();
  ASSERT_TRUE(Await([&] { return Child<QLabel>(w, "lbPstName")->text() == QLatin1String("Offline file  "); }, 3000));
  EXPECT_FALSE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  EXPECT_NE(w.Session().RunningChain(), Chain::PresetFile);
  EXPECT_TRUE(w.Channel(m().nIn).gain.rzbPhase->isDown());
  EXPECT_EQ(Slice(w.Unit().Image(), 2, S() - 10), Slice(BuildPresetFileBytes(other), 16, S() + 4));
  // And saved offline, it is the same file again.
  c.files->answers = {c.File("again.PRS")};
  Child<QAction>(w, "Save")->trigger();
  ASSERT_TRUE(Await([&] { return QFile::exists(c.File("again.prs")); }, 3000));
  EXPECT_EQ(ReadAll(c.File("again.prs")), BuildPresetFileBytes(other));
  EXPECT_EQ(c.sim.device.ReceivedCount(), 0u);
}

// --- upload

TEST_P(Transfers, UploadBacksUpEveryStoredPresetAndTheHeaderIntoAUnitFile) {
  TfmMain& w = *c.w;
  std::array<uint8_t, 18> header{};
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<uint8_t>(0x51 + 3 * i);
  c.sim.device.SetHeader(header);
  ProgressLog progress(Child<TfmProcess>(w, "fmProcess")->ProgressBar);
  c.files->answers = {c.File("backup")};
  Child<QAction>(w, "Upload")->trigger();
  EXPECT_TRUE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->StatusText(), QStringLiteral("Upload preset now , please wait..."));
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->ProgressBar->maximum(), 3);
  ASSERT_TRUE(Await([&] { return QFile::exists(c.File("backup.unt")); }));
  EXPECT_TRUE(c.Idle());
  EXPECT_EQ(c.Chain(), UploadFrames(m(), {1, 3, 30}));
  EXPECT_EQ(progress.FromLastStart(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(progress.NeverPastMaximum());
  EXPECT_EQ(w.Session().UploadingPreset(), ProcessorSession::kNoUploadPreset);
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 1000);
  EXPECT_TRUE(w.Session().LevelPollRunning());
  ASSERT_EQ(c.files->Count("sdSaveUnit"), 1);
  EXPECT_EQ(c.files->requests.back().filter, QStringLiteral("*.unt (*.unt)"));

  // The file's presets and header are the processor's.
  const Bytes file = ReadAll(c.File("backup.unt"));
  ASSERT_EQ(static_cast<int>(file.size()), m().unitFileSize());
  EXPECT_EQ(Text(file, 0, 16), m().magic());
  EXPECT_EQ(Slice(file, 16, 34), Bytes(header.begin(), header.end()));
  const int moved = std::min(S() - 1, 50 * Bs());  // image bytes the blocks carry, of the S - 1 written
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE(k);
    const std::size_t at = 34 + static_cast<std::size_t>(k) * (S() + 2);
    if (c.sim.device.PresetStored(k + 1)) {
      const Bytes stored = c.sim.device.StoredPreset(k + 1);
      EXPECT_EQ(file[at], k + 1);
      EXPECT_EQ(file[at + 1], 0xFF);
      EXPECT_EQ(Slice(file, at + 1, at + 1 + moved), Slice(stored, 0, moved));
      for (int i = moved; i < S() - 1; ++i) EXPECT_EQ(file[at + 1 + i], 0) << "image byte " << i << " is not read";
    } else {
      EXPECT_TRUE(std::all_of(file.begin() + at, file.begin() + at + S(), [](uint8_t b) { return b == 0x64; }));
    }
    EXPECT_EQ(Slice(file, at + S(), at + S() + 2), (Bytes{0x0D, 0x0A}));
  }
}

// --- download

// A unit file written by hand: presets 2, 5 and 30 present, each record unlike
// the others, the rest absent.
Bytes HandWrittenUnitFile(const models::ModelParams& m, const std::array<uint8_t, 18>& header) {
  const int S = m.imageSize();
  const std::string magic = m.magic();
  Bytes f(magic.begin(), magic.end());
  f.insert(f.end(), header.begin(), header.end());
  for (int k = 0; k < 30; ++k) {
    Bytes record(static_cast<std::size_t>(S), 0x64);
    if (k == 1 || k == 4 || k == 29) {
      // Multiplying by 7 and 13 makes neighbouring bytes and equal positions in different records
      // differ: byte 10 of record 4 is 70 + 52 = 122. The number, the 0xFF and the name then
      // overwrite their own places.
      for (int i = 0; i < S; ++i) record[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 7 + k * 13);
      record[0] = static_cast<uint8_t>(k + 1);
      record[1] = 0xFF;
      const std::string name = "Clone " + std::to_string(k + 1);
      // The name is image bytes 2 to 15, and the leading preset number shifts it by one to record
      // bytes 3 to 16. Spaces go in first so that a short name is padded.
      std::fill(record.begin() + 3, record.begin() + 17, ' ');
      std::copy(name.begin(), name.end(), record.begin() + 3);
    }
    f.insert(f.end(), record.begin(), record.end());
    f.push_back(0x0D);
    f.push_back(0x0A);
  }
  return f;
}

// Block b of record k as the processor must get it: the record after its
// preset number, its CR LF, and zeros past the record (or past the file's end).
Bytes DownloadBlock(const Bytes& file, const models::ModelParams& m, int k, int b) {
  const std::size_t S = m.imageSize();
  const std::size_t start = 34 + k * (S + 2);
  Bytes out;
  // Starting at 1 skips the preset number: block 0 is record bytes 1 to 50, block 1 is 51 to 100.
  // With S = 298, block 5 covers 251 to 300, where 298 and 299 are CR LF and 300 is past the
  // record and becomes zero.
  for (std::size_t i = 1 + 50 * static_cast<std::size_t>(b); i <= 50 * static_cast<std::size_t>(b + 1); ++i)
    out.push_back(i < S + 2 && start + i < file.size() ? file[start + i] : 0);
  return out;
}

TEST_P(Transfers, DownloadClonesAUnitFileIntoTheProcessorAndRestartsIt) {
  TfmMain& w = *c.w;
  std::array<uint8_t, 18> header{};
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<uint8_t>(0x20 + i);
  Bytes file = HandWrittenUnitFile(m(), header);
  // The edges the file check must let through: extra bytes past the 30th
  // record are ignored; the smallest file cuts its last (absent) record short.
  if (m().id == models::ModelId::HT5522) file.insert(file.end(), 100, 0x77);
  if (m().id == models::ModelId::HT5511) {
    Bytes smallest(file.begin(), file.begin() + 34 + 30 * S());
    // Record 29 must be absent for that: preset 30 moves to the other records' numbers.
    const std::size_t last = 34 + 29 * (S() + 2);
    std::fill(smallest.begin() + last, smallest.end(), 0x64);
    file = smallest;
  }
  ASSERT_TRUE(WriteAll(c.File("clone.unt"), file));
  const bool lastPresent = m().id != models::ModelId::HT5511;
  const std::array<uint8_t, 18> oldHeader = c.sim.device.Header();

  sim::Faults slow;
  slow.replyDelayMs = 2;
  c.sim.device.SetFaults(slow);
  // Smaller than the content, so the area scrolls.
  w.resize(700, 500);
  auto* area = Child<QScrollArea>(w, "scroller");
  ASSERT_TRUE(Await([&] { return area->verticalScrollBar()->maximum() > 0; }, 3000));
  const auto enabledBefore = EnabledStates(w);
  ProgressLog progress(Child<TfmProcess>(w, "fmProcess")->ProgressBar);
  c.files->answers = {c.File("clone.unt")};
  Child<QAction>(w, "Download")->trigger();
  ASSERT_TRUE(Await([&] { return Child<TfmProcess>(w, "fmProcess")->isVisible(); }, 3000));
  EXPECT_EQ(c.files->requests.back().name, QStringLiteral("odOpenUnit"));
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->StatusText(), QStringLiteral("Download preset now , please wait..."));
  EXPECT_FALSE(Child<TfmProcess>(w, "fmProcess")->isModal()) << "no modal loop; the window's controls are off instead";
  // Nothing of the window can be used: no control on show is enabled, the
  // area takes no focus and its wheel scrolls nothing, the menu bar is off ...
  EXPECT_EQ(UsableInScrollArea(w).join(QLatin1String(", ")).toStdString(), "");
  EXPECT_FALSE(w.menuBar()->isEnabled());
  const int scrolledTo = area->verticalScrollBar()->value();
  EXPECT_FALSE(TurnWheel(area));
  EXPECT_EQ(area->verticalScrollBar()->value(), scrolledTo);
  {
    // ... and it looks as with the whole area off.
    const QImage locked = w.grab().toImage();
    area->setEnabled(false);
    const QImage allOff = w.grab().toImage();
    area->setEnabled(true);
    EXPECT_TRUE(locked == allOff);
  }
  EXPECT_EQ(UsableInScrollArea(w).join(QLatin1String(", ")).toStdString(), "");
  EXPECT_EQ(Child<TfmProcess>(w, "fmProcess")->ProgressBar->maximum(), lastPresent ? 3 : 2);
  EXPECT_FALSE(w.Session().LevelPollRunning());

  ASSERT_TRUE(Await([&] { return c.sim.device.Restarts() == 1; }));
  EXPECT_FALSE(Child<TfmProcess>(w, "fmProcess")->isVisible());
  // Everything is as usable as before, and the wheel scrolls the area again.
  EXPECT_TRUE(EnabledStates(w) == enabledBefore);
  ExpectReachableEnabled(w);
  EXPECT_TRUE(TurnWheel(area));
  // The wire: the reset, the header from byte 1 on, every block of every present record, the restart.
  std::vector<BSTM> expected{Frame(cmd::CM_MCS_FACTORY_RESET), BuildFrame(CM_MCS_WRITE_EEPROM(1, 1, 17, header.data() + 1))};
  std::vector<int> present{1, 4};
  if (lastPresent) present.push_back(29);
  for (int k : present)
    for (int b = 0; b < Bs(); ++b) {
      const Bytes data = DownloadBlock(file, m(), k, b);
      expected.push_back(BuildFrame(CM_MCS_DOWNLOAD(1, static_cast<unsigned>(k), static_cast<unsigned>(b), 50, data.data())));
    }
  expected.push_back(BuildFrame(CM_MCS_MCU_RESET(1)));
  EXPECT_EQ(c.Chain(), expected);
  std::vector<int> bar{0, 1, 2};
  if (lastPresent) bar.push_back(3);
  EXPECT_EQ(progress.FromLastStart(), bar);
  EXPECT_TRUE(progress.NeverPastMaximum());

  // The processor holds the file's presets, and only those.
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE(k);
    const bool wanted = std::find(present.begin(), present.end(), k) != present.end();
    EXPECT_EQ(c.sim.device.PresetStored(k + 1), wanted);
    if (!wanted) continue;
    const Bytes stored = c.sim.device.StoredPreset(k + 1);
    const std::size_t start = 34 + static_cast<std::size_t>(k) * (S() + 2);
    const int moved = std::min(S(), 50 * Bs());
    for (int i = 0; i < moved; ++i) {
      // Image byte i is record byte i + 1; on the smaller models the last one
      // takes the record's CR.
      const std::size_t r = static_cast<std::size_t>(i) + 1;
      EXPECT_EQ(stored[static_cast<std::size_t>(i)], r < static_cast<std::size_t>(S() + 2) ? file[start + r] : 0) << i;
    }
  }
  const std::array<uint8_t, 18> newHeader = c.sim.device.Header();
  EXPECT_EQ(newHeader[0], oldHeader[0]) << "header byte 0 is not written back";
  EXPECT_TRUE(std::equal(newHeader.begin() + 1, newHeader.end(), header.begin() + 1));

  // 300 ms later the window lets the link go; the level poll stays off.
  ASSERT_TRUE(Await([&] { return w.Session().OpenWorker() == nullptr; }, 3000));
  EXPECT_EQ(w.Session().State(), SessionState::Offline);
  EXPECT_EQ(Child<QLabel>(w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
  EXPECT_EQ(w.Session().RunningChain(), Chain::None);
  EXPECT_EQ(w.Session().DownloadingRecord(), 0);
  EXPECT_FALSE(w.Session().LevelPollRunning());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(w.menuBar()->isEnabled());
}

// --- factory default

TEST_P(Transfers, FactoryDefaultAsksThenResetsAndReadsTheWholeUnitAgain) {
  TfmMain& w = *c.w;
  EXPECT_FALSE(Child<QAction>(w, "FactoryDefault")->isVisible()) << "the item stays hidden";
  Child<QAction>(w, "FactoryDefault")->trigger();
  ASSERT_TRUE(Child<TfmFactory>(w, "fmFactory")->isVisible());
  Child<TfmFactory>(w, "fmFactory")->bnCancel->click();
  EXPECT_EQ(c.sim.device.ReceivedWithCode(cmd::CM_MCS_FACTORY_RESET).size(), 0u);

  Child<QAction>(w, "FactoryDefault")->trigger();
  Child<TfmFactory>(w, "fmFactory")->btnOK->click();
  EXPECT_FALSE(w.Session().LevelPollRunning());
  ASSERT_TRUE(Await([&] { return !c.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_PRESET_LIST).empty(); }, 5000));
  ASSERT_TRUE(Await([&] { return c.Idle() && !c.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }));
  std::vector<BSTM> expected{Frame(cmd::CM_MCS_FACTORY_RESET)};
  for (const BSTM& f : ReadFrames(m())) expected.push_back(f);
  EXPECT_EQ(c.Chain(), expected);
  for (int k = 0; k < 30; ++k) {
    EXPECT_FALSE(c.sim.device.PresetStored(k + 1));
    EXPECT_FALSE(w.Unit().IsPresetUsed(k));
  }
  EXPECT_EQ(w.Unit().Image(), c.sim.device.Image());
  EXPECT_EQ(Slice(w.Unit().Image(), 2, S()), Slice(w.Unit().DefaultImage(), 2, S()));
  EXPECT_EQ(Child<QLabel>(w, "lbPstNum")->text(), QStringLiteral("F00"));
  EXPECT_EQ(NameBytes(Child<TfmRecallPreset>(w, "fmRecallPreset")->RowName(3)), "Default Preset");
  EXPECT_EQ(w.Session().OpenWorker()->Engine().ReplyTimeout(), 1000);
  EXPECT_TRUE(w.Session().LevelPollRunning());
}

}  // namespace
