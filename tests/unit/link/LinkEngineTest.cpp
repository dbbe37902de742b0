// The engine with its worker thread, against a fake transport and a
// user-interface loop run by the test thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <memory>

#include "Hex.h"
#include "LinkTestSupport.h"
#include "comm/link/LinkEngine.h"
#include "models/ModelParams.h"
#include "comm/protocol/Commands.h"

using namespace devlink;
using namespace linktest;
using namespace std::chrono_literals;

namespace {

BSTM Gain(int ch, int v) { return BuildFrame(CM_MCS_GAIN(1, ch, v)); }
const BSTM kAck = Reply(1, 1);

class LinkEngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<LinkEngine> Make(LinkKind kind, const models::ModelParams& m = models::Ht5522()) {
    auto e = std::make_unique<LinkEngine>(LinkRules::For(kind, m), wire, ui);
    e->SetReplyTimeout(10000);  // no time-outs unless a test asks for them
    return e;
  }
  // Answers the frame written last, as the processor would.
  void Answer(LinkEngine& e, const BSTM& reply = kAck) { e.OnReceive(reply); }
  // Writes wait for the reply before them to be handled on the window's thread.
  bool Written(std::size_t n) {
    return ui.RunUntil([&] { return wire.Count() >= n; });
  }
  bool HandedOver(std::size_t n) {
    return ui.RunUntil([&] { return ui.frames.size() >= n; });
  }

  ManualUiLoop ui;
  FakeTransport wire;
};

TEST_F(LinkEngineTest, StopAndWaitKeepsOrderAndOneFrameOnTheWire) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  for (int ch = 0; ch < 4; ++ch) e->SendQueued(Gain(ch, 100 + ch), cmd::kAppend);
  for (std::size_t i = 1; i <= 4; ++i) {
    ASSERT_TRUE(wire.WaitForWrites(i));
    EXPECT_EQ(wire.Count(), i) << "the next frame waits for a reply";
    Answer(*e);
    ASSERT_TRUE(HandedOver(i));
  }
  const auto w = wire.Writes();
  ASSERT_EQ(w.size(), 4u);
  for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(w[ch], Gain(ch, 100 + ch));
  ui.RunUntil([&] { return !e->InFlight(); });
  EXPECT_FALSE(e->InFlight());
}

TEST_F(LinkEngineTest, FramesSentDuringTheHandOverGoOutAfterIt) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  std::size_t writesDuringHandOver = 0;
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() > 1) return;
    e->SendQueued(Gain(1, 1), cmd::kAppend);
    e->SendQueued(Gain(2, 2), cmd::kAppend);
    writesDuringHandOver = wire.Count();
    EXPECT_EQ(e->QueueLength(), 2u) << "queued behind the reply being handled";
  };
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  Answer(*e);
  ASSERT_TRUE(HandedOver(1));
  EXPECT_EQ(writesDuringHandOver, 1u);
  ASSERT_TRUE(wire.WaitForWrites(2));
  EXPECT_EQ(wire.Writes()[1], Gain(1, 1));
}

TEST_F(LinkEngineTest, TheFrameWhoseReplyIsBeingHandledIsNoLongerPending) {
  // A chain started from a reply's handler (or just after it) must not wait
  // for an answer that is already in; one started before the window's thread
  // has taken the reply up still owes it.
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  std::vector<BSTM> pendingDuringHandOver;
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() == 1) pendingDuringHandOver = e->PendingFrames();
  };
  e->SetTraceEnabled(false);  // the only post is then the reply's hand-over
  std::atomic<bool> posted{false};
  ui.SetOnPost([&] { posted = true; });
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  EXPECT_EQ(e->PendingFrames(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1)}));
  Answer(*e);
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!posted && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  ASSERT_TRUE(posted);
  EXPECT_EQ(e->PendingFrames(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1)})) << "the reply is not handled yet";
  ASSERT_TRUE(HandedOver(1));
  EXPECT_EQ(pendingDuringHandOver, std::vector<BSTM>{Gain(1, 1)});
  ASSERT_TRUE(wire.WaitForWrites(2));
  EXPECT_EQ(e->PendingFrames(), std::vector<BSTM>{Gain(1, 1)}) << "the released frame awaits its reply";
}

