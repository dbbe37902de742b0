#pragma once
// Helpers of the GUI tests: a main window built as the entry builds it, and a
// way to act on a modal dialog once it is up.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "comm/link/HidBackend.h"
#include "WindowParts.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

// A machine with no processor's HID device.
class NoHidBackend : public devlink::HidBackend {
 public:
  std::vector<devlink::HidDeviceInfo> Enumerate(uint16_t, uint16_t) override { return {}; }
  std::unique_ptr<devlink::HidDevice> Open(const std::string&, devlink::HidOpenError& error) override {
    error = devlink::HidOpenError::NotFound;
    return nullptr;
  }
};

// Start-up options that reach nothing: no network address, no serial port, no
// HID device. A scan finds nothing and sends nothing.
inline StartupOptions OfflineOptions() {
  StartupOptions o;
  o.networkAddress.clear();
  o.listSerialPorts = [] { return QStringList(); };
  o.hidBackend = std::make_shared<NoHidBackend>();
  return o;
}

// The window as the entry builds it, except that the scan the program starts
// 300 ms after start-up is not started: it would put a modal dialog over the
// window under test. Tests of the connection start it themselves. Every
// channel page is built, so that the tests reach every control by its name
// (the program builds a page when it is first shown; LazyPagesTest compares
// the two).
inline std::unique_ptr<TfmMain> MakeEditor(const models::ModelParams& model,
                                           const StartupOptions& options = OfflineOptions()) {
  auto w = CreateEditor(model, options);
  Child<QTimer>(*w, "tmStartConnect")->stop();
  w->BuildAllPages();
  return w;
}

// Runs action on the dialog as soon as it is visible (polling), from inside the
// modal loop that the code under test is about to start.
inline void WhenShown(QDialog* dialog, std::function<void()> action) {
  auto* timer = new QTimer(dialog);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action = std::move(action)] {
    if (!dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start();
}

// Every model, for tables of cases.
inline const models::ModelParams* const kAllModels[] = {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()};
