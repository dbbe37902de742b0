#pragma once
// Qt tells every widget of a window when a modal window opens over it or
// closes (QEvent::WindowBlocked and WindowUnblocked), hidden ones included;
// the event only passes down the tree. With every page built the window has
// thousands of widgets, nearly all on hidden page panels, and each progress
// window's show and close paid for all of them. This filter, installed on a
// page panel, keeps the two events from the panel's widgets while the panel
// is hidden: nothing there is on the screen to change.

#include <QObject>

class HiddenPanelBlockFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
