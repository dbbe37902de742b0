#pragma once
// The window connected to the simulated processor for the transfer tests: file
// dialogs answered from a script, a folder for the files, the wire log cleared
// once the whole-unit read is over, and the frames each chain must send.

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "EditorRig.h"
#include "WindowParts.h"
#include "Await.h"
#include "RecordingHost.h"
#include "comm/model/Names.h"
#include "dialogs/TfmProcess.h"
#include "ScriptedChooser.h"

namespace e2e {


// Every value the progress bar took, with its maximum at the time.
struct ProgressLog {
  explicit ProgressLog(QProgressBar* bar) : bar(bar) {
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int v) { seen.push_back({v, this->bar->maximum()}); });
  }
  struct Step {
    int value;
    int maximum;
  };
  // The values from the last start at 0 on.
  std::vector<int> FromLastStart() const {
    std::vector<int> out;
    for (const Step& s : seen) {
      if (s.value == 0) out.clear();
      out.push_back(s.value);
    }
    return out;
  }
  bool NeverPastMaximum() const {
    for (const Step& s : seen)
      if (s.value > s.maximum) return false;
    return true;
  }
  QProgressBar* bar;
  std::vector<Step> seen;
};

// The window against one simulated processor, connected and read, ready for a
// transfer: the wire log holds only what comes after the read.
struct Connected {
  Connected(LinkKind kind, const models::ModelParams& model) : sim(kind, model), model(model) {}

  bool Start(const std::function<void(sim::SimDevice&)>& prepare = {}) {
    Launch(prepare);
    return ReachReady();
  }
  // The window started; its scan and read run from here.
  void Launch(const std::function<void(sim::SimDevice&)>& prepare = {}) {
    if (prepare) prepare(sim.device);
    StartupOptions o = OptionsFor(sim);
    o.fileChooser = files;
    w = StartEditor(model, o);
  }
  // The scan, the read and its closing keep-alive; then the log is cleared.
  bool ReachReady() {
    if (!Await([&] { return w->Session().State() == SessionState::Ready; })) return false;
    if (!Await([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000)) return false;
    sim.device.ClearLog();
    return true;
  }
  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // The chain has ended and the window is idle again.
  bool Idle() const {
    return w->Session().RunningChain() == Chain::None && w->Session().PendingAck() == AckStep::None && !Child<TfmProcess>(*w, "fmProcess")->isVisible() &&
           w->Session().State() == SessionState::Ready;
  }
  std::vector<BSTM> Chain() const { return ChainFrames(sim.device.Received()); }

  SimOn sim;
  const models::ModelParams& model;
  std::shared_ptr<ScriptedChooser> files = std::make_shared<ScriptedChooser>();
  QTemporaryDir dir;
  Editor w;
};

}  // namespace e2e
