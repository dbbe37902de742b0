// The session's transfer chains against the simulated processor, without a
// window: what each puts on the wire, what it signals and where it leaves the
// session; a dead link in the middle of one; and replies that belong to no
// chain, or to a request older than it.

#include <gtest/gtest.h>

#include <functional>

#include "ReplyFrame.h"
#include "SessionRig.h"
#include "comm/files/UnitFiles.h"

namespace e2e {
namespace {

using S = SessionState;

// Another program, as a preset file carries it (the file from offset 16 on).
std::vector<uint8_t> PresetFileProgram(const models::ModelParams& m) {
  RecordingHost quiet;
  quiet.updating = true;
  LUnitControl other(m, quiet);
  for (int ch = 0; ch < m.channels(); ++ch) other.SetGain(ch, static_cast<unsigned>(50 + ch));
  other.SetCurrentPresetName(MakePresetName("From a file"));
  return ParsePresetFile(BuildPresetFileBytes(other), m).data;
}

// The frames the program of a preset file goes out as, in their order.
std::vector<BSTM> PresetFileFrames(const models::ModelParams& m, const std::vector<uint8_t>& program) {
  RecordingHost sender;
  LUnitControl replay(m, sender);
  replay.ApplyPresetData(program);
  std::vector<BSTM> out;
  for (const SentFrame& s : sender.sent) out.push_back(s.frame);
  return out;
}

struct ChainCase {
  const char* name;
  Chain chain;
  std::function<ProcessorSession::ChainStart(ProcessorSession&)> start;
  std::function<std::vector<BSTM>(const models::ModelParams&)> frames;
  const char* progressKey;
  bool barEndsFull;   // an upload's bar counts the presets after the first
  bool readsTheUnit;  // the chain ends in a whole-unit read
  bool pollStops;     // the level poll keeps going while a preset file is sent
};

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, SendTheirFramesSignalTheirCourseAndEndReady) {
  const ChainCase& c = GetParam();
  SessionRig r(LinkKind::Net, models::Ht5522());
  PrepareStoredPresets(r.sim.device);
  ASSERT_TRUE(r.Connect());
  r.log.lines.clear();
  r.log.progress.clear();
  ASSERT_EQ(c.start(r.session), ProcessorSession::ChainStart::Started);
  EXPECT_EQ(r.session.RunningChain(), c.chain);
  EXPECT_EQ(r.session.State(), S::Transfer);
  EXPECT_EQ(r.session.LevelPollRunning(), !c.pollStops);
  // Nothing else starts meanwhile.
  EXPECT_EQ(r.session.RecallPreset(1), ProcessorSession::ChainStart::Busy);
  const std::string ended = std::string("chainEnded ") + ChainName(c.chain);
  ASSERT_TRUE(Await([&] { return r.log.Has(ended) && r.session.State() == S::Ready; }));
  ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));
  EXPECT_EQ(r.Chain(), c.frames(r.model));
  ASSERT_FALSE(r.log.lines.empty());
  EXPECT_EQ(r.log.lines.front(), std::string("chainStarted ") + ChainName(c.chain));
  EXPECT_EQ(r.log.Has("unitRead"), c.readsTheUnit);
  ASSERT_FALSE(r.log.progress.empty());
  const SignalLog::Progress& p = r.log.progress.back();
  EXPECT_EQ(p.key, c.progressKey);
  ASSERT_FALSE(p.values.empty());
  EXPECT_TRUE(std::is_sorted(p.values.begin(), p.values.end()));
  EXPECT_LE(p.values.back(), p.maximum);
  if (c.barEndsFull) {
    EXPECT_EQ(p.values.back(), p.maximum);
  }
  r.ExpectNothingPending();
  EXPECT_TRUE(r.session.LevelPollRunning()) << "the poll goes on afterwards";
  // The program as the processor has it (the bytes before it are no part of a read).
  const std::vector<uint8_t> shown = r.session.Unit().Image(), held = r.sim.device.Image();
  EXPECT_EQ(std::vector<uint8_t>(shown.begin() + 2, shown.end()), std::vector<uint8_t>(held.begin() + 2, held.end()));
}

const PresetName kStage = MakePresetName("Stage         ");