TEST_F(LinkEngineTest, TwoRepliesInOneReadLoseNoQueuedFrame) {
  auto e = Make(LinkKind::Net);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  e->SendQueued(Gain(2, 2), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  BSTM two = kAck;
  two.insert(two.end(), kAck.begin(), kAck.end());  // a late duplicate answer rides along
  e->OnReceive(two);
  ASSERT_TRUE(HandedOver(2));
  ASSERT_TRUE(wire.WaitForWrites(3));
  const auto w = wire.Writes();
  EXPECT_EQ(w[1], Gain(1, 1));
  EXPECT_EQ(w[2], Gain(2, 2));
}

TEST_F(LinkEngineTest, ThousandDragEditsPutTwoFramesOnTheWire) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kReplaceable);
  for (int v = 1; v <= 1000; ++v) e->SendQueued(Gain(0, v % 400), cmd::kReplaceable);
  EXPECT_EQ(e->QueueLength(), 1u);
  ASSERT_TRUE(wire.WaitForWrites(1));
  Answer(*e);
  ASSERT_TRUE(Written(2));
  Answer(*e);
  ASSERT_TRUE(HandedOver(2));
  ASSERT_EQ(wire.Count(), 2u);
  EXPECT_EQ(wire.Writes()[1], Gain(0, 1000 % 400));
}

TEST_F(LinkEngineTest, KeepAliveOnlyWhenIdleAndNotHeld) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  ASSERT_NE(ui.timer, nullptr);
  EXPECT_TRUE(ui.timer->running);
  EXPECT_EQ(ui.timer->interval, kKeepAliveIntervalMs);

  e->SendQueued(Gain(0, 0), cmd::kAppend);
  const int starts = ui.timer->starts;
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  EXPECT_EQ(ui.timer->starts, starts + 1) << "every frame handed over restarts the timer";
  ui.timer->Fire();  // in flight and queued: nothing
  ASSERT_TRUE(wire.WaitForWrites(1));
  Answer(*e);
  ASSERT_TRUE(Written(2));
  ui.timer->Fire();  // in flight: nothing
  Answer(*e);
  ASSERT_TRUE(HandedOver(2));
  ui.RunUntil([&] { return !e->InFlight(); });

  e->SetKeepAliveHold(true);
  ui.timer->Fire();
  EXPECT_FALSE(e->InFlight());
  e->SetKeepAliveHold(false);
  e->SetReplyTimeout(1000);
  ui.timer->Fire();
  ASSERT_TRUE(wire.WaitForWrites(3));
  EXPECT_EQ(ToHex(wire.Writes()[2]), ToHex(BuildFrame(LCmd(1, cmd::CM_MCS_KEEP_ALIVE))));
  EXPECT_EQ(e->ReplyTimeout(), 5000);
  EXPECT_EQ(wire.Count(), 3u);
}

TEST_F(LinkEngineTest, SerialKeepAliveSetsItsOwnTimeoutAndCarriesTheDeviceId) {
  auto e = Make(LinkKind::Serial);
  ASSERT_TRUE(e->Open());
  e->SetDeviceId(7);
  ui.timer->Fire();
  ASSERT_TRUE(wire.WaitForWrites(1));
  EXPECT_EQ(wire.Writes()[0], BuildFrame(LCmd(7, cmd::CM_MCS_KEEP_ALIVE)));
  EXPECT_EQ(e->ReplyTimeout(), 2000);
}

TEST_F(LinkEngineTest, CloseDropsQueuedFrames) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  e->SendQueued(Gain(2, 2), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  e->Close();
  EXPECT_EQ(wire.Count(), 1u);
  EXPECT_FALSE(e->IsOpen());
  e->SendQueued(Gain(3, 3), cmd::kAppend);  // closed: nothing happens
  EXPECT_EQ(wire.Count(), 1u);
  EXPECT_FALSE(e->Open()) << "a closed worker is never reopened";
}

