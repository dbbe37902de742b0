// Each worker against the simulated processor: the connect dialogue and the
// whole-unit read, stop-and-wait, replace and append, resends and the dead
// link, the keep-alive, hang-ups, split and faulty replies, and closing a
// worker from inside its own hand-over.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Hex.h"
#include "LinkRig.h"
#include "RecordingHost.h"
#include "comm/model/LUnitControl.h"
#include "comm/link/UsbWatch.h"
#include "comm/protocol/Commands.h"

using namespace e2e;
using devlink::LinkErrorCode;

namespace {

// Every request in these tests carries this device ID, and ReadChain drops replies that carry
// another one.
const uint8_t kId = 1;

// Byte 5 of a frame is its command code, so two request logs can be compared by kind and order
// without their payloads. Each frame must hold at least six bytes, as nothing checks the length
// here.
std::vector<uint8_t> Codes(const std::vector<sim::Bytes>& frames) {
  std::vector<uint8_t> out;
  for (const auto& f : frames) out.push_back(f[5]);
  return out;
}

// The request chain of a connect and whole-unit read, driven by the replies
// as the window's dispatcher drives it.
class ReadChain {
 public:
  // The chain keeps a reference to the rig and sends through its worker, so the rig has to outlive
  // it. The unit is built for the rig's model because the number of program blocks to fetch
  // depends on that.
  explicit ReadChain(LinkRig& rig) : rig_(rig), unit(rig.model_, host) {}

  // Only the first request is sent from here. Each later one is sent by OnFrame when the reply
  // before it arrives, so the caller must route the rig's frames to OnFrame.
  void Start() {
    rig_.HandshakeSettings();
    // The USB handshake's 100 ms leaves no room on a loaded test machine, and
    // a resend would spoil the exact request log below.
    if (rig_.worker().Engine().ReplyTimeout() < 1000) rig_.worker().SetReplyTimeout(1000);
    send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  }

  // Each accepted reply sends at most one further request, so at most one request of the chain is
  // outstanding. A reply with a foreign ID or too short a payload is dropped without a successor:
  // the chain then stands still, done stays false and the test's wait runs out. The length check
  // comes before the cases that index p[0] and p[5].
  void OnFrame(const BSTM& f) {
    const LCmd r(f);
    const auto& p = r.GetCmdPayload();
    if (r.GetCmdDeviceId() != kId || p.size() < reply::MinPayload(r.GetCmdCode())) return;
    switch (r.GetCmdCode()) {
      // The link is up, so the handshake settings end here: keep-alives are allowed again, one
      // resend is permitted and a reply may take five seconds.
      case reply::kLinkUp:
        send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_VERSION), cmd::kAppend);
        rig_.worker().SetKeepAliveHold(false);
        rig_.worker().SetResendLimit(1);
        rig_.worker().SetReplyTimeout(5000);
        break;
      case reply::kVersion:
        version.assign(p.begin(), p.end());
        send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_LOCK_STATE), cmd::kAppend);
        break;
      case reply::kLockState:
        locked = p[5] != 0;
        send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PRESET_LIST), cmd::kReplaceable);
        break;
      case reply::kPresetList:
        unit.SetPresetUsedFlags(p);
        send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PRESET_NO), cmd::kAppend);
        break;
      case reply::kPresetNo:
        currentPreset = p[0];
        send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PRESET_NAME, 0), cmd::kAppend);
        break;
      case reply::kPresetName:
        unit.ListPresetName(p);
        // The reply names the preset it belongs to, and that index drives the loop. Reply 28 asks
        // for 29; reply 29 gives 30, which is not below 30, so the chain moves on to program block
        // 0. That makes 30 name requests.
        if (p[0] + 1 < 30)
          send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PRESET_NAME, p[0] + 1), cmd::kAppend);
        else
          send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
        break;
      case reply::kProgramBlock:
        unit.ReceiveProgramBlock(p);
        // Blocks run from 0 up to and including lastProgramBlock(). The reply to the last one
        // triggers a keep-alive instead, whose acknowledgement marks the end of the read.
        if (p[0] < rig_.model_.lastProgramBlock())
          send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PROGRAM_BLOCK, p[0] + 1), cmd::kAppend);
        else
          send(CM_MCS_CMD(kId, cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
        break;
      // Any acknowledgement with the right ID ends the chain, whatever request it answers. Replies
      // to earlier requests must therefore be in before OnFrame is connected.
      case reply::kAck:
        done = true;
        break;
      default:
        break;
    }
  }

  LinkRig& rig_;
  // Codes in the order they were queued, one entry per request. A resend by the worker is not
  // recorded here, so comparing this with the processor's log exposes one.
  std::vector<uint8_t> sent;
  std::string version;
  bool locked = false;
  int currentPreset = -1;
  bool done = false;
  // Must stay declared before unit: members are constructed in declaration order, and unit's
  // constructor is handed this host.
  RecordingHost host;
  LUnitControl unit;

 private:
  void send(const LCmd& c, int append) {
    sent.push_back(c.GetCmdCode());
    rig_.Send(c, append);
  }
};

