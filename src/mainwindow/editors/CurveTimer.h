#pragma once
// The 1 ms one-shot timer with which an editor coalesces a burst of slider or
// drag events: each event records the newest value, the timer draws it once.
// A child of its editor, named as the documents name it (tests find it so).

#include <QString>
#include <QTimer>

inline void SetUpCurveTimer(QTimer& timer, const char* name) {
  timer.setObjectName(QString::fromLatin1(name));
  timer.setInterval(1);
  // Stopped before its handler runs, as if the handler disabled it first.
  timer.setSingleShot(true);
}
