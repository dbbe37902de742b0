#pragma once
// Where the session stands with the processor: one state, the transfer chain
// that runs and what the next acknowledgement does, changed only through the
// events below (SessionMachine::On), so every transition is in one place.
//
//   Offline --scan shown--> Scanning --candidate opened--> Handshake (16 sent)
//   any but online --scan started--> Scanning
//   Handshake --16 answered--> Linked (19 sent)
//   Linked --model accepted--> Online (44 sent) --locked--> LockPrompt
//   Linked --model refused--> Rejected (the processor is told to let go)
//   Online, LockPrompt, Ready, Transfer --read begins--> Reading (the preset
//     list answered: at connect, after the password, after a link change or a
//     factory default; a recall acknowledged)
//   Reading --the unit shown--> Ready --chain begins--> Transfer --ends--> Ready
//   any online state --read or chain broken off--> Broken (dropped 300 ms later)
//   Handshake, Linked --attempt failed--> Scanning
//   any --link ended--> Scanning (the scan dialog shows) or Offline
//   any --demo--> Offline

#include <cstdint>

enum class SessionState { Offline, Scanning, Handshake, Linked, Rejected, Online, LockPrompt, Reading, Ready, Transfer, Broken };

const char* SessionStateName(SessionState state);

// The transfer chain that runs; at most one at a time.
enum class Chain { None, Store, Recall, Upload, Download, FactoryDefault, PresetFile };

const char* ChainName(Chain chain);

// What the next acknowledgement (reply code 1) does.
enum class AckStep {
  None,
  Recall,        // the recalled program is read back
  StoreName,     // the name was taken: the store command follows
  Store,         // stored: the chain ends
  FactoryReset,  // reset: the whole unit is read again
  SelectPreset,  // upload: the selected preset's blocks follow
  WriteHeader,   // download: the header was written, the presets follow
  Reread,        // a link change or copy: the whole unit is read again
  UnlockPrompt,  // locked: nothing, until the password dialog decides
  DownloadReset  // download: the processor was reset, the header follows
};

class SessionMachine {
 public:
  enum class Event {
    ScanShown,        // the scan dialog is shown (from Offline only)
    RescanStarted,    // the link button starts a scan
    CandidateOpened,  // a worker opened, the link request goes out
    AttemptFailed,    // the candidate never answered, or answered for another device
    LinkAnswered,     // the link request was answered
    UnitAccepted,     // the model and version are this editor's
    UnitRejected,     // they are not
    LockFound,        // the processor is locked
    ReadBegins,       // the preset list was answered, or a recall acknowledged
    ReadShown,        // the read's unit is in the window
    ChainBegins,      // a transfer chain starts
    ChainEnds,        // it ended
    BrokenOff,        // a read or chain cannot go on
    LinkEnded,        // the link was let go (scan dialog shown: Scanning)
    LinkEndedOffline, // the same with no scan dialog: Offline
    DemoEntered,      // the scan was left for working alone
  };

  SessionState State() const { return state_; }
  Chain RunningChain() const { return chain_; }
  AckStep PendingAck() const { return ack_; }

  // Applies an event; false (and nothing changes) when it does not apply in
  // the current state. `chain` goes with ChainBegins.
  bool On(Event event, Chain chain = Chain::None);

  // The next acknowledgement's step; None when taken.
  void ExpectAck(AckStep step) { ack_ = step; }

  // The processor answered the link request, and the link still stands.
  bool IsLinked() const;
  // The model was accepted and the link still stands.
  bool IsOnline() const;
  // A processor answered the model query in this attempt (the scan's result).
  bool Answered() const { return IsOnline() || state_ == SessionState::Rejected; }
  // Ready with no chain: a transfer may start.
  bool Idle() const { return state_ == SessionState::Ready; }

 private:
  SessionState state_ = SessionState::Offline;
  Chain chain_ = Chain::None;
  AckStep ack_ = AckStep::None;
};