// Runs each of its tests once per kind of link, with a new rig and an HT5522 processor each time,
// so no queue, fault setting or edit carries over between tests.
class LinkE2E : public ::testing::TestWithParam<LinkKind> {
 protected:
  void SetUp() override { rig = std::make_unique<LinkRig>(GetParam(), models::Ht5522()); }
  std::unique_ptr<LinkRig> rig;
};

TEST_P(LinkE2E, ConnectAndReadTheWholeUnitShowsEarlierEdits) {
  ASSERT_TRUE(rig->Open());
  // Edits made on the processor earlier, through this worker.
  rig->worker().SetReplyTimeout(5000);
  // The three edits have different targets or are appended, so none replaces another in the queue.
  // Waiting for three replies also ensures that none of them reaches the chain set up below.
  rig->Send(CM_MCS_GAIN(kId, 1, 123), cmd::kReplaceable);
  EqBandRecord band;
  band.gain = 150;
  band.freq = 200;
  rig->Send(CM_MCS_PEQ(kId, 4, 2, band, 1), cmd::kReplaceable);
  rig->Send(CM_MCS_CHANNEL_NAME(kId, 0, ChannelName{'K', 'i', 'c', 'k'}), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 3; }));

  ReadChain chain(*rig);
  rig->onFrame = [&](const BSTM& f) { chain.OnFrame(f); };
  chain.Start();
  ASSERT_TRUE(rig->WaitFor([&] { return chain.done; }, 20000));

  EXPECT_EQ(chain.version.substr(0, 11), "HT5522 V010");
  EXPECT_FALSE(chain.locked);
  EXPECT_EQ(chain.currentPreset, 0);
  EXPECT_EQ(chain.unit.GetGain(1), 123);
  EXPECT_EQ(chain.unit.GetBand(4, 2), band);
  EXPECT_TRUE(chain.unit.IsBandBypassed(4, 2));
  EXPECT_EQ(chain.unit.GetChannelName(0)[0], 'K');
  // The chain's unit got its content from the replies alone, so equal images show that every block
  // was fetched and stored in its place.
  EXPECT_EQ(chain.unit.Image(), rig->device.Image());
  // Stop-and-wait: the processor saw every request once, in order.
  std::vector<uint8_t> expected{cmd::CM_MCS_GAIN, cmd::CM_MCS_PEQ, cmd::CM_MCS_CHANNEL_NAME};
  expected.insert(expected.end(), chain.sent.begin(), chain.sent.end());
  EXPECT_EQ(Codes(rig->device.Received()), expected);
  // The terms are connect, version, lock state, preset list, preset number, 30 preset names, 16
  // program blocks and the closing keep-alive: 52 requests.
  EXPECT_EQ(chain.sent.size(), 1u + 1 + 1 + 1 + 1 + 30 + 16 + 1);
}

