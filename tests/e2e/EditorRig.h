#pragma once
// The real main window, headless, with the simulated processor behind one
// kind of link: TCP on loopback (a free port), a pseudo-terminal as the only
// serial port, or the fake HID device. The window starts as the program does:
// 300 ms after creation its scan begins.

#include <QDialog>
#include <QMessageBox>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeHid.h"
#include "LinkKindName.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimTcpServer.h"
#include "comm/link/LinkTypes.h"
#include "comm/protocol/Commands.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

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
inline StartupOptions OptionsFor(const SimOn& sim, const QStringList& extraPorts = {}) {
  StartupOptions o;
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

inline bool WaitFor(const std::function<bool()>& done, int ms = 15000) { return QTest::qWaitFor(done, ms); }

inline QSet<QWidget*> VisibleWindows() {
  QSet<QWidget*> out;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) out.insert(top);
  return out;
}

// The window as the program starts it. Every reply still goes to the window's
// dispatcher; the rig only counts the windows that appear while a reply is
// being handed over (there must be none: such work belongs to a timer).
struct Editor {
  std::unique_ptr<TfmMain> w;
  std::shared_ptr<int> windowsOpenedInHandOver = std::make_shared<int>(0);
  TfmMain* operator->() const { return w.get(); }
  TfmMain& operator*() const { return *w; }
};

inline Editor StartEditor(const models::ModelParams& model, const StartupOptions& options) {
  Editor e{CreateEditor(model, options)};
  TfmMain* w = e.w.get();
  auto count = e.windowsOpenedInHandOver;
  w->Session().LinkOwner()->setFrameHandler([w, count](const BSTM& frame, uint32_t) {
    const QSet<QWidget*> before = VisibleWindows();
    w->Session().OnDeviceReply(frame);
    for (QWidget* top : VisibleWindows())
      if (!before.contains(top)) ++*count;
  });
  w->show();
  return e;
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

// The message box of that name, if one is shown.
inline QMessageBox* VisibleBox(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->objectName() == QLatin1String(name) && box->isVisible())
      return box;
  return nullptr;
}

}  // namespace e2e

