#pragma once
// What the user can reach in the window's scroll area: while a download runs
// nothing, afterwards everything that was there before.

#include <QApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>

#include <map>

#include "WindowParts.h"
#include "mainwindow/TfmMain.h"

namespace e2e {

// The shown widgets of the scroll area (the area itself included) that take
// input: enabled, and not a plain container that takes no focus.
inline QStringList UsableInScrollArea(TfmMain& w) {
  auto* area = Child<QScrollArea>(w, "scroller");
  const QWidget* containers[] = {area, area->viewport(), area->widget(), Child<QWidget>(w, "rzgMain")};
  QList<QWidget*> all = area->findChildren<QWidget*>();
  all.prepend(area);
  QStringList usable;
  for (QWidget* x : all) {
    if (!x->isVisible() || !x->isEnabled()) continue;
    const bool container = std::find(std::begin(containers), std::end(containers), x) != std::end(containers) ||
                           // the frames the area keeps its bars in
                           x->objectName().startsWith(QLatin1String("qt_scrollarea_"));
    if (container && x->focusPolicy() == Qt::NoFocus) continue;
    usable << (x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName());
  }
  return usable;
}

// Whether each widget of the scroll area and the menu bar is enabled.
inline std::map<const QWidget*, bool> EnabledStates(TfmMain& w) {
  std::map<const QWidget*, bool> states;
  auto* area = Child<QScrollArea>(w, "scroller");
  states[area] = area->isEnabled();
  for (const QWidget* x : area->findChildren<QWidget*>()) states[x] = x->isEnabled();
  states[w.menuBar()] = w.menuBar()->isEnabled();
  return states;
}

// The parts the user works in are usable: the page-button row, the preset bar,
// the shown page's panels, the scroll bars and the area's keys.
inline void ExpectReachableEnabled(TfmMain& w) {
  auto* area = Child<QScrollArea>(w, "scroller");
  EXPECT_TRUE(area->isEnabled());
  EXPECT_NE(area->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(area->horizontalScrollBar()->isEnabled());
  EXPECT_TRUE(area->verticalScrollBar()->isEnabled());
  EXPECT_TRUE(Child<QWidget>(w, "rzgFunction")->isEnabled());
  EXPECT_TRUE(Child<QWidget>(w, "rzgPreset")->isEnabled());
  for (QObject* o : Child<QWidget>(w, "rzgMain")->children()) {
    auto* panel = qobject_cast<QWidget*>(o);
    if (panel && !panel->isHidden()) {
      EXPECT_TRUE(panel->isEnabled()) << panel->objectName().toStdString();
    }
  }
  EXPECT_TRUE(w.menuBar()->isEnabled());
}

// One notch of the wheel down over the area; whether it scrolled.
inline bool TurnWheel(QScrollArea* area) {
  const int before = area->verticalScrollBar()->value();
  const QPointF at(20, 20);
  QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(area->viewport(), &wheel);
  return area->verticalScrollBar()->value() != before;
}

}  // namespace e2e