TEST_P(LinkE2E, ReplaceKeepsTheNewestPerTargetAndAppendKeepsAll) {
  ASSERT_TRUE(rig->Open());
  rig->worker().SetReplyTimeout(5000);
  sim::Faults slow;
  slow.replyDelayMs = 150;
  rig->device.SetFaults(slow);
  // With a reply delay of 150 ms this frame occupies the link while the rest are queued behind it.
  // Being already sent, it can't be replaced, so value 0 still shows in the log.
  rig->Send(CM_MCS_GAIN(kId, 0, 0), cmd::kReplaceable);  // in flight
  for (int v = 1; v <= 50; ++v) rig->Send(CM_MCS_GAIN(kId, 0, v), cmd::kReplaceable);
  for (int v = 1; v <= 20; ++v) rig->Send(CM_MCS_GAIN(kId, 1, v), cmd::kReplaceable);
  // The appended link command also separates the edits around it. The later gain for channel 0
  // doesn't overwrite the queued 50 in front of the link but gets an entry behind it, where 78
  // then replaces 77. The 74 sends thus become five frames: 0, 50, 20, the link and 78.
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_LINK, 0, 3), cmd::kAppend);
  rig->Send(CM_MCS_GAIN(kId, 0, 77), cmd::kReplaceable);
  rig->Send(CM_MCS_GAIN(kId, 0, 78), cmd::kReplaceable);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 5; }));
  const std::vector<BSTM> expected{BuildFrame(CM_MCS_GAIN(kId, 0, 0)), BuildFrame(CM_MCS_GAIN(kId, 0, 50)),
                                   BuildFrame(CM_MCS_GAIN(kId, 1, 20)),
                                   BuildFrame(CM_MCS_CMD(kId, cmd::CM_MCS_LINK, 0, 3)),
                                   BuildFrame(CM_MCS_GAIN(kId, 0, 78))};
  EXPECT_EQ(rig->device.Received(), expected);
  // The processor applied them in order: InB got 20, then the link made it
  // follow InA, whose last edit it then took too.
  EXPECT_EQ(rig->device.WithUnit([](const LUnitControl& u) { return u.GetGain(1); }), 78);
  // Mask 3 has bits 0 and 1 set, which stand for InA and InB.
  EXPECT_EQ(rig->device.WithUnit([](const LUnitControl& u) { return u.GetLinkMask(0); }), 3);
}

TEST_P(LinkE2E, KeepAliveGoesOutTwoSecondsAfterTheLastFrame) {
  ASSERT_TRUE(rig->Open());
  rig->worker().SetReplyTimeout(1000);
  QElapsedTimer sinceLastFrame;
  // The clock starts before the frame is sent, so it reads no less than the true idle time and the
  // lower bound below can't fail because of a slow start.
  sinceLastFrame.start();
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 1; }));
  ASSERT_TRUE(rig->WaitFor([&] { return rig->device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).size() == 1; }, 6000));
  // A coarse timer may fire 5% early, and both it and this clock count in
  // whole milliseconds, so one more may go.
  EXPECT_GE(sinceLastFrame.elapsed(), 2000 * 95 / 100 - 1);
  // The test set 1000 ms, so the new value comes from the worker itself: once the keep-alive is
  // out, the reply time is 2000 ms on the serial port and 5000 ms on the other links.
  EXPECT_EQ(rig->worker().Engine().ReplyTimeout(), GetParam() == LinkKind::Serial ? 2000 : 5000);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 2; }));
  EXPECT_EQ(LCmd(rig->frames[1]).GetCmdCode(), reply::kAck);

  // Held: nothing more is sent while idle.
  rig->worker().SetKeepAliveHold(true);
  // Longer than the two-second idle period, so a keep-alive that ignored the hold would have gone
  // out by now.
  QTest::qWait(2300);
  EXPECT_EQ(rig->device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).size(), 1u);
}

