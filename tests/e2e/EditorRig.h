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

#include "LinkKindName.h"
#include "SimFrames.h"
#include "comm/link/LinkTypes.h"
#include "comm/protocol/Commands.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

namespace e2e {

using devlink::LinkKind;


// Options that reach only `sim`, and whatever `extraPorts` adds after it.
inline StartupOptions OptionsFor(const SimOn& sim, const QStringList& extraPorts = {}) {
  StartupOptions o;
  static_cast<SessionOptions&>(o) = SessionOptionsFor(sim, extraPorts);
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
  e.w->BuildAllPages();  // every control reached by its name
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

// The message box of that name, if one is shown.
inline QMessageBox* VisibleBox(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->objectName() == QLatin1String(name) && box->isVisible())
      return box;
  return nullptr;
}

}  // namespace e2e

