// The session's state machine alone: which event applies in which state and
// where it leads, and what the state says of the link.

#include <gtest/gtest.h>

#include <vector>

#include "session/SessionState.h"

namespace {

using S = SessionState;
using E = SessionMachine::Event;

// The machine driven from Offline along `path`; every event must apply.
SessionMachine Along(const std::vector<E>& path, Chain chain = Chain::Store) {
  // A refused event is only an EXPECT failure, so the loop goes on. The state in the message is
  // the one the event was refused in, as a refusal leaves the state alone. The same chain goes
  // along with every event of the path.
  SessionMachine m;
  for (E e : path) EXPECT_TRUE(m.On(e, chain)) << SessionStateName(m.State());
  return m;
}

// Without LockFound: the read begins straight from Online, as with a processor that is not locked.
const std::vector<E> kToReady{E::ScanShown, E::CandidateOpened, E::LinkAnswered, E::UnitAccepted, E::ReadBegins,
                              E::ReadShown};

// One machine goes through all rows, so each row starts in the state the row above ended in, and
// the rows cannot be reordered.
TEST(SessionMachine, TheConnectPathAndWhatEachStateSaysOfTheLink) {
  struct Step {
    E event;
    S state;
    // Linked turns true one step before the other two: after LinkAnswered the row reads true,
    // false, false, and only UnitAccepted adds online and answered.
    bool linked, online, answered, idle;
  };
  // Idle is true in the two Ready rows alone. Broken still counts as linked, online and answered;
  // it is the end of the link that clears all three.
  const Step steps[] = {{E::ScanShown, S::Scanning, false, false, false, false},
                        {E::CandidateOpened, S::Handshake, false, false, false, false},
                        {E::LinkAnswered, S::Linked, true, false, false, false},
                        {E::UnitAccepted, S::Online, true, true, true, false},
                        {E::LockFound, S::LockPrompt, true, true, true, false},
                        {E::ReadBegins, S::Reading, true, true, true, false},
                        {E::ReadShown, S::Ready, true, true, true, true},
                        {E::ChainBegins, S::Transfer, true, true, true, false},
                        {E::ChainEnds, S::Ready, true, true, true, true},
                        {E::BrokenOff, S::Broken, true, true, true, false},
                        {E::LinkEndedOffline, S::Offline, false, false, false, false}};
  SessionMachine m;
  for (const Step& s : steps) {
    SCOPED_TRACE(SessionStateName(s.state));
    // An ASSERT, since after a refused event the rows below would test the wrong state.
    ASSERT_TRUE(m.On(s.event, Chain::Upload));
    EXPECT_EQ(m.State(), s.state);
    EXPECT_EQ(m.IsLinked(), s.linked);
    EXPECT_EQ(m.IsOnline(), s.online);
    EXPECT_EQ(m.Answered(), s.answered);
    EXPECT_EQ(m.Idle(), s.idle);
  }
  EXPECT_EQ(m.RunningChain(), Chain::None);
}

TEST(SessionMachine, EventsThatDoNotApplyChangeNothing) {
  struct Case {
    const char* name;
    std::vector<E> path;
    E event;
  };
  // The two prefixes differ by UnitAccepted alone, the step that separates a link that answered
  // from an accepted processor.
  const std::vector<E> linked{E::ScanShown, E::CandidateOpened, E::LinkAnswered};
  const std::vector<E> online{E::ScanShown, E::CandidateOpened, E::LinkAnswered, E::UnitAccepted};
  const Case cases[] = {
      {"a link answer outside the handshake (a resend's)", linked, E::LinkAnswered},
      {"a second model answer", online, E::UnitAccepted},
      {"a lock state after the read began", kToReady, E::LockFound},
      {"a read offline", {}, E::ReadBegins},
      {"the unit shown when no read runs", online, E::ReadShown},
      {"a chain before the read", online, E::ChainBegins},
      {"a chain on a chain", [] {
         // This path ends in a running chain, begun by Along() with its default, Store.
         std::vector<E> p = kToReady;
         p.push_back(E::ChainBegins);
         return p;
       }(), E::ChainBegins},
      {"a break before the model was accepted", linked, E::BrokenOff},
      {"a failed attempt once accepted", online, E::AttemptFailed},
      {"a rescan while online", kToReady, E::RescanStarted},
      {"the scan shown while a candidate is tried", {E::ScanShown, E::CandidateOpened}, E::ScanShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The path runs with Store and the refused event carries Recall. A ChainBegins that was
    // refused but still wrote its chain would thus show up as Recall where Store is expected.
    SessionMachine m = Along(c.path);
    const S before = m.State();
    const Chain chain = m.RunningChain();
    EXPECT_FALSE(m.On(c.event, Chain::Recall));
    EXPECT_EQ(m.State(), before);
    EXPECT_EQ(m.RunningChain(), chain);
  }
}

TEST(SessionMachine, TheEndOfALinkForgetsTheChainAndTheAcknowledgementStep) {
  // Both ends must clear the same things; they differ in where they lead, LinkEnded back to
  // Scanning and LinkEndedOffline to Offline.
  for (E end : {E::LinkEnded, E::LinkEndedOffline}) {
    std::vector<E> path = kToReady;
    path.push_back(E::ChainBegins);
    SessionMachine m = Along(path, Chain::Download);
    // Set by hand, so that None after the end proves that the step was cleared and not just never
    // set.
    m.ExpectAck(AckStep::DownloadReset);
    ASSERT_EQ(m.RunningChain(), Chain::Download);
    ASSERT_TRUE(m.On(end));
    EXPECT_EQ(m.State(), end == E::LinkEnded ? S::Scanning : S::Offline);
    EXPECT_EQ(m.RunningChain(), Chain::None);
    EXPECT_EQ(m.PendingAck(), AckStep::None);
  }
}

TEST(SessionMachine, ARecallReadsBackUnderItsChainAndEndsReady) {
  std::vector<E> path = kToReady;
  path.push_back(E::ChainBegins);
  SessionMachine m = Along(path, Chain::Recall);
  // A read may begin from Transfer as well as from Online and LockPrompt, and it leaves the
  // running chain in place.
  ASSERT_TRUE(m.On(E::ReadBegins));
  EXPECT_EQ(m.State(), S::Reading);
  EXPECT_EQ(m.RunningChain(), Chain::Recall) << "the read is the recall's last step";
  // The chain ends while the read is still shown as running, so this event applies in Reading
  // without changing the state. ReadShown then leads to Ready.
  ASSERT_TRUE(m.On(E::ChainEnds));
  EXPECT_EQ(m.State(), S::Reading) << "the read's end shows the unit";
  ASSERT_TRUE(m.On(E::ReadShown));
  EXPECT_TRUE(m.Idle());
}

TEST(SessionMachine, ALockedProcessorWaitsForThePrompt) {
  SessionMachine m = Along({E::ScanShown, E::CandidateOpened, E::LinkAnswered, E::UnitAccepted});
  ASSERT_TRUE(m.On(E::LockFound));
  // LockFound sets this step itself; there is no ExpectAck() call before it.
  EXPECT_EQ(m.PendingAck(), AckStep::UnlockPrompt) << "no acknowledgement moves a locked processor on";
  EXPECT_TRUE(m.On(E::ReadBegins)) << "the right password reads the unit";
}

TEST(SessionMachine, ARefusedModelIsAnsweredButNotLinked) {
  SessionMachine m = Along({E::ScanShown, E::CandidateOpened, E::LinkAnswered, E::UnitRejected});
  EXPECT_EQ(m.State(), S::Rejected);
  EXPECT_TRUE(m.Answered());
  EXPECT_FALSE(m.IsLinked());
  EXPECT_FALSE(m.On(E::ReadBegins));
  // Leaving Rejected by way of the demo ends in Offline, while a read is refused there.
  EXPECT_TRUE(m.On(E::DemoEntered));
  EXPECT_EQ(m.State(), S::Offline);
}

}  // namespace
