// The queue, its replace rule and the time-out counting, without threads.

#include <gtest/gtest.h>

#include "Hex.h"
#include "comm/link/LinkCore.h"
#include "comm/link/ReplaceRule.h"
#include "models/ModelParams.h"
#include "comm/protocol/Commands.h"

using namespace devlink;

namespace {

// Time-out errors must report this same id, which the core has to take from the frame it was
// given.
const uint8_t kId = 1;
BSTM Gain(int ch, int v) { return BuildFrame(CM_MCS_GAIN(kId, ch, v)); }
BSTM Mute(int ch, int v) { return BuildFrame(CM_MCS_MUTE(kId, ch, v)); }
// Only the gain differs between two frames for the same band, so it tells which edit survived in
// the queue.
BSTM Peq(int ch, int band, int gain) {
  EqBandRecord r;
  r.gain = gain;
  return BuildFrame(CM_MCS_PEQ(kId, ch, band, r, 0));
}
BSTM Link(int ch, int mask) { return BuildFrame(CM_MCS_CMD(kId, cmd::CM_MCS_LINK, ch, mask)); }
BSTM Code(uint8_t code) { return BuildFrame(CM_MCS_CMD(kId, code)); }
BSTM DelayUnit(int u) { return BuildFrame(CM_MCS_DELAYUNIT(kId, u)); }

// With append 1 the frame is queued as it is and stays; with 0 it may replace a waiting frame and
// may be replaced itself. A release step ignores both frame and append.
struct Step {
  BSTM frame;
  int append;
  bool release = false;  // a reply arrives instead of a submission
};
Step S(BSTM f, int append) { return {std::move(f), append, false}; }
Step Release() { return {{}, 0, true}; }

struct ReplaceCase {
  const char* name;
  std::vector<Step> steps;   // all after a first frame is in flight
  std::vector<BSTM> queued;  // front first
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceRuleTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceRuleTest, LeavesTheExpectedQueue) {
  const auto& c = GetParam();
  LinkCore core(LinkRules::For(LinkKind::Usb, models::Ht5522()));
  // This request occupies the link, so the frames of the case have to queue, where the replace
  // rule applies.
  ASSERT_TRUE(core.Submit(Code(cmd::CM_MCS_GET_VERSION), 1));
  core.TakeHandedOver();
  for (const auto& s : c.steps) {
    if (s.release) {
      // The release moves the front of the queue to the hand-over slot, and taking it from there
      // puts it on the wire. Both calls are needed before the frame counts as sent.
      core.ReleaseNext();
      core.TakeHandedOver();
    } else {
      EXPECT_FALSE(core.Submit(s.frame, s.append)) << "a frame is in flight; nothing goes out at once";
    }
  }
  // The frame in flight is not part of this list, so the expected queue holds waiting frames
  // alone.
  const auto q = core.QueuedFrames();
  ASSERT_EQ(q.size(), c.queued.size());
  for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(ToHex(q[i]), ToHex(c.queued[i])) << "queue position " << i;
}

std::vector<Step> TenGains() {
  std::vector<Step> s;
  for (int v = 1; v <= 10; ++v) s.push_back(S(Gain(0, v), 0));
  return s;
}

// A replaceable frame takes the place of the last waiting one when code and target match; the
// target is the channel, or channel and band for an EQ band. Replaceable polls at the end are
// skipped in that search. In the poll case, gain 110 skips the levels request and replaces 100,
// the second poll replaces the first, and 120 replaces 110, so five submissions leave two frames.
// Nothing else is skipped, which keeps edits in the order they were made.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRuleTest,
    ::testing::Values(
        ReplaceCase{"DragOfOneChannelKeepsTheNewest", TenGains(), {Gain(0, 10)}},
        ReplaceCase{"AppendedFrameBetweenBreaksTheRun",
                    {S(Gain(0, 1), 0), S(Link(0, 3), 1), S(Gain(0, 2), 0)},
                    {Gain(0, 1), Link(0, 3), Gain(0, 2)}},
        ReplaceCase{"OtherChannelNeverErasesAWaitingEdit",
                    {S(Gain(0, 1), 0), S(Gain(1, 2), 0)},
                    {Gain(0, 1), Gain(1, 2)}},
        ReplaceCase{"OnlyTheLastFrameIsACandidate",
                    {S(Gain(0, 1), 0), S(Gain(1, 2), 0), S(Gain(0, 3), 0)},
                    {Gain(0, 1), Gain(1, 2), Gain(0, 3)}},
        ReplaceCase{"EqBandTargetIsChannelAndBand",
                    {S(Peq(0, 1, 100), 0), S(Peq(0, 1, 110), 0), S(Peq(0, 2, 120), 0), S(Peq(1, 2, 130), 0)},
                    {Peq(0, 1, 110), Peq(0, 2, 120), Peq(1, 2, 130)}},
        ReplaceCase{"UntargetedCodesReplaceOnTheCodeAlone",
                    {S(Code(cmd::CM_MCS_GET_LEVELS), 0), S(Code(cmd::CM_MCS_GET_LEVELS), 0), S(DelayUnit(1), 0),
                     S(DelayUnit(2), 0)},
                    {Code(cmd::CM_MCS_GET_LEVELS), DelayUnit(2)}},
        ReplaceCase{"AnotherCodeOnTheSameChannelIsAppended",
                    {S(Gain(0, 1), 0), S(Mute(0, 1), 0), S(Mute(0, 0), 0)},
                    {Gain(0, 1), Mute(0, 0)}},
        ReplaceCase{"AppendedFramesAreNeverReplaced",
                    {S(Gain(0, 1), 1), S(Gain(0, 2), 1), S(Gain(0, 3), 0)},
                    {Gain(0, 1), Gain(0, 2), Gain(0, 3)}},
        ReplaceCase{"AnAppendedFrameDoesNotReplaceEither",
                    {S(Gain(0, 1), 0), S(Gain(0, 2), 1)},
                    {Gain(0, 1), Gain(0, 2)}},
        ReplaceCase{"APollWaitingBehindADragStepIsPassedOver",
                    {S(Peq(0, 1, 100), 0), S(Code(cmd::CM_MCS_GET_LEVELS), 0), S(Peq(0, 1, 110), 0),
                     S(Code(cmd::CM_MCS_GET_LEVELS), 0), S(Peq(0, 1, 120), 0)},
                    {Peq(0, 1, 120), Code(cmd::CM_MCS_GET_LEVELS)}},
        ReplaceCase{"OnlyPollsArePassedOver",
                    {S(Gain(0, 1), 0), S(Gain(1, 2), 0), S(Code(cmd::CM_MCS_GET_LEVELS), 0), S(Gain(0, 3), 0),
                     S(Gain(1, 4), 0)},
                    {Gain(0, 1), Gain(1, 2), Code(cmd::CM_MCS_GET_LEVELS), Gain(0, 3), Gain(1, 4)}},
        ReplaceCase{"AnAppendedPollIsNotPassedOver",
                    {S(Gain(0, 1), 0), S(Code(cmd::CM_MCS_KEEP_ALIVE), 1), S(Gain(0, 2), 0)},
                    {Gain(0, 1), Code(cmd::CM_MCS_KEEP_ALIVE), Gain(0, 2)}},
        ReplaceCase{"AfterTheWaitingFrameWentOutTheNextIsAppended",
                    // gain 1 is sent by the release; gain 2 waits and gain 3 replaces it
                    {S(Gain(0, 1), 0), Release(), S(Gain(0, 2), 0), S(Gain(0, 3), 0)},
                    {Gain(0, 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceRule, ShortFramesNeverMatch) {
  EXPECT_FALSE(Supersedes(BSTM{0x10, 0x02}, Gain(0, 1)));
  // The second frame has the matching code but ends before the channel byte, so comparing targets
  // would read past its end.
  EXPECT_FALSE(Supersedes(Gain(0, 1), BSTM{0x10, 0x02, 0x00, 0x01, 0x01, cmd::CM_MCS_GAIN}));
}

TEST(LinkCore, StopAndWaitSendsOneFrameAtATimeInOrder) {
  LinkCore core(LinkRules::For(LinkKind::Usb, models::Ht5522()));
  // True means that the link was idle and the frame is ready to be taken; false here means that it
  // was queued.
  EXPECT_TRUE(core.Submit(Gain(0, 1), 1));
  EXPECT_FALSE(core.Submit(Gain(1, 2), 1));
  EXPECT_FALSE(core.Submit(Gain(2, 3), 1));
  std::vector<BSTM> wire;
  while (auto f = core.TakeHandedOver()) {
    wire.push_back(*f);
    // Taking empties the slot, and it stays empty until a release, which is what keeps a second
    // frame off the wire.
    EXPECT_FALSE(core.TakeHandedOver()) << "one frame a reply";
    core.ReleaseNext();
  }
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0], Gain(0, 1));
  EXPECT_EQ(wire[2], Gain(2, 3));
  EXPECT_FALSE(core.InFlight());
}

TEST(LinkCore, FrameHandedOverDuringAStrayReplyStaysInFlight) {
  LinkCore core(LinkRules::For(LinkKind::Serial, models::Ht5522()));
  core.Submit(Gain(0, 1), 1);
  core.TakeHandedOver();
  core.ReleaseNext();  // its reply
  // A stray reply is being handed over; its handler sends the next request.
  EXPECT_TRUE(core.Submit(Gain(1, 2), 1));
  // This release belongs to the stray reply. Were it to count for the untaken frame, that frame
  // would be lost or never be timed.
  core.ReleaseNext();  // the worker releases after the hand-over
  const auto f = core.TakeHandedOver();
  ASSERT_TRUE(f);
  EXPECT_EQ(*f, Gain(1, 2));
  EXPECT_TRUE(core.InFlight()) << "it still awaits its reply";
  int resends = 0, errors = 0;
  // With a limit of 1, ten time-outs may resend the frame once; the later ones can only stay
  // silent or report.
  for (int t = 0; t < 10; ++t) {
    const auto a = core.OnTimeout(1, false);
    resends += a.kind == LinkCore::TimeoutAction::Resend;
    errors += a.kind == LinkCore::TimeoutAction::Error;
  }
  EXPECT_EQ(resends, 1);
  EXPECT_GE(errors, 1);
}

// An empty frame must not occupy the link, because no reply would ever come to release it.
TEST(LinkCore, EmptyFrameIsIgnored) {
  LinkCore core(LinkRules::For(LinkKind::Usb, models::Ht5522()));
  EXPECT_FALSE(core.Submit({}, 0));
  EXPECT_FALSE(core.InFlight());
}

// Time-outs in a row after one frame went out: when is it written again and
// when does the link give up, for each worker and model.
struct TimeoutCase {
  const char* name;
  LinkKind kind;
  const models::ModelParams* model;
  // Passed to the core at each time-out and not stored in its rules, so a caller can change it
  // while a frame is waiting.
  int resendLimit;
  int transmissions;  // the first one and the resends
  int errorAt;        // the time-out that reports the dead link
};

void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class TimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

// Three full cycles are run, which shows that the report repeats at a fixed distance while the
// resends happen in the first cycle alone. For a report at time-out 8, the next one comes at 16.
TEST_P(TimeoutTest, ResendsThenReportsOncePerCycle) {
  const auto& c = GetParam();
  LinkCore core(LinkRules::For(c.kind, *c.model));
  core.Submit(Gain(0, 1), 1);
  ASSERT_TRUE(core.TakeHandedOver());
  int transmissions = 1;
  std::vector<int> errors;
  for (int t = 1; t <= 3 * c.errorAt; ++t) {
    const auto a = core.OnTimeout(c.resendLimit, false);
    if (a.kind == LinkCore::TimeoutAction::Resend) {
      EXPECT_EQ(a.frame, Gain(0, 1));
      // Resends must all come before the first report, since a later write could reach a device
      // that the user was told is gone.
      EXPECT_TRUE(errors.empty()) << "nothing is written again once the link gave up";
      ++transmissions;
    }
    if (a.kind == LinkCore::TimeoutAction::Error) {
      EXPECT_EQ(a.deviceId, kId);
      errors.push_back(t);
    }
  }
  EXPECT_EQ(transmissions, c.transmissions);
  ASSERT_EQ(errors.size(), 3u) << "one report a cycle, never one a time-out";
  EXPECT_EQ(errors[0], c.errorAt);
  EXPECT_EQ(errors[1], 2 * c.errorAt);
  // Giving up does not release the frame: only a reply does, so the queue behind it stays where it
  // is.
  EXPECT_TRUE(core.InFlight()) << "queued frames still wait for a reply that releases them";
}

// The report comes at resend limit + silent time-outs + 1. USB with limit 3 has 4 silent ones: 3 +
// 4 + 1 = 8. The serial worker, and the network worker for the Ht5533, have none, so limit 3
// reports at 4 and limit 0 at the very first time-out.
INSTANTIATE_TEST_SUITE_P(
    Workers, TimeoutTest,
    ::testing::Values(TimeoutCase{"UsbHandshake", LinkKind::Usb, &models::Ht5522(), 3, 4, 8},
                      TimeoutCase{"UsbHt5533", LinkKind::Usb, &models::Ht5533(), 3, 4, 8},
                      TimeoutCase{"UsbLimitZero", LinkKind::Usb, &models::Ht5511(), 0, 1, 5},
                      TimeoutCase{"UsbOnline", LinkKind::Usb, &models::Ht5522(), 1, 2, 6},
                      TimeoutCase{"NetHt5511", LinkKind::Net, &models::Ht5511(), 3, 4, 8},
                      TimeoutCase{"NetHt5522", LinkKind::Net, &models::Ht5522(), 1, 2, 6},
                      TimeoutCase{"NetHt5533GivesUpAtOnce", LinkKind::Net, &models::Ht5533(), 3, 4, 4},
                      TimeoutCase{"NetHt5533LimitZero", LinkKind::Net, &models::Ht5533(), 0, 1, 1},
                      TimeoutCase{"NetHandshakeLimitZero", LinkKind::Net, &models::Ht5522(), 0, 1, 5},
                      TimeoutCase{"SerialLimitZero", LinkKind::Serial, &models::Ht5522(), 0, 1, 1},
                      TimeoutCase{"SerialLimitThree", LinkKind::Serial, &models::Ht5533(), 3, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkCore, AnsweredFrameIsNeverSentAgainByATimeout) {
  for (LinkKind kind : {LinkKind::Usb, LinkKind::Net, LinkKind::Serial}) {
    LinkCore core(LinkRules::For(kind, models::Ht5522()));
    core.Submit(Gain(0, 1), 1);
    core.TakeHandedOver();
    core.ReleaseNext();  // its reply arrived
    // With limit 0 an unanswered frame would be reported by the fifth time-out at the latest, so
    // fifty quiet ones show that the reply ended the counting.
    for (int t = 0; t < 50; ++t) EXPECT_EQ(core.OnTimeout(0, false).kind, LinkCore::TimeoutAction::None);
  }
}

TEST(LinkCore, FreshFrameStartsFreshCounts) {
  LinkCore core(LinkRules::For(LinkKind::Usb, models::Ht5522()));
  core.Submit(Gain(0, 1), 1);
  core.Submit(Gain(0, 2), 1);
  core.TakeHandedOver();
  // Four is the most that USB stays silent with limit 0. If the count passed on to the second
  // frame, its first time-out would already report an error.
  for (int t = 0; t < 4; ++t) core.OnTimeout(0, false);  // four silent time-outs
  core.ReleaseNext();
  core.TakeHandedOver();
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(core.OnTimeout(0, false).kind, LinkCore::TimeoutAction::None) << t;
  EXPECT_EQ(core.OnTimeout(0, false).kind, LinkCore::TimeoutAction::Error);
}

// The core has to keep a copy of the last frame after its reply, because the forced resend writes
// it again with nothing in flight. The next time-out without the flag is quiet, so the frame is
// not pending again.
TEST(LinkCore, SerialForcedResendWritesTheAnsweredFrameOnce) {
  LinkCore core(LinkRules::For(LinkKind::Serial, models::Ht5522()));
  core.Submit(Gain(0, 1), 1);
  core.TakeHandedOver();
  core.ReleaseNext();
  const auto a = core.OnTimeout(1, true);
  ASSERT_EQ(a.kind, LinkCore::TimeoutAction::Resend);
  EXPECT_EQ(a.frame, Gain(0, 1));
  EXPECT_EQ(core.OnTimeout(1, false).kind, LinkCore::TimeoutAction::None);
}

// A forced resend does not use up the limit of 1: the frame is written twice more, and the third
// time-out reports, as the serial worker has no silent ones.
TEST(LinkCore, SerialForcedResendComesOnTopOfTheResendCount) {
  LinkCore core(LinkRules::For(LinkKind::Serial, models::Ht5522()));
  core.Submit(Gain(0, 1), 1);
  core.TakeHandedOver();
  EXPECT_EQ(core.OnTimeout(1, true).kind, LinkCore::TimeoutAction::Resend);   // forced
  EXPECT_EQ(core.OnTimeout(1, false).kind, LinkCore::TimeoutAction::Resend);  // the one resend
  EXPECT_EQ(core.OnTimeout(1, false).kind, LinkCore::TimeoutAction::Error);
}

// The same sequence as in the serial case, but here the flag must have no effect, so an answered
// frame stays off the wire.
TEST(LinkCore, OnlyTheSerialWorkerHasAForcedResend) {
  LinkCore core(LinkRules::For(LinkKind::Usb, models::Ht5522()));
  core.Submit(Gain(0, 1), 1);
  core.TakeHandedOver();
  core.ReleaseNext();
  EXPECT_EQ(core.OnTimeout(1, true).kind, LinkCore::TimeoutAction::None);
}

// The silent count comes from the model for the network worker only: the Ht5533 has 0 there but
// still 4 over USB. The reply time-out for keep-alives depends on the kind of link, 2000 ms for
// serial and 5000 ms for USB.
TEST(LinkRules, DifferBetweenWorkersAndModelsAsTheModelsSay) {
  EXPECT_EQ(LinkRules::For(LinkKind::Net, models::Ht5522()).silentTimeouts, models::Ht5522().netSilentTimeouts);
  EXPECT_EQ(LinkRules::For(LinkKind::Net, models::Ht5533()).silentTimeouts, 0);
  EXPECT_EQ(LinkRules::For(LinkKind::Usb, models::Ht5533()).silentTimeouts, 4);
  EXPECT_EQ(LinkRules::For(LinkKind::Serial, models::Ht5522()).keepAliveReplyTimeoutMs, 2000);
  EXPECT_EQ(LinkRules::For(LinkKind::Usb, models::Ht5522()).keepAliveReplyTimeoutMs, 5000);
}

}  // namespace
