/*
 * Turns session events into state changes. On checks the current state, returns false before it
 * writes anything when an event does not fit, and otherwise commits the next state at its end. The
 * running chain and the pending acknowledgement change inside the cases, after those refusals.
 * IsLinked and IsOnline are worked out from the state alone and serve On as guards, so a new state
 * has to be sorted into them as well.
 */
#include "session/SessionState.h"

const char* SessionStateName(SessionState state) {
  switch (state) {
    case SessionState::Offline: return "Offline";
    case SessionState::Scanning: return "Scanning";
    case SessionState::Handshake: return "Handshake";
    case SessionState::Linked: return "Linked";
    case SessionState::Rejected: return "Rejected";
    case SessionState::Online: return "Online";
    case SessionState::LockPrompt: return "LockPrompt";
    case SessionState::Reading: return "Reading";
    case SessionState::Ready: return "Ready";
    case SessionState::Transfer: return "Transfer";
    case SessionState::Broken: return "Broken";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn about a state that was added without a name.
  return "?";
}

const char* ChainName(Chain chain) {
  switch (chain) {
    case Chain::None: return "None";
    case Chain::Store: return "Store";
    case Chain::Recall: return "Recall";
    case Chain::Upload: return "Upload";
    case Chain::Download: return "Download";
    case Chain::FactoryDefault: return "FactoryDefault";
    case Chain::PresetFile: return "PresetFile";
  }
  return "?";
}

bool SessionMachine::IsLinked() const {
  switch (state_) {
    case SessionState::Linked:
    case SessionState::Online:
    case SessionState::LockPrompt:
    case SessionState::Reading:
    case SessionState::Ready:
    case SessionState::Transfer:
    case SessionState::Broken: return true;
    default: return false;
  }
}

// Linked is the one linked state that is not online: the link request was answered, but the model
// is not accepted yet.
bool SessionMachine::IsOnline() const { return IsLinked() && state_ != SessionState::Linked; }

bool SessionMachine::On(Event event, Chain chain) {
  using S = SessionState;
  const S s = state_;
  S next = s;
  switch (event) {
    case Event::ScanShown:
      if (s != S::Offline) return false;
      next = S::Scanning;
      break;
    case Event::RescanStarted:
      if (IsOnline()) return false;
      next = S::Scanning;
      break;
    case Event::CandidateOpened:
      next = S::Handshake;
      break;
    case Event::AttemptFailed:
      if (s != S::Handshake && s != S::Linked) return false;
      next = S::Scanning;
      break;
    case Event::LinkAnswered:
      if (s != S::Handshake) return false;
      next = S::Linked;
      break;
    case Event::UnitAccepted:
    case Event::UnitRejected:
      if (s != S::Linked) return false;
      next = event == Event::UnitAccepted ? S::Online : S::Rejected;
      break;
    case Event::LockFound:
      if (s != S::Online) return false;
      next = S::LockPrompt;
      ack_ = AckStep::UnlockPrompt;
      break;
    case Event::ReadBegins:
      // Broken still counts as online, so it is refused by name; otherwise a late reply could
      // revive a read that was broken off.
      if (!IsOnline() || s == S::Broken) return false;
      next = S::Reading;
      break;
    case Event::ReadShown:
      if (s != S::Reading) return false;
      next = S::Ready;
      break;
    case Event::ChainBegins:
      if (s != S::Ready || chain == Chain::None) return false;
      next = S::Transfer;
      chain_ = chain;
      break;
    case Event::ChainEnds:
      // A recall or factory default ends in its read, which shows the unit.
      chain_ = Chain::None;
      // A recall has already moved from Transfer to Reading by now, so only its chain is cleared
      // here and ReadShown brings Ready.
      if (s == S::Transfer) next = S::Ready;
      break;
    case Event::BrokenOff:
      if (!IsOnline()) return false;
      next = S::Broken;
      break;
    case Event::LinkEnded:
    case Event::LinkEndedOffline:
      // A chain broken off never goes on in the next session.
      chain_ = Chain::None;
      ack_ = AckStep::None;
      next = event == Event::LinkEnded ? S::Scanning : S::Offline;
      break;
    case Event::DemoEntered:
      next = S::Offline;
      break;
  }
  state_ = next;
  return true;
}