TEST_F(LinkEngineTest, CloseFromInsideTheHandOverNeitherDeadlocksNorFreesTooEarly) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  bool closed = false;
  ui.onFrame = [&](const BSTM& f) {
    e->Close();
    e.reset();  // the window deletes the worker at once
    closed = true;
    EXPECT_EQ(f, kAck) << "the frame stays valid for the whole call";
  };
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  e->OnReceive(kAck);
  ASSERT_TRUE(ui.RunUntil([&] { return closed; }));
  EXPECT_EQ(wire.Count(), 1u);
}

TEST_F(LinkEngineTest, CloseWhileAReplyWaitsForTheUiThreadAbandonsIt) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  // Without traces the first thing the worker posts is the reply itself.
  e->SetTraceEnabled(false);
  std::atomic<int> posted{0};
  ui.SetOnPost([&] { ++posted; });
  e->OnReceive(kAck);
  // The worker has posted the reply and waits for the window, which is busy
  // closing the worker instead.
  while (posted.load() < 1) std::this_thread::yield();
  e->Close();
  e.reset();
  ui.SetOnPost(nullptr);
  ui.RunPending();
  EXPECT_TRUE(ui.frames.empty()) << "a reply of a closed worker is not handed over";
}

TEST_F(LinkEngineTest, StuckThreadIsReportedAndWaitedFor) {
  auto e = Make(LinkKind::Usb);
  e->SetStopWait(std::chrono::milliseconds(30));
  ASSERT_TRUE(e->Open());
  wire.SetBlocking(true);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));  // the worker now hangs in the write
  ui.SetOnPost([&] { wire.SetBlocking(false); });  // the report lets it go
  e->Close();
  ui.SetOnPost(nullptr);
  ui.RunPending();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0].code, LinkErrorCode::StopTimedOut);
  EXPECT_EQ(ui.errors[0].generation, e->Generation());
}

TEST_F(LinkEngineTest, DeadLinkIsReportedOncePerCycleWithTheGeneration) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SetResendLimit(1);
  e->SetReplyTimeout(15);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(ui.RunUntil([&] { return ui.errors.size() >= 2; }));
  e->Close();
  ui.RunPending();
  EXPECT_EQ(wire.Count(), 2u) << "sent once, resent once, then nothing to send";
  for (const auto& err : ui.errors) {
    EXPECT_EQ(err.code, LinkErrorCode::NoReply);
    EXPECT_EQ(err.deviceId, 1);
    EXPECT_EQ(err.generation, e->Generation());
  }
}

TEST_F(LinkEngineTest, LateErrorCarriesTheOldWorkersGeneration) {
  auto first = Make(LinkKind::Net, models::Ht5533());
  ASSERT_TRUE(first->Open());
  first->SetTraceEnabled(false);  // the error is the one thing posted
  first->SetResendLimit(0);
  first->SetReplyTimeout(5);
  first->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  // The error is posted but the window has not run it yet.
  std::atomic<int> posted{0};
  ui.SetOnPost([&] { ++posted; });
  while (posted.load() < 1) std::this_thread::yield();
  ui.SetOnPost(nullptr);
  const uint64_t old = first->Generation();
  first->Close();
  auto second = Make(LinkKind::Net, models::Ht5533());
  ASSERT_TRUE(second->Open());
  ui.RunPending();
  ASSERT_FALSE(ui.errors.empty());
  EXPECT_EQ(ui.errors[0].generation, old);
  EXPECT_NE(ui.errors[0].generation, second->Generation()) << "the window can tell it is stale";
}

TEST_F(LinkEngineTest, DeviceGoneIsReportedOnceAndEndsTheWorker) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->ReportDeviceGone();
  e->ReportDeviceGone();
  ASSERT_TRUE(ui.RunUntil([&] { return !e->IsOpen(); }));
  ui.RunPending();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0].code, LinkErrorCode::DeviceGone);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  EXPECT_EQ(wire.Count(), 0u);
}