INSTANTIATE_TEST_SUITE_P(
    Every, Chains,
    ::testing::Values(
        ChainCase{"Store", Chain::Store, [](ProcessorSession& s) { return s.StorePreset(4, kStage); },
                  [](const models::ModelParams&) { return StoreFrames(5, kStage); }, "SID_STORE_PRESET", true, false, true},
        ChainCase{"Recall", Chain::Recall, [](ProcessorSession& s) { return s.RecallPreset(30); },
                  [](const models::ModelParams& m) { return RecallFrames(m, 30); }, "SID_LOAD_PRESET", true, true, true},
        ChainCase{"Upload", Chain::Upload, [](ProcessorSession& s) { return s.UploadUnit(); },
                  [](const models::ModelParams& m) { return UploadFrames(m, {1, 3, 30}); }, "SID_UPLOAD_PRESET",
                  false, false, true},
        ChainCase{"FactoryDefault", Chain::FactoryDefault, [](ProcessorSession& s) { return s.FactoryDefault(); },
                  [](const models::ModelParams& m) {
                    std::vector<BSTM> f{Frame(cmd::CM_MCS_FACTORY_RESET)};
                    for (const BSTM& b : ReadFrames(m)) f.push_back(b);
                    return f;
                  },
                  "SID_UPLOAD_PARAMETER", true, true, true},
        ChainCase{"PresetFile", Chain::PresetFile,
                  [](ProcessorSession& s) {
                    s.ApplyPresetFile(PresetFileProgram(s.Model()));
                    return ProcessorSession::ChainStart::Started;
                  },
                  [](const models::ModelParams& m) {
                    std::vector<BSTM> f = PresetFileFrames(m, PresetFileProgram(m));
                    f.push_back(Frame(cmd::CM_MCS_KEEP_ALIVE));
                    return f;
                  },
                  "SID_SEND_PRESET_FILE", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Download, AnUploadedUnitGoesIntoAnotherProcessorWhichRestarts) {
  // The unit file of one processor, as an upload hands it on.
  SessionRig source(LinkKind::Net, models::Ht5533());
  PrepareStoredPresets(source.sim.device);
  ASSERT_TRUE(source.Connect());
  ASSERT_EQ(source.session.UploadUnit(), ProcessorSession::ChainStart::Started);
  ASSERT_TRUE(Await([&] { return !source.log.uploaded.empty(); }));
  const std::vector<uint8_t> file = source.log.uploaded;
  EXPECT_EQ(ParseUnitFile(file, source.model).error, FileReadError::None);

  SessionRig r(LinkKind::Net, models::Ht5533());
  ASSERT_TRUE(r.Connect());
  // A file of no model is refused before anything is sent.
  std::vector<uint8_t> foreign = file;
  foreign[0] ^= 0xFF;
  EXPECT_EQ(r.session.DownloadUnit(foreign), ProcessorSession::ChainStart::Refused);
  EXPECT_EQ(r.session.State(), S::Ready);
  ASSERT_EQ(r.session.DownloadUnit(file), ProcessorSession::ChainStart::Started);
  ASSERT_TRUE(Await([&] { return r.log.Has("hungUp"); }));
  EXPECT_EQ(r.sim.device.Restarts(), 1);
  // The file's presets and only those, each under its name (the byte layout of
  // a written preset is the end-to-end tests' matter).
  for (int n = 1; n <= 30; ++n) {
    const bool wanted = n == 1 || n == 3 || n == 30;
    EXPECT_EQ(r.sim.device.PresetStored(n), wanted) << n;
    if (!wanted) continue;
    const std::vector<uint8_t> got = r.sim.device.StoredPreset(n), sent = source.sim.device.StoredPreset(n);
    EXPECT_EQ(std::vector<uint8_t>(got.begin() + 2, got.begin() + 16), std::vector<uint8_t>(sent.begin() + 2, sent.begin() + 16));
  }
  EXPECT_EQ(r.sim.device.Header(), source.sim.device.Header());
  const std::vector<BSTM> chain = r.Chain();
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain.front(), Frame(cmd::CM_MCS_FACTORY_RESET));
  EXPECT_EQ(chain.back(), BuildFrame(CM_MCS_MCU_RESET(1)));
  EXPECT_EQ(std::count_if(chain.begin(), chain.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_DOWNLOAD; }),
            3 * (r.model.lastPresetBlock + 1));
  EXPECT_TRUE(r.log.Has("chainEnded Download"));
  EXPECT_TRUE(r.log.Has("wentOffline"));
  EXPECT_EQ(r.session.OpenWorker(), nullptr);
  r.ExpectNothingPending();
}

// --- a dead link in the middle of a chain

TEST(DeadLink, MidChainTheLinkIsLostAndTheNextConnectSendsNothingOfIt) {
  SessionRig r(LinkKind::Serial, models::Ht5522());
  PrepareStoredPresets(r.sim.device);
  ASSERT_TRUE(r.Connect());
  ASSERT_EQ(r.session.UploadUnit(), ProcessorSession::ChainStart::Started);
  ASSERT_TRUE(Await([&] { return r.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_PRESET_BLOCK).size() >= 3; }));
  r.sim.pty->HangUp();
  ASSERT_TRUE(Await([&] { return r.log.Has("linkLost"); }));
  EXPECT_TRUE(r.log.Has("wentOffline"));
  EXPECT_EQ(r.session.OpenWorker(), nullptr);
  EXPECT_FALSE(r.session.IsLinked());
  r.ExpectNothingPending();
  EXPECT_TRUE(r.log.uploaded.empty()) << "no file of a broken upload";

  // A new link to the same processor reads the unit, and nothing more.
  SessionRig again(LinkKind::Serial, models::Ht5522());
  PrepareStoredPresets(again.sim.device);
  again.Open();
  ASSERT_TRUE(Await([&] { return again.session.State() == S::Ready; }));
  ASSERT_TRUE(Await([&] { return again.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= 2; }, 5000));
  const std::vector<BSTM> got = WithoutResends(again.sim.device.Received());
  const std::vector<BSTM> read = ConnectAndReadFrames(again.model);
  ASSERT_GE(got.size(), read.size());
  for (std::size_t i = read.size(); i < got.size(); ++i)
    EXPECT_TRUE(got[i][5] == cmd::CM_MCS_GET_LEVELS || got[i][5] == cmd::CM_MCS_KEEP_ALIVE) << int(got[i][5]);
}