TEST_P(LinkE2E, HangUpIsReportedAsTheDeviceGone) {
  ASSERT_TRUE(rig->Open());
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 1; }));
  rig->HangUp();
  ASSERT_TRUE(rig->WaitFor([&] { return !rig->errors.empty(); }));
  EXPECT_EQ(rig->errors[0].code, LinkErrorCode::DeviceGone);
  // The report carries the generation of the worker that made it, which ties it to this worker and
  // not to one opened before or after.
  EXPECT_EQ(rig->errors[0].generation, rig->worker().Generation());
  ASSERT_TRUE(rig->WaitFor([&] { return !rig->worker().IsOpen(); }));
  rig->Send(CM_MCS_GAIN(kId, 0, 1), cmd::kAppend);  // written nowhere, quietly
  // Lets the event loop run, so that a second report caused by the write to the closed worker
  // would arrive before the count is checked.
  QTest::qWait(50);
  EXPECT_EQ(rig->errors.size(), 1u);
}

// The worker is dropped while its own callback is still on the stack, so the worker's code must
// cope with its owner letting go of it in the middle of a hand-over. A frame still queued at that
// moment must not reach the processor.
TEST_P(LinkE2E, CloseFromInsideTheHandOverAndConnectAgain) {
  ASSERT_TRUE(rig->Open());
  bool dropped = false;
  rig->onFrame = [&](const BSTM&) {
    if (dropped) return;
    rig->Send(CM_MCS_GAIN(kId, 0, 9), cmd::kAppend);  // queued, then dropped with the worker
    rig->Drop();
    dropped = true;
  };
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return dropped; }));
  EXPECT_FALSE(rig->hasWorker());
  EXPECT_TRUE(rig->device.ReceivedWithCode(cmd::CM_MCS_GAIN).empty());

  rig->onFrame = nullptr;
  ASSERT_TRUE(rig->Open());
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  // The rig keeps its frames across workers: one reply from the dropped worker and one from the
  // new one make two.
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 2; }));
}

TEST_P(LinkE2E, FaultyRepliesAreHandedOverOrDroppedAsTheyDeserve) {
  ASSERT_TRUE(rig->Open());
  rig->worker().SetReplyTimeout(5000);
  sim::Faults f;
  // The wrong ID and the wrong checksum are set together, and the frame still has to arrive: the
  // worker filters on neither of them.
  f.replyDeviceId = 9;
  f.wrongChecksum = true;
  rig->device.SetFaults(f);
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->frames.size() == 1; }));
  EXPECT_EQ(LCmd(rig->frames[0]).GetCmdDeviceId(), 9) << "the dispatcher decides about foreign IDs";

  // Every second reply lost: the resend recovers each one.
  f = {};
  // With every second reply dropped, two in a row are never lost, so the single resend allowed
  // below is enough for each request.
  f.dropEveryNth = 2;
  rig->device.SetFaults(f);
  rig->worker().SetReplyTimeout(60);
  rig->worker().SetResendLimit(1);
  for (int ch = 0; ch < 6; ++ch) rig->Send(CM_MCS_GAIN(kId, ch, ch), cmd::kAppend);
  // Seven frames are the earlier connect reply and one for each of the six gains. Counting
  // received gains would not do alone, since resends count there too; the in-flight check makes
  // sure the last exchange is over.
  ASSERT_TRUE(rig->WaitFor([&] { return rig->device.ReceivedWithCode(cmd::CM_MCS_GAIN).size() >= 6 &&
                                        rig->frames.size() >= 7 && !rig->worker().Engine().InFlight(); }));
  EXPECT_GT(rig->device.ReceivedCount(), 7u) << "lost replies were made good by resends";
  EXPECT_TRUE(rig->errors.empty());
  EXPECT_EQ(rig->device.WithUnit([](const LUnitControl& u) { return u.GetGain(5); }), 5);

  // A length byte of 0 is never a reply.
  f = {};
  f.zeroLength = true;
  rig->device.SetFaults(f);
  // Without resends, the unanswered request leads straight to the NoReply report.
  rig->worker().SetResendLimit(0);
  rig->Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig->WaitFor([&] { return !rig->errors.empty(); }));
  EXPECT_EQ(rig->errors[0].code, LinkErrorCode::NoReply) << "the zero-length answers released nothing";
  // Byte 4 is the length byte.
  for (const auto& f : rig->frames) EXPECT_NE(f[4], 0) << "never handed over";
}

