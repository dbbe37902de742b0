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


// A unit that has been worked with: an edited program, presets 1, 3 and 30
// stored under names, each unlike the others, preset 3 current.
inline void PrepareStoredPresets(sim::SimDevice& device, std::initializer_list<int> presets = {1, 3, 30}) {
  const models::ModelParams& m = device.Model();
  RecordingHost host;
  host.updating = true;
  LUnitControl unit(m, host);
  unit.SetGain(1, 123);
  unit.SetMute(m.nIn, 1);
  unit.SetDelay(m.channels() - 1, 4800);
  unit.SetCurrentPresetName(MakePresetName("On Air"));
  device.SetImage(unit.Image());
  for (int n : presets) {
    LUnitControl stored(m, host);
    stored.SetGain(0, static_cast<unsigned>(10 * n));
    stored.SetDelay(m.nIn, static_cast<unsigned>(100 + n));
    EqBandRecord band{static_cast<uint16_t>(100 + n), static_cast<uint16_t>(50 + n), 20, 1};
    stored.SetBand(m.channels() - 1, 8, band, 1);
    stored.SetCurrentPresetName(MakePresetName("Preset " + std::to_string(n)));
    // The words at the end of the image too, so a transfer that drops them shows.
    std::vector<uint8_t> image = stored.Image();
    for (std::size_t i = image.size() - 10; i < image.size(); ++i) image[i] = static_cast<uint8_t>(0xC0 + n + i);
    device.StorePreset(n, image);
  }
  device.SetCurrentPreset(3);
}

// The frames of a log without the level requests and with resends taken once.
inline std::vector<BSTM> ChainFrames(const std::vector<sim::Bytes>& log) {
  std::vector<BSTM> out;
  for (const auto& f : WithoutResends(log))
    if (f[5] != cmd::CM_MCS_GET_LEVELS) out.push_back(f);
  return out;
}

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

// --- the frames each chain sends

inline BSTM Frame(uint8_t code) { return BuildFrame(CM_MCS_CMD(1, code)); }
inline BSTM Frame(uint8_t code, unsigned b) { return BuildFrame(CM_MCS_CMD(1, code, b)); }

inline std::vector<BSTM> StoreFrames(int preset, const PresetName& name) {
  return {BuildFrame(CM_MCS_PRESETNAME(1, name)), Frame(cmd::CM_MCS_STORE_PRESET, static_cast<unsigned>(preset)),
          Frame(cmd::CM_MCS_KEEP_ALIVE)};
}

inline std::vector<BSTM> RecallFrames(const models::ModelParams& m, int preset) {
  std::vector<BSTM> f{Frame(cmd::CM_MCS_RECALL_PRESET, static_cast<unsigned>(preset))};
  for (int b = 0; b <= m.lastProgramBlock(); ++b) f.push_back(Frame(cmd::CM_MCS_GET_PROGRAM_BLOCK, static_cast<unsigned>(b)));
  f.push_back(Frame(cmd::CM_MCS_KEEP_ALIVE));
  return f;
}

inline std::vector<BSTM> UploadFrames(const models::ModelParams& m, const std::vector<int>& presets) {
  std::vector<BSTM> f{BuildFrame(CM_MCS_READ_EEPROM(1, 0, 18))};
  for (int p : presets) {
    f.push_back(Frame(cmd::CM_MCS_SELECT_PRESET, static_cast<unsigned>(p)));
    for (int b = 0; b <= m.lastPresetBlock; ++b) f.push_back(Frame(cmd::CM_MCS_GET_PRESET_BLOCK, static_cast<unsigned>(b)));
  }
  f.push_back(Frame(cmd::CM_MCS_KEEP_ALIVE));
  return f;
}

// The whole-unit read that follows a factory default (and every connect).
inline std::vector<BSTM> ReadFrames(const models::ModelParams& m) {
  std::vector<BSTM> f{Frame(cmd::CM_MCS_GET_PRESET_LIST), Frame(cmd::CM_MCS_GET_PRESET_NO)};
  for (unsigned i = 0; i < 30; ++i) f.push_back(Frame(cmd::CM_MCS_GET_PRESET_NAME, i));
  for (int b = 0; b <= m.lastProgramBlock(); ++b) f.push_back(Frame(cmd::CM_MCS_GET_PROGRAM_BLOCK, static_cast<unsigned>(b)));
  f.push_back(Frame(cmd::CM_MCS_KEEP_ALIVE));
  return f;
}

}  // namespace e2e
