#pragma once
// The simulated processor on one link for the tests that run the session (with
// or without a window), and the frames a connect, a read and each transfer
// chain must put on the wire.

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FakeHid.h"
#include "RecordingHost.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimTcpServer.h"
#include "comm/link/LinkTypes.h"
#include "comm/model/LUnitControl.h"
#include "comm/model/Names.h"
#include "comm/protocol/Commands.h"
#include "session/SessionOptions.h"

namespace e2e {

using devlink::LinkKind;

// One simulated processor on one link.
struct SimOn {
  SimOn(LinkKind kind, const models::ModelParams& model) : kind(kind), device(model) {
    switch (kind) {
      case LinkKind::Net: server = std::make_unique<sim::SimTcpServer>(device); break;
      case LinkKind::Serial: pty = std::make_unique<sim::SimPty>(device); break;
      case LinkKind::Usb: break;
    }
    hid = std::make_shared<sim::FakeHidBackend>(device);
    hid->SetPresent(kind == LinkKind::Usb);
  }
  void HangUp() {
    if (server) server->HangUp();
    if (pty) pty->HangUp();
    if (kind == LinkKind::Usb) hid->Unplug();
  }
  LinkKind kind;
  sim::SimDevice device;
  std::unique_ptr<sim::SimTcpServer> server;
  std::unique_ptr<sim::SimPty> pty;
  std::shared_ptr<sim::FakeHidBackend> hid;
};

// Options that reach only `sim`, and whatever `extraPorts` adds after it.
inline SessionOptions SessionOptionsFor(const SimOn& sim, const QStringList& extraPorts = {}) {
  SessionOptions o;
  o.networkAddress.clear();
  QStringList ports = extraPorts;
  switch (sim.kind) {
    case LinkKind::Net:
      o.networkAddress = QStringLiteral("127.0.0.1");
      o.networkPort = sim.server->Port();
      break;
    case LinkKind::Serial: ports.prepend(QString::fromStdString(sim.pty->SlavePath())); break;
    case LinkKind::Usb: break;
  }
  o.listSerialPorts = [ports] { return ports; };
  o.hidBackend = sim.hid;
  return o;
}

// The requests of a connect and whole-unit read, in order.
inline std::vector<BSTM> ConnectAndReadFrames(const models::ModelParams& model, const Password* password = nullptr) {
  const uint8_t id = 1;
  std::vector<BSTM> f{BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_CONNECT)), BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_VERSION)),
                      BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_LOCK_STATE))};
  if (password) f.push_back(BuildFrame(CM_MCS_PASS_SUBMIT(id, 0, *password)));
  f.push_back(BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_PRESET_LIST)));
  f.push_back(BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_PRESET_NO)));
  for (unsigned i = 0; i < 30; ++i) f.push_back(BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_PRESET_NAME, i)));
  for (int b = 0; b <= model.lastProgramBlock(); ++b)
    f.push_back(BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_GET_PROGRAM_BLOCK, static_cast<unsigned>(b))));
  f.push_back(BuildFrame(CM_MCS_CMD(id, cmd::CM_MCS_KEEP_ALIVE)));
  return f;
}

// The processor's log with a frame repeated right after itself taken once: a
// resend under load is the link doing its work, not the window asking twice.
inline std::vector<BSTM> WithoutResends(const std::vector<sim::Bytes>& log) {
  std::vector<BSTM> out;
  for (const auto& f : log)
    if (out.empty() || out.back() != f) out.push_back(f);
  return out;
}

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