INSTANTIATE_TEST_SUITE_P(Workers, LinkE2E, ::testing::Values(LinkKind::Net, LinkKind::Serial, LinkKind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// Resends and the dead link at each worker's and model's count.
struct DeadLinkCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
  int resendLimit;
  // One first transmission plus the resends: a limit of 3 gives 4, a limit of 0 gives 1.
  int transmissions;
  // Can be larger than transmissions, as the worker may go on counting time-outs after its last
  // resend. UsbHandshake sends 4 times but reports at the 8th time-out; TcpHt5533 sends 3 times
  // and reports at the 3rd.
  int errorAt;  // time-outs
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const DeadLinkCase& c, std::ostream* os) { *os << c.name; }

class DeadLinkE2E : public ::testing::TestWithParam<DeadLinkCase> {};

TEST_P(DeadLinkE2E, ResendsThenReportsOncePerCycle) {
  const auto& c = GetParam();
  LinkRig rig(c.kind, *c.model);
  ASSERT_TRUE(rig.Open());
  sim::Faults silent;
  silent.silent = true;
  rig.device.SetFaults(silent);
  constexpr int kTimeoutMs = 40;
  rig.worker().SetReplyTimeout(kTimeoutMs);
  rig.worker().SetResendLimit(c.resendLimit);
  const qint64 start = rig.clock.elapsed();
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.errors.size() >= 2; }));
  // Checked after the second report, so it also shows that the second cycle of time-outs sends
  // nothing more.
  EXPECT_EQ(rig.device.ReceivedCount(), static_cast<std::size_t>(c.transmissions));
  EXPECT_EQ(rig.errors[0].code, LinkErrorCode::NoReply);
  EXPECT_EQ(rig.errors[0].deviceId, kId);
  // Time-outs never end early, and the window sees a report no sooner than
  // the worker made it: the k-th report comes after k cycles of time-outs.
  EXPECT_GE(rig.errorTimes[0] - start, c.errorAt * kTimeoutMs * 9 / 10);
  // The factor 9/10 leaves a tenth of tolerance. For UsbHandshake, 8 time-outs of 40 ms give
  // bounds of 288 ms for the first report and 576 ms for the second.
  EXPECT_GE(rig.errorTimes[1] - start, 2 * c.errorAt * kTimeoutMs * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Workers, DeadLinkE2E,
    ::testing::Values(DeadLinkCase{"UsbHandshake", LinkKind::Usb, &models::Ht5522(), 3, 4, 8},
                      DeadLinkCase{"TcpHt5522", LinkKind::Net, &models::Ht5522(), 2, 3, 7},
                      DeadLinkCase{"TcpHt5533", LinkKind::Net, &models::Ht5533(), 2, 3, 3},
                      DeadLinkCase{"SerialHt5511", LinkKind::Serial, &models::Ht5511(), 2, 3, 3},
                      DeadLinkCase{"SerialLimitZero", LinkKind::Serial, &models::Ht5533(), 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TcpE2E, SplitRepliesAreAssembledWithoutResends) {
  LinkRig rig(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(rig.Open());
  // Low delay turns off Nagle's algorithm, which could otherwise hold back a small request while
  // earlier data is unacknowledged.
  EXPECT_EQ(rig.tcp->socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
  rig.worker().SetReplyTimeout(5000);
  sim::Faults f;
  f.splitBytes = 3;
  rig.device.SetFaults(f);
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_VERSION), cmd::kAppend);
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_LEVELS), cmd::kReplaceable);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.frames.size() == 2; }));
  EXPECT_EQ(LCmd(rig.frames[1]).GetCmdPayload().size(), 37u);
  // The 37-byte payload alone takes 13 pieces of three bytes. The bound is lower because TCP may
  // merge neighbouring pieces into one read.
  EXPECT_GT(rig.Traces("NET R ").size(), 10u);
  EXPECT_TRUE(rig.Traces("NET RW ").empty());
  EXPECT_EQ(rig.device.ReceivedCount(), 2u);
}

