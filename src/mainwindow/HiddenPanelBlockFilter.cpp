/*
 * Returning true stops the two modal-block events at a panel that is not visible; everything else
 * is delivered normally.
 */
#include "mainwindow/HiddenPanelBlockFilter.h"

#include <QEvent>
#include <QWidget>

bool HiddenPanelBlockFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) return false;
  auto* panel = qobject_cast<QWidget*>(watched);
  return panel && !panel->isVisible();
}
