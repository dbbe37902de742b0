#pragma once
// The window as the program starts it, connected over loopback TCP to a
// simulated processor: for GUI tests that need the session online and read.

#include <QTest>

#include <memory>

#include "GuiTestSupport.h"
#include "SimDevice.h"
#include "SimTcpServer.h"

struct OnlineEditor {
  // The processor's current preset is `currentPreset` (0 = F00).
  explicit OnlineEditor(const models::ModelParams& model, int currentPreset = 0) : device(model), server(device) {
    device.SetCurrentPreset(currentPreset);
    StartupOptions o = OfflineOptions();
    o.networkAddress = QStringLiteral("127.0.0.1");
    o.networkPort = server.Port();
    // The scan starts 300 ms after the window, as in the program.
    w = CreateEditor(model, o);
    w->BuildAllPages();  // every control reached by its name
  }
  // The scan, the handshake and the whole-unit read are over.
  bool Ready() {
    return QTest::qWaitFor([this] { return w->Session().State() == SessionState::Ready; }, 15000);
  }

  sim::SimDevice device;
  sim::SimTcpServer server;
  std::unique_ptr<TfmMain> w;
};