TEST_F(LinkEngineTest, ZeroLengthReplyIsNeverHandedOver) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  e->OnReceive(Hex("10 02 01 00 00 01 10 03 12"));
  e->OnReceive(kAck);
  ASSERT_TRUE(HandedOver(1));
  ui.RunPending();
  ASSERT_EQ(ui.frames.size(), 1u);
  EXPECT_EQ(ui.frames[0], kAck);
}

TEST_F(LinkEngineTest, UsbTracesEveryWriteSerialOnlyTheFirstAndTheReply) {
  {
    auto e = Make(LinkKind::Usb);
    ASSERT_TRUE(e->Open());
    e->SetResendLimit(1);
    e->SetReplyTimeout(10);
    e->SendQueued(BuildFrame(CM_MCS_SET_LOCK(1, {'1', '2', '3', '4'})), cmd::kAppend);
    ASSERT_TRUE(wire.WaitForWrites(2));
    e->Close();
    ui.RunPending();
    const auto w = ui.TracesStartingWith("USB W 00  ");
    ASSERT_EQ(w.size(), 2u) << "the first write and the resend";
    for (const auto& l : w) EXPECT_EQ(l, "USB W 00  10 02 00 01 05 2F ** ** ** ** 10 03 ** ");
  }
  ui.traces.clear();
  FakeTransport serialWire;
  LinkEngine s(LinkRules::For(LinkKind::Serial, models::Ht5522()), serialWire, ui);
  ASSERT_TRUE(s.Open());
  s.SetResendLimit(1);
  s.SetReplyTimeout(10);
  s.SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(serialWire.WaitForWrites(2));
  s.OnReceive(kAck);
  ASSERT_TRUE(ui.RunUntil([&] { return !ui.frames.empty(); }));
  s.Close();
  ui.RunPending();
  EXPECT_EQ(ui.TracesStartingWith("COM W ").size(), 1u) << "a resend adds no line";
  EXPECT_EQ(ui.TracesStartingWith("COM R ").size(), 1u);
}

// The short-read rule of the TCP worker: a few bytes that start no frame
// make the last frame go out again; everything still reaches the assembler.
TEST_F(LinkEngineTest, NetShortReadResendsTheLastFrameOnlyWhenItStartsNoFrame) {
  auto e = Make(LinkKind::Net);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 5), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  e->OnReceive(Hex("EE 01 02"));  // the processor's short complaint
  ASSERT_TRUE(wire.WaitForWrites(2));
  EXPECT_EQ(wire.Writes()[1], Gain(0, 5));
  ui.RunUntil([&] { return !ui.TracesStartingWith("NET RW ").empty(); });
  ASSERT_EQ(ui.TracesStartingWith("NET RW ").size(), 1u);

  // A reply split into small reads: its pieces never count as complaints.
  for (std::size_t at = 0; at < kAck.size(); at += 3)
    e->OnReceive(BSTM(kAck.begin() + at, kAck.begin() + std::min(at + 3, kAck.size())));
  ASSERT_TRUE(HandedOver(1));
  e->OnReceive(Hex("10 02"));  // a frame's start alone
  e->OnReceive(Hex("01 00 01 01 10 03 00 00 00"));
  e->OnReceive(Hex("01 02 03 04 05 06"));  // longer than a complaint
  ui.RunUntil([&] { return ui.frames.size() >= 2; });
  ui.RunPending();
  EXPECT_EQ(wire.Count(), 2u);
  EXPECT_EQ(ui.TracesStartingWith("NET RW ").size(), 1u);
  EXPECT_GE(ui.TracesStartingWith("NET R ").size(), 5u);
}