TEST(TcpE2E, AFrameWrittenWhileTheSocketConnectsGoesOutOnceConnected) {
  // The scan opens the network worker and sends its first request while the
  // socket may still be connecting. A listener whose backlog is full holds our
  // connection attempt back (the kernel drops the SYN and it is retried).
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the kernel picks a free one, which getsockname reads back below.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // This connection completes without being accepted and takes the one place that Linux grants a
  // backlog of 0.
  ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  devlink::QtLinkOwner owner;
  devlink::QtTcpLink tcp;
  tcp.connectToHost("127.0.0.1", ntohs(addr.sin_port));
  devlink::LNetProc w(owner, tcp, models::Ht5522());
  tcp.attach(&w);
  // Opening succeeds although the socket is still connecting.
  ASSERT_TRUE(w.Open());
  w.SetResendLimit(0);  // no resend may cover for a first write that was lost
  w.SetReplyTimeout(10000);
  const BSTM request = BuildFrame(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT));
  w.SendQueued(request, cmd::kAppend);
  // An empty queue means the worker has passed the frame on. As the socket isn't connected yet,
  // the link below has to hold it until it is.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Engine().QueueLength() == 0; }, 1000));
  EXPECT_FALSE(tcp.isConnected()) << "the attempt is still held back";

  // Make room: the held-back attempt gets in at its next SYN.
  const int first = ::accept(listener, nullptr, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tcp.isConnected(); }, 8000));
  const int ours = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(ours, 0);
  std::vector<uint8_t> got;
  // Both ends live in this thread, so the read must not block: the event loop has to run between
  // attempts for the socket to write. A result of -1 just means nothing has come yet.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    uint8_t buf[64];
    const ssize_t n = ::recv(ours, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) got.insert(got.end(), buf, buf + n);
    return got.size() >= request.size();
  }, 3000));
  EXPECT_EQ(got, request);
  w.Close();
  // The worker is declared after the link and so destroyed first. Detaching it keeps the link from
  // holding a pointer to a destroyed worker.
  tcp.attach(nullptr);
  for (int fd : {ours, first, filler, listener}) ::close(fd);
}

// A request the worker writes is on the wire after the one pass of the event
// loop that hands it to the socket, not left in the socket's buffer for a
// write notification of a later pass.
TEST(TcpE2E, AWrittenRequestLeavesTheSocketInTheSamePass) {
  sim::SimDevice device(models::Ht5522());
  sim::SimTcpServer server(device);
  devlink::QtTcpLink tcp;
  tcp.connectToHost("127.0.0.1", server.Port());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tcp.isConnected(); }, 3000));
  const BSTM request = BuildFrame(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT));
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(tcp.Write(request.data(), request.size()), devlink::WriteResult::Ok);
    QCoreApplication::processEvents();  // the hand-over to the socket
    EXPECT_EQ(tcp.socket()->bytesToWrite(), 0) << i;
  }
  EXPECT_TRUE(device.WaitForReceived(3, std::chrono::milliseconds(3000)));
}

