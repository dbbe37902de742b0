#pragma once
// A processor session without a window, against one simulated processor, with
// a log of what it signals. Connect() does what the scan does for the one
// candidate: it opens the link and waits for the whole-unit read to end.

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "Await.h"
#include "LinkKindName.h"
#include "SimFrames.h"
#include "session/ProcessorSession.h"

namespace e2e {

// Every signal of the session as one line ("ready", "chainStarted Store", ...).
struct SignalLog {
  explicit SignalLog(ProcessorSession& s) {
    using S = ProcessorSession;
    auto note = [this](std::string line) { lines.push_back(std::move(line)); };
    QObject::connect(&s, &S::stateChanged, [this](SessionState st) { states.push_back(st); });
    QObject::connect(&s, &S::attemptEnded, [note] { note("attemptEnded"); });
    QObject::connect(&s, &S::usbAccessDenied, [note] { note("usbAccessDenied"); });
    QObject::connect(&s, &S::unitAccepted, [note] { note("unitAccepted"); });
    QObject::connect(&s, &S::unitRejected, [note](const char* key) { note(std::string("unitRejected ") + key); });
    QObject::connect(&s, &S::lockPromptDue, [note] { note("lockPromptDue"); });
    QObject::connect(&s, &S::unitRead, [note] { note("unitRead"); });
    QObject::connect(&s, &S::ready, [note] { note("ready"); });
    QObject::connect(&s, &S::wentOffline, [note] { note("wentOffline"); });
    QObject::connect(&s, &S::linkLost, [note] { note("linkLost"); });
    QObject::connect(&s, &S::hungUp, [note] { note("hungUp"); });
    QObject::connect(&s, &S::chainStarted, [note](Chain c) { note(std::string("chainStarted ") + ChainName(c)); });
    QObject::connect(&s, &S::chainEnded, [note](Chain c) { note(std::string("chainEnded ") + ChainName(c)); });
    QObject::connect(&s, &S::progressPrepared,
                     [this](const char* key, int maximum) { progress.push_back({std::string(key), maximum, {}}); });
    QObject::connect(&s, &S::progressMoved, [this](int v) {
      if (!progress.empty()) progress.back().values.push_back(v);
    });
    QObject::connect(&s, &S::levelsArrived, [this](const std::vector<uint8_t>&) { ++levels; });
    QObject::connect(&s, &S::unitUploaded, [this](const std::vector<uint8_t>& bytes) { uploaded = bytes; });
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  struct Progress {
    std::string key;
    int maximum;
    std::vector<int> values;
  };
  std::vector<std::string> lines;
  std::vector<SessionState> states;
  std::vector<Progress> progress;
  std::vector<uint8_t> uploaded;
  int levels = 0;
};

struct SessionRig {
  SessionRig(LinkKind kind, const models::ModelParams& model)
      : model(model), sim(kind, model), session(model, SessionOptionsFor(sim)), log(session) {
    session.Start();
  }
  // Opens the link the scan would try for this kind.
  void Open() {
    switch (sim.kind) {
      case LinkKind::Net:
        session.OpenNetwork();
        session.ConnectNet();
        break;
      case LinkKind::Serial: session.ConnectCom(QString::fromStdString(sim.pty->SlavePath())); break;
      case LinkKind::Usb: session.ConnectUsb(); break;
    }
  }
  // Open, handshake, read; then the log is cleared.
  bool Connect() {
    Open();
    if (!Await([&] { return session.State() == SessionState::Ready; })) return false;
    if (!Await([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000)) return false;
    sim.device.ClearLog();
    return true;
  }
  std::vector<BSTM> Chain() const { return ChainFrames(sim.device.Received()); }
  // No chain, no acknowledgement awaited, no transfer data left.
  void ExpectNothingPending() const {
    EXPECT_EQ(session.PendingAck(), AckStep::None);
    EXPECT_EQ(session.RunningChain(), ::Chain::None);
    EXPECT_EQ(session.UploadingPreset(), ProcessorSession::kNoUploadPreset);
    EXPECT_EQ(session.DownloadingRecord(), 0);
  }

  const models::ModelParams& model;
  SimOn sim;
  ProcessorSession session;
  SignalLog log;
};

}  // namespace e2e
