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
  bool ownerThread = false;  // the bytes arrive on the window's thread (TCP)
};

class BusyDeadLink : public ::testing::TestWithParam<BusyDeadLinkCase> {
 protected:
  ManualUiLoop ui;
  FakeTransport workerWire;
  OwnerThreadWire ownerWire;
};

TEST_P(BusyDeadLink, IsReportedWhenTheFramesTimeIsUp) {
  const BusyDeadLinkCase& t = GetParam();
  const LinkRules rules = LinkRules::For(t.kind, *t.model);
  FakeTransport& wire = t.ownerThread ? ownerWire : workerWire;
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
                      BusyDeadLinkCase{"NetQueuedEdits", LinkKind::Net, &models::Ht5533(), false},
                      BusyDeadLinkCase{"NetOnTheWindowsThreadStrayBytes", LinkKind::Net, &models::Ht5522(), true, true},
                      BusyDeadLinkCase{"NetHT5533OnTheWindowsThreadStrayBytes", LinkKind::Net, &models::Ht5533(), true,
                                       true},
                      BusyDeadLinkCase{"NetOnTheWindowsThreadQueuedEdits", LinkKind::Net, &models::Ht5533(), false,
                                       true}),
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

// --- work left in the window's queue

// A worker and its owner may both be gone by the time the window's queue gets
// round to what the worker posted (trace lines, a dead-link error): nothing of
// it may reach them then. While both are there, even a closed worker's error
// is delivered (the window tells a stale one by its generation).
struct LeftWorkCase {
  const char* name;
  bool deleteEngine;
  bool deleteOwner;
  bool delivered;
};

class LeftWork : public ::testing::TestWithParam<LeftWorkCase> {};

TEST_P(LeftWork, IsDeliveredOnlyWhileWorkerAndOwnerAreThere) {
  const LeftWorkCase& t = GetParam();
  std::deque<std::function<void()>> queue;
  auto owner = std::make_unique<OuterQueueOwner>(queue);
  FakeTransport wire;
  auto e = std::make_unique<LinkEngine>(LinkRules::For(LinkKind::Usb, models::Ht5522()), wire, *owner);
  ASSERT_TRUE(e->Open());
  e->SetResendLimit(0);
  e->SetReplyTimeout(5);
  e->SendQueued(Gain(0, 0), cmd::kAppend);  // a trace line for the write, then the error
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (owner->Queued() < 2 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  e->Close();
  ASSERT_GE(queue.size(), 2u);
  // What the lines would be delivered to, kept aside so a late one shows.
  std::vector<std::string>* traces = &owner->traces;
  std::vector<LinkError>* errors = &owner->errors;
  if (t.deleteEngine) e.reset();
  if (t.deleteOwner) {
    traces = nullptr;
    errors = nullptr;
    owner.reset();
  }
  while (!queue.empty()) {
    auto task = std::move(queue.front());
    queue.pop_front();
    task();  // a use of a gone owner is caught by the address sanitizer
  }
  if (traces) {
    EXPECT_EQ(!traces->empty(), t.delivered);
  }
  if (errors) {
    EXPECT_EQ(!errors->empty(), t.delivered);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Queue, LeftWork,
    ::testing::Values(LeftWorkCase{"ClosedWorker", false, false, true},
                      LeftWorkCase{"DeletedWorker", true, false, false},
                      LeftWorkCase{"GoneOwner", false, true, false},
                      LeftWorkCase{"BothGone", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a transport whose bytes arrive on the window's thread (TCP)

class OwnerThreadEngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<LinkEngine> Make(const models::ModelParams& m = models::Ht5522()) {
    auto e = std::make_unique<LinkEngine>(LinkRules::For(LinkKind::Net, m), wire, ui);
    e->SetReplyTimeout(10000);
    return e;
  }
  ManualUiLoop ui;
  OwnerThreadWire wire;
};

TEST_F(OwnerThreadEngineTest, AChainCrossesNoThread) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  e->SetTraceEnabled(false);
  std::atomic<int> posted{0};
  ui.SetOnPost([&] { ++posted; });
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  EXPECT_EQ(wire.Count(), 1u) << "written at once, from here";
  e->OnReceive(kAck);
  EXPECT_EQ(ui.frames.size(), 1u) << "handled where its bytes arrived";
  EXPECT_EQ(wire.Count(), 2u) << "the released frame written at once";
  EXPECT_TRUE(e->InFlight());
  e->OnReceive(kAck);
  EXPECT_EQ(ui.frames.size(), 2u);
  EXPECT_FALSE(e->InFlight());
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1)}));
  for (std::thread::id id : wire.WriteThreads()) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(posted.load(), 0) << "nothing went through the window's queue";
  ui.SetOnPost(nullptr);
  e->Close();
}

