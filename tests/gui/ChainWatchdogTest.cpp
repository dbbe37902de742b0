// The watchdog of a chain's steps: wrong reply codes, the step time-out, and
// what the link still owes.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <vector>

#include "comm/protocol/CommandCodes.h"
#include "session/ChainWatchdog.h"

namespace {

// Drives one ChainWatchdog directly, with no window or link behind it. The fixture hands it two
// callbacks: one returns the codes a test puts in pending, the other counts breaks. A test opens a
// chain with Begin, announces requests with RequestSent and passes replies to Accept, whose result
// says whether the reply fits. The tests that let a time-out run out wait in qWaitFor, which keeps
// Qt's events running; the others read StepTimeoutMs or the result of Accept at once.
class ChainWatchdogTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> pending;  // what the link owes, as the window would tell
  int looks = 0;                 // how often the watchdog asked
  int breaks = 0;
  // Declared last, so the members its callbacks use are built before it and outlive it.
  ChainWatchdog watch{{[this] {
                         ++looks;
                         return pending;
                       },
                       [this] { ++breaks; }}};
};

TEST_F(ChainWatchdogTest, OutsideAChainNothingIsCheckedOrTimed) {
  watch.RequestSent(cmd::CM_MCS_GET_PRESET_NAME, 20);
  EXPECT_EQ(watch.StepTimeoutMs(), 0);
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_GET_PRESET_NAME, reply::kAck, 20));
  EXPECT_EQ(breaks, 0);
}

TEST_F(ChainWatchdogTest, AReplyOfAnotherCodeBreaksTheChainOffOnce) {
  watch.Begin();
  watch.RequestSent(cmd::CM_MCS_GET_PRESET_NAME, 1000);
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_GET_PRESET_NAME, reply::kPresetName, 1000));
  EXPECT_FALSE(watch.Accept(cmd::CM_MCS_GET_PRESET_NAME, reply::kAck, 1000));
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(watch.Watching());
  EXPECT_EQ(watch.StepTimeoutMs(), 0) << "no deadline after the break";
  // The same wrong reply now passes, because the break ended the watching; breaks stays at 1.
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_GET_PRESET_NAME, reply::kAck, 1000));
  EXPECT_EQ(breaks, 1);
}

TEST_F(ChainWatchdogTest, StepsAndTheirRepliesRestartTheDeadlineTheLevelPollDoesNot) {
  watch.Begin();
  watch.RequestSent(cmd::CM_MCS_DOWNLOAD, 10000);
  EXPECT_EQ(watch.StepTimeoutMs(), 10000);
  watch.RequestSent(cmd::CM_MCS_GET_LEVELS, 1000);
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_GET_LEVELS, reply::kLevels, 1000));
  // The poll ran under 1000 ms, yet the step's 10000 ms still stand.
  EXPECT_EQ(watch.StepTimeoutMs(), 10000);
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_DOWNLOAD, reply::kDownloadAck, 5000));
  EXPECT_EQ(watch.StepTimeoutMs(), 5000) << "the time-out the reply came under";
  EXPECT_FALSE(watch.Accept(cmd::CM_MCS_GET_LEVELS, reply::kAck, 1000)) << "the poll's replies are checked too";
}

TEST_F(ChainWatchdogTest, AReplyThatAnswersNoRequestIsLeftToTheHandlers) {
  watch.Begin();
  watch.RequestSent(cmd::CM_MCS_GET_PROGRAM_BLOCK, 1000);
  // Request code 0 marks a reply that answers nothing, so it is not compared with the block
  // request still open.
  EXPECT_TRUE(watch.Accept(0, reply::kPresetName, 1000));
  EXPECT_EQ(breaks, 0);
}

TEST_F(ChainWatchdogTest, AStepThatMovesNothingEndsAtItsTimeOut) {
  watch.Begin();
  QElapsedTimer clock;
  clock.start();
  watch.RequestSent(cmd::CM_MCS_GET_PRESET_BLOCK, 40);
  ASSERT_TRUE(QTest::qWaitFor([&] { return breaks == 1; }, 5000));
  EXPECT_GE(clock.elapsed(), 40);
  EXPECT_FALSE(watch.Watching());
}

TEST_F(ChainWatchdogTest, WhileTheLinkOwesAStepItsOwnTimeOutsDecide) {
  watch.Begin();
  pending = {cmd::CM_MCS_GET_PRESET_BLOCK};
  watch.RequestSent(cmd::CM_MCS_GET_PRESET_BLOCK, 10);
  // Three looks mean that the 10 ms ran out repeatedly and the step still owed in pending held off
  // the break each time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return looks >= 3; }, 5000));
  EXPECT_EQ(breaks, 0);
  // Only a level request left: the chain's own step is answered and moved nothing.
  pending = {cmd::CM_MCS_GET_LEVELS};
  ASSERT_TRUE(QTest::qWaitFor([&] { return breaks == 1; }, 5000));
}

TEST_F(ChainWatchdogTest, AnEndedChainHasNoDeadline) {
  watch.Begin();
  watch.RequestSent(cmd::CM_MCS_STORE_PRESET, 10000);
  watch.End();
  EXPECT_EQ(watch.StepTimeoutMs(), 0);
  EXPECT_TRUE(watch.Accept(cmd::CM_MCS_STORE_PRESET, reply::kLevels, 10000));
  EXPECT_EQ(breaks, 0);
}

}  // namespace