TEST_F(LinkEngineTest, NetShortReadResendsAtMostOnceATimeOutAndOnlyWhileUnanswered) {
  auto e = Make(LinkKind::Net);
  ASSERT_TRUE(e->Open());
  e->SetReplyTimeout(5000);
  e->SendQueued(Gain(0, 5), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  for (int i = 0; i < 5; ++i) e->OnReceive(Hex("EE"));
  Answer(*e);  // handed over after every byte before it was taken
  ASSERT_TRUE(HandedOver(1));
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 5), Gain(0, 5)})) << "five complaints, one resend";

  // Answered: a complaint now has no frame to ask for.
  for (int i = 0; i < 3; ++i) e->OnReceive(Hex("EE 01"));
  e->SendQueued(Gain(1, 6), cmd::kAppend);
  ASSERT_TRUE(Written(3));
  // A new frame may be asked for again, once.
  for (int i = 0; i < 3; ++i) e->OnReceive(Hex("EE"));
  Answer(*e);
  ASSERT_TRUE(HandedOver(2));
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 5), Gain(0, 5), Gain(1, 6), Gain(1, 6)}));
  e->Close();
}

// What keeps a dead link busy (stray bytes that never complete a frame, edits
// queued behind the frame in flight) postpones neither the resend nor the
// dead-link report: they come when the frame's time is up, as under silence.
struct BusyDeadLinkCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
  bool strayBytes;  // else: edits queued meanwhile
};

class BusyDeadLink : public ::testing::TestWithParam<BusyDeadLinkCase> {
 protected:
  ManualUiLoop ui;
  FakeTransport wire;
};

TEST_P(BusyDeadLink, IsReportedWhenTheFramesTimeIsUp) {
  const BusyDeadLinkCase& t = GetParam();
  const LinkRules rules = LinkRules::For(t.kind, *t.model);
  LinkEngine e(rules, wire, ui);
  ASSERT_TRUE(e.Open());
  constexpr int kTimeoutMs = 40;
  e.SetReplyTimeout(kTimeoutMs);
  e.SetResendLimit(1);
  const auto start = std::chrono::steady_clock::now();
  e.SendQueued(Gain(0, 0), cmd::kAppend);
  int edits = 0;
  // Every pass of the loop (a couple of milliseconds) brings something new.
  ASSERT_TRUE(ui.RunUntil([&] {
    if (t.strayBytes) e.OnReceive(Hex("EE"));
    else e.SendQueued(Gain(1, ++edits % 400), cmd::kReplaceable);
    return !ui.errors.empty();
  })) << "never given up";
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  e.Close();
  EXPECT_EQ(ui.errors[0].code, LinkErrorCode::NoReply);
  // Sent once, resent once, then the silent time-outs: never sooner.
  EXPECT_GE(elapsed.count(), (1 + 1 + rules.silentTimeouts) * kTimeoutMs);
  const std::vector<BSTM> w = wire.Writes();
  for (const BSTM& f : w) EXPECT_EQ(f, Gain(0, 0)) << "only the unanswered frame";
  if (rules.shortReadResend && t.strayBytes)
    EXPECT_LE(static_cast<long long>(w.size()), 2 + elapsed.count() / kTimeoutMs) << "at most one resend a time-out";
  else
    EXPECT_EQ(w.size(), 2u) << "exactly as under silence";
}