// Frames queued by a reply's handler go out when it has returned: behind a
// frame it answers, and also when it answers none (a stray reply on an idle
// link, when the first of them is handed over at once).
TEST_F(OwnerThreadEngineTest, FramesSentWhileAReplyIsHandledGoOutAfterIt) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  struct Seen {
    std::size_t writes;
    std::vector<BSTM> pending;
    BSTM answered;
  };
  std::vector<Seen> seen;
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() == 1) {
      e->SendQueued(Gain(1, 1), cmd::kAppend);
      e->SendQueued(Gain(2, 2), cmd::kAppend);
    }
    if (ui.frames.size() == 4) e->SendQueued(Gain(3, 3), cmd::kAppend);
    seen.push_back({wire.Count(), e->PendingFrames(), e->AnsweredFrame()});
  };
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->OnReceive(kAck);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].writes, 1u);
  EXPECT_EQ(seen[0].pending, (std::vector<BSTM>{Gain(1, 1), Gain(2, 2)})) << "the answered frame is owed nothing";
  EXPECT_EQ(seen[0].answered, Gain(0, 0));
  EXPECT_EQ(wire.Count(), 2u);
  e->OnReceive(kAck);
  e->OnReceive(kAck);
  EXPECT_FALSE(e->InFlight());
  e->OnReceive(kAck);  // answers nothing
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].writes, 3u) << "handed over, not yet written";
  EXPECT_TRUE(seen[3].answered.empty());
  EXPECT_EQ(seen[3].pending, std::vector<BSTM>{Gain(3, 3)}) << "its own reply is still to come";
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1), Gain(2, 2), Gain(3, 3)}));
  EXPECT_TRUE(e->InFlight());
  e->Close();
}

TEST_F(OwnerThreadEngineTest, NoTimeOutRunsWhileAReplyIsHandled) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  e->SetReplyTimeout(10);
  e->SetResendLimit(3);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  std::size_t writesAfterHandler = 0;
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() == 1) std::this_thread::sleep_for(80ms);  // eight time-outs long
  };
  e->OnReceive(kAck);
  writesAfterHandler = wire.Count();
  e->OnReceive(kAck);  // the released frame is answered at once
  EXPECT_EQ(writesAfterHandler, 2u);
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1)})) << "neither frame was sent again";
  ui.RunPending();
  EXPECT_TRUE(ui.errors.empty());
  e->Close();
}

TEST_F(OwnerThreadEngineTest, BytesThatArriveWhileAHandlerRunsWaitForIt) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  for (int ch = 0; ch < 3; ++ch) e->SendQueued(Gain(ch, ch), cmd::kAppend);
  std::size_t handledInside = 0;
  ui.onFrame = [&](const BSTM&) {
    if (ui.frames.size() != 1) return;
    // An event loop run by the handler delivers the next read.
    e->OnReceive(kAck);
    handledInside = ui.frames.size();
  };
  e->OnReceive(kAck);
  EXPECT_EQ(handledInside, 1u) << "not handled inside the first";
  EXPECT_EQ(ui.frames.size(), 2u) << "handled after it";
  EXPECT_EQ(wire.Writes(), (std::vector<BSTM>{Gain(0, 0), Gain(1, 1), Gain(2, 2)}));
  e->Close();
}

TEST_F(OwnerThreadEngineTest, AHandlerMayCloseAndDeleteTheEngine) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ui.onFrame = [&](const BSTM& f) {
    EXPECT_EQ(f, kAck) << "the frame stays valid for the whole call";
    e->Close();
    e.reset();
  };
  BSTM two = kAck;
  two.insert(two.end(), kAck.begin(), kAck.end());  // a second reply in the same read
  LinkEngine* raw = e.get();
  raw->OnReceive(two);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(ui.frames.size(), 1u) << "nothing of the gone engine ran on";
  EXPECT_EQ(wire.Count(), 1u);
}

TEST_F(OwnerThreadEngineTest, AnExceptionFromTheHandlerLeavesTheLinkGoing) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ui.onFrame = [](const BSTM&) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(e->OnReceive(kAck), std::runtime_error);
  ui.onFrame = nullptr;
  EXPECT_EQ(wire.Count(), 2u) << "the next frame went out all the same";
  EXPECT_EQ(wire.Writes()[1], Gain(1, 1));
  e->OnReceive(kAck);
  EXPECT_FALSE(e->InFlight());
  e->Close();
}

// The worker keeps the time: it resends from its own thread, and a time-out
// shortened while it sleeps toward a long one is not kept waiting.
TEST_F(OwnerThreadEngineTest, TheWorkerResendsByTheClockOfTheFrameWrittenHere) {
  auto e = Make();
  ASSERT_TRUE(e->Open());
  e->SetReplyTimeout(5000);
  e->SendQueued(Gain(0, 0), cmd::kAppend);
  e->OnReceive(kAck);  // the worker now waits toward a 5 s time-out
  std::this_thread::sleep_for(20ms);
  e->SetReplyTimeout(30);
  e->SetResendLimit(1);
  const auto start = std::chrono::steady_clock::now();
  e->SendQueued(Gain(1, 1), cmd::kAppend);
  ASSERT_TRUE(wire.WaitForWrites(3, 2s));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, 30ms);
  EXPECT_LT(elapsed, 1000ms) << "the long wait was cut short";
  EXPECT_EQ(wire.Writes()[2], Gain(1, 1));
  EXPECT_NE(wire.WriteThreads()[2], std::this_thread::get_id()) << "resent by the worker";
  e->Close();
}

}  // namespace