// --- replies outside their chain (moved here from the window's tests)

TEST(StrayReplies, MemoryHeaderBlocksAndDownloadAnswersOutsideTheirChainDoNothing) {
  SessionRig r(LinkKind::Net, models::Ht5522());
  PrepareStoredPresets(r.sim.device);
  ASSERT_TRUE(r.Connect());
  const auto header = r.session.Unit().GetEepromHeader();
  const std::vector<uint8_t> block(51, 0x33);
  r.session.OnDeviceReply(ReplyFrame(1, reply::kEepromHeader, std::vector<uint8_t>(18, 0x44)));
  r.session.OnDeviceReply(ReplyFrame(1, reply::kPresetBlock, block));
  r.session.OnDeviceReply(ReplyFrame(1, reply::kDownloadAck, {0}));
  r.session.OnDeviceReply(ReplyFrame(1, reply::kAck));
  EXPECT_EQ(r.session.Unit().GetEepromHeader(), header);
  ASSERT_TRUE(Await([&] { return r.sim.device.ReceivedWithCode(cmd::CM_MCS_GET_LEVELS).size() >= 2; }, 5000));
  EXPECT_TRUE(r.Chain().empty());
  EXPECT_EQ(r.session.State(), S::Ready);
  r.ExpectNothingPending();
}

TEST(ChainStart, AnAcknowledgementOwedToAnEarlierRequestIsNotTheChains) {
  // A keep-alive on its way when a store starts: its acknowledgement comes
  // first and must not move the store on, or the store would end one
  // acknowledgement before the processor has stored.
  SessionRig r(LinkKind::Net, models::Ht5522());
  PrepareStoredPresets(r.sim.device);
  ASSERT_TRUE(r.Connect());
  sim::Faults slow;
  slow.replyDelayMs = 150;
  r.sim.device.SetFaults(slow);
  r.session.SendCommand(CM_MCS_CMD(1, cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  ASSERT_EQ(r.session.StorePreset(4, kStage), ProcessorSession::ChainStart::Started);
  ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_STORE_PRESET).empty(); }, 5000));
  EXPECT_EQ(r.session.RunningChain(), Chain::Store) << "the store command's own answer is still to come";
  EXPECT_TRUE(r.session.OpenWorker()->Engine().KeepAliveHold()) << "no idle keep-alive between the chain's steps";
  ASSERT_TRUE(Await([&] { return r.session.State() == S::Ready; }, 5000));
  EXPECT_TRUE(r.sim.device.PresetStored(5));
  EXPECT_FALSE(r.session.OpenWorker()->Engine().KeepAliveHold()) << "an idle link is kept alive again";
}

TEST(PresetFile, AShortLevelReplyStillEndsItsSend) {
  // Every frame of the file answered, the level reply that closes the send
  // may be short: it still answers, and the chain ends with its keep-alive.
  for (std::size_t n : {36u, 37u}) {
    SCOPED_TRACE(n);
    SessionRig r(LinkKind::Net, models::Ht5522());
    ASSERT_TRUE(r.Connect());
    r.session.PauseLevelPoll();
    r.session.ApplyPresetFile(PresetFileProgram(r.model));
    const std::size_t frames = static_cast<std::size_t>(r.session.PresetFileFrames());
    ASSERT_TRUE(Await([&] { return r.sim.device.Received().size() >= frames && r.session.LinkIdle(); }, 5000));
    ASSERT_EQ(r.session.RunningChain(), Chain::PresetFile) << "no level reply has come yet";
    r.sim.device.ClearLog();
    r.session.OnDeviceReply(ReplyFrame(1, reply::kLevels, std::vector<uint8_t>(n, 0)));
    EXPECT_EQ(r.session.RunningChain(), Chain::None);
    EXPECT_TRUE(r.log.Has("chainEnded PresetFile"));
    ASSERT_TRUE(Await([&] { return !r.sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));
    EXPECT_EQ(r.Chain(), std::vector<BSTM>{Frame(cmd::CM_MCS_KEEP_ALIVE)});
  }
}

}  // namespace
}  // namespace e2e