INSTANTIATE_TEST_SUITE_P(
    Workers, BusyDeadLink,
    ::testing::Values(BusyDeadLinkCase{"UsbStrayBytes", LinkKind::Usb, &models::Ht5522(), true},
                      BusyDeadLinkCase{"SerialStrayBytes", LinkKind::Serial, &models::Ht5522(), true},
                      BusyDeadLinkCase{"NetStrayBytes", LinkKind::Net, &models::Ht5522(), true},
                      BusyDeadLinkCase{"NetHT5533StrayBytes", LinkKind::Net, &models::Ht5533(), true},
                      BusyDeadLinkCase{"UsbQueuedEdits", LinkKind::Usb, &models::Ht5511(), false},
                      BusyDeadLinkCase{"NetQueuedEdits", LinkKind::Net, &models::Ht5533(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkEngineTest, AReplyIsHandedOverWithTheFrameItAnswers) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  std::vector<BSTM> answered;
  ui.onFrame = [&](const BSTM&) { answered.push_back(e->AnsweredFrame()); };
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  Answer(*e);
  ASSERT_TRUE(Written(2));
  Answer(*e);
  ASSERT_TRUE(HandedOver(2));
  ASSERT_TRUE(ui.RunUntil([&] { return !e->InFlight(); }));
  Answer(*e);  // nothing in flight: a stray reply
  ASSERT_TRUE(HandedOver(3));
  EXPECT_EQ(answered, (std::vector<BSTM>{Gain(0, 0), Gain(1, 1), BSTM{}}));
  EXPECT_TRUE(e->AnsweredFrame().empty()) << "outside a hand-over";
  e->Close();
}

TEST_F(LinkEngineTest, SerialForcedResendAfterThePageChange) {
  auto e = Make(LinkKind::Serial);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 5), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  e->SetReplyTimeout(10);
  e->OnReceive(kAck);
  ASSERT_TRUE(HandedOver(1));
  e->SetForcedResend(1);
  ASSERT_TRUE(wire.WaitForWrites(2));
  EXPECT_EQ(wire.Writes()[1], Gain(0, 5));
  // Many more 10 ms time-outs pass: the answered frame is not written again.
  ui.RunUntil([&] { return wire.Count() > 2; }, std::chrono::milliseconds(200));
  e->Close();
  EXPECT_EQ(wire.Count(), 2u) << "once";
}

TEST_F(LinkEngineTest, PendingBytesAreBounded) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  wire.SetBlocking(true);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));  // the worker is busy writing
  const std::vector<uint8_t> chunk(4096, 0x55);
  for (int i = 0; i < 64; ++i) e->OnReceive(chunk);  // 256 KiB arrive meanwhile
  wire.SetBlocking(false);
  auto tracedBytes = [&] {
    std::size_t n = 0;
    for (const auto& line : ui.TracesStartingWith("USB R ")) n += (line.size() - 10) / 3;
    return n;
  };
  ASSERT_TRUE(ui.RunUntil([&] { return tracedBytes() >= LinkEngine::kMaxPendingRxBytes; }));
  // Once the backlog is parsed a reply gets through again.
  e->OnReceive(kAck);
  ASSERT_TRUE(HandedOver(1));
  EXPECT_LE(tracedBytes(), LinkEngine::kMaxPendingRxBytes + kAck.size());
  e->Close();
}

TEST_F(LinkEngineTest, AnExceptionFromTheReplyHandlerDoesNotHangTheLink) {
  auto e = Make(LinkKind::Usb);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  ui.onFrame = [](const BSTM&) { throw std::runtime_error("handler failed"); };
  Answer(*e);
  bool thrown = false;
  try {
    HandedOver(1);
  } catch (const std::runtime_error&) {
    thrown = true;  // what the application's last-resort handler reports
  }
  EXPECT_TRUE(thrown);
  ui.onFrame = nullptr;
  ASSERT_TRUE(Written(2)) << "the worker was released and sent the next frame";
  EXPECT_EQ(wire.Writes()[1], Gain(1, 1));
  e->Close();
}

// A reply that answers nothing in flight (a late duplicate, the answer to a
// forced resend) is handed over like any other. Frames its handler sends must
// neither be lost nor be taken for answered by it.
TEST_F(LinkEngineTest, EditsSentWhileAStrayReplyIsHandedOverAllReachTheWire) {
  auto e = Make(LinkKind::Serial);
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(1));
  Answer(*e);
  ASSERT_TRUE(ui.RunUntil([&] { return ui.frames.size() == 1 && !e->InFlight(); }));
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() != 2) return;
    e->SendQueued(Gain(1, 11), cmd::kAppend);  // idle: handed over at once
    e->SendQueued(Gain(2, 22), cmd::kAppend);  // queued behind it
  };
  Answer(*e);  // the stray reply
  ASSERT_TRUE(Written(2));
  EXPECT_EQ(wire.Writes()[1], Gain(1, 11));
  EXPECT_TRUE(e->InFlight()) << "gain 1 awaits its own reply";
  EXPECT_EQ(wire.Count(), 2u) << "gain 2 waits for it";
  Answer(*e);
  ASSERT_TRUE(Written(3));
  EXPECT_EQ(wire.Writes()[2], Gain(2, 22));
  e->Close();
}

}  // namespace
