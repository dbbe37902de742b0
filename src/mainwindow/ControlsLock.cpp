#include "mainwindow/ControlsLock.h"

#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

void ControlsLock::Disable(QWidget* w) {
  // A control already off for its own reason stays off afterwards.
  if (!w || !w->isEnabled()) return;
  w->setEnabled(false);
  disabled_.emplace_back(w);
}

void ControlsLock::Lock(QScrollArea* area, QMenuBar* menuBar, const std::vector<QWidget*>& containers) {
  if (locked_) return;
  locked_ = true;
  Disable(menuBar);
  if (area) {
    Disable(area->horizontalScrollBar());
    Disable(area->verticalScrollBar());
    // The keys of a focused area would scroll it, disabled bars or not.
    area_ = area;
    areaFocus_ = area->focusPolicy();
    area->setFocusPolicy(Qt::NoFocus);
    if (area->hasFocus()) area->clearFocus();
  }
  for (QWidget* container : containers) {
    if (!container) continue;
    for (QObject* o : container->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // A hidden page's panel cannot be reached; a container is walked itself.
      if (!w || w->isWindow() || w->isHidden()) continue;
      if (std::find(containers.begin(), containers.end(), w) != containers.end()) continue;
      Disable(w);
    }
  }
}

void ControlsLock::Unlock() {
  if (!locked_) return;
  locked_ = false;
  for (const QPointer<QWidget>& w : disabled_)
    if (w) w->setEnabled(true);
  disabled_.clear();
  if (area_) area_->setFocusPolicy(areaFocus_);
  area_.clear();
}
