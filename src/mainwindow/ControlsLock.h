#pragma once
// Takes the window's controls out of the user's reach while a download runs,
// and gives them back. Only what can be reached is disabled: the menu bar, the
// scroll area's bars and keyboard focus, and every part of the content on show
// (the page-button row, the preset bar, the shown page's panels). The hidden
// pages cannot be reached while the page buttons are off, so they are left
// alone: disabling the whole area would walk every widget of every page, each
// way. What shows is the same as with the whole area disabled.

#include <QPointer>
#include <QWidget>
#include <vector>

class QMenuBar;
class QScrollArea;

class ControlsLock {
 public:
  // `containers` are the plain panels of the area's content whose shown
  // children hold the controls (the content itself first); they stay enabled.
  void Lock(QScrollArea* area, QMenuBar* menuBar, const std::vector<QWidget*>& containers);
  // Enables again exactly what Lock disabled; harmless when not locked.
  void Unlock();
  bool Locked() const { return locked_; }

 private:
  void Disable(QWidget* w);

  bool locked_ = false;
  std::vector<QPointer<QWidget>> disabled_;
  QPointer<QScrollArea> area_;
  Qt::FocusPolicy areaFocus_ = Qt::NoFocus;
};