// Unlike a frame written while the socket is still connecting, which is kept, one written after a
// disconnect is discarded.
TEST(TcpE2E, WritesWhileDisconnectedAreDropped) {
  LinkRig rig(LinkKind::Net, models::Ht5522());
  ASSERT_TRUE(rig.Open());
  rig.tcp->disconnectFromHost();
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  QTest::qWait(100);
  EXPECT_EQ(rig.device.ReceivedCount(), 0u);
}

TEST(SerialE2E, PortIsFullyRaw) {
  LinkRig rig(LinkKind::Serial, models::Ht5522());
  ASSERT_TRUE(rig.Open());
  rig.worker().SetReplyTimeout(5000);
  // Flow-control, carriage-return and line-feed bytes both ways.
  const ChannelName name{0x11, 0x13, 0x0D, 0x0A, 0x03, 0x7F, 0x04, 0x1A};
  rig.Send(CM_MCS_CHANNEL_NAME(kId, 0, name), cmd::kAppend);
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.frames.size() == 2; }));
  EXPECT_EQ(rig.device.Received()[0], BuildFrame(CM_MCS_CHANNEL_NAME(kId, 0, name)));
  const LCmd block(rig.frames[1]);
  const auto& p = block.GetCmdPayload();
  ASSERT_EQ(p.size(), 51u);
  // The payload is the block number followed by 50 data bytes. The 1 skips the number, and channel
  // 0's name starts 16 bytes into the data of block 0.
  EXPECT_TRUE(std::equal(name.begin(), name.end(), p.begin() + 1 + 16));
  EXPECT_EQ(rig.Traces("COM W ").size(), 2u);
  EXPECT_EQ(rig.Traces("COM R ").size(), 2u);
}

TEST(SerialE2E, OpenSetsTheLineTo115200EightNoneOneRaw) {
  sim::SimDevice device(models::Ht5522(), kId);
  sim::SimPty pty(device);
  devlink::QtLinkOwner owner;
  devlink::LCommProc w(owner, models::Ht5522());
  ASSERT_TRUE(w.Open(pty.SlavePath()));
  // Read back from the pseudo-terminal's other side: the worker holds the
  // port exclusively, and only root may open it a second time.
  termios t{};
  ASSERT_TRUE(pty.LineSettings(t));
  w.Close();
  EXPECT_EQ(::cfgetospeed(&t), B115200);
  EXPECT_EQ(::cfgetispeed(&t), B115200);
  // CSIZE masks a field of several bits, so the whole field is compared with CS8 rather than one
  // bit tested.
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  // Any of these input flags would swallow, change or act on data bytes: the flow-control flags on
  // 0x11 and 0x13, for example, and ICRNL on a carriage return. ICANON, checked below, would hold
  // input back until a line end.
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
}

TEST(SerialE2E, APortInUseDoesNotOpenTwice) {
  sim::SimDevice device(models::Ht5522(), kId);
  sim::SimPty pty(device);
  devlink::QtLinkOwner owner;
  devlink::LCommProc first(owner, models::Ht5522());
  devlink::LCommProc second(owner, models::Ht5522());
  ASSERT_TRUE(first.Open(pty.SlavePath()));
  // Linux's exclusive mode for terminals lets a privileged process through, so that mode alone
  // would not make this hold for root.
  EXPECT_FALSE(second.Open(pty.SlavePath())) << "even for root";
  first.Close();
  EXPECT_TRUE(second.Open(pty.SlavePath())) << "free again once closed";
  second.Close();
}

TEST(SerialE2E, MissingPortDoesNotOpen) {
  devlink::QtLinkOwner owner;
  devlink::LCommProc w(owner, models::Ht5522());
  EXPECT_FALSE(w.Open("/dev/does-not-exist-tty"));
  EXPECT_FALSE(w.OpenError().empty());
  // The path exists and can be opened, but it is no terminal, so opening the file successfully
  // must not be enough.
  EXPECT_FALSE(w.Open("/dev/null")) << "not a serial port";
}

TEST(UsbE2E, ReportsAreFramedAfterReportIdZero) {
  LinkRig rig(LinkKind::Usb, models::Ht5522());
  ASSERT_TRUE(rig.Open());
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  ASSERT_TRUE(rig.WaitFor([&] { return rig.frames.size() == 1; }));
  const auto reports = rig.hid->Reports();
  ASSERT_EQ(reports.size(), 1u);
  // A report has a fixed size however short the frame is: ID 0, then the frame, then the padding.
  EXPECT_EQ(reports[0].size(), devlink::UsbTransport::kReportSize);
  EXPECT_EQ(reports[0][0], 0);
  const BSTM frame = BuildFrame(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT));
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), reports[0].begin() + 1));
  EXPECT_EQ(rig.Traces("USB W 00  ").size(), 1u);
  // The padded input report is cut where the frame ends.
  ASSERT_EQ(rig.Traces("USB R 00  ").size(), 1u);
  EXPECT_EQ(rig.Traces("USB R 00  ")[0], "USB R 00  10 02 01 00 01 10 10 03 11 ");
}

TEST(UsbE2E, AbsentOrForbiddenDeviceIsToldApart) {
  sim::SimDevice device(models::Ht5522());
  sim::FakeHidBackend hid(device);
  devlink::QtLinkOwner owner;
  EXPECT_EQ(devlink::ProbeUsb(hid), devlink::UsbPresence::Present);
  hid.SetNoPermission(true);
  EXPECT_EQ(devlink::ProbeUsb(hid), devlink::UsbPresence::NoAccess);
  {
    devlink::LUsbProc w(owner, hid, models::Ht5522());
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(w.OpenError(), devlink::HidOpenError::NoPermission);
  }
  // The missing permission is still set here, so the checks below also show that absence takes
  // precedence over it.
  hid.SetPresent(false);
  EXPECT_EQ(devlink::ProbeUsb(hid), devlink::UsbPresence::Absent);
  devlink::LUsbProc w(owner, hid, models::Ht5522());
  EXPECT_FALSE(w.Open());
  EXPECT_EQ(w.OpenError(), devlink::HidOpenError::NotFound);
}

TEST(UsbE2E, WatchTellsArrivalAndRemoval) {
  sim::SimDevice device(models::Ht5522());
  sim::FakeHidBackend hid(device);
  hid.SetPresent(false);
  // The watch is created while the device is absent, so its first poll has no change to tell. Each
  // poll reports a change once: the second one after the arrival gives None again.
  devlink::UsbWatch watch(hid);
  EXPECT_EQ(watch.Poll(), devlink::UsbWatch::Change::None);
  hid.SetPresent(true);
  EXPECT_EQ(watch.Poll(), devlink::UsbWatch::Change::Arrived);
  EXPECT_TRUE(watch.Present());
  EXPECT_EQ(watch.Poll(), devlink::UsbWatch::Change::None);
  hid.Unplug();
  EXPECT_EQ(watch.Poll(), devlink::UsbWatch::Change::Removed);
  EXPECT_FALSE(watch.Present());
}

TEST(UsbE2E, RemovalSeenOnlyByTheEnumerationIsNoticed) {
  LinkRig rig(LinkKind::Usb, models::Ht5522());
  ASSERT_TRUE(rig.Open());
  // As no read fails, the worker can learn of the removal only by looking for the device in the
  // enumeration, so the report may take longer than after an ordinary unplugging.
  rig.hid->Unplug(false);  // reads just time out
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.errors.empty(); }, 5000));
  EXPECT_EQ(rig.errors[0].code, LinkErrorCode::DeviceGone);
  const auto before = rig.hid->Reports().size();
  rig.Send(CM_MCS_CMD(kId, cmd::CM_MCS_CONNECT), cmd::kAppend);
  QTest::qWait(50);
  EXPECT_EQ(rig.hid->Reports().size(), before) << "a write after removal goes nowhere";
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the tests run, because the sockets, timers and QTest waits they use depend
  // on the application's event loop.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
