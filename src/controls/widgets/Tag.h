#pragma once
// Every control of a channel family carries its channel (or row) as its tag, so
// one handler serves the family and reads the channel from the sender.

#include <QObject>
#include <QVariant>

inline void SetTag(QObject* o, int tag) { o->setProperty("tag", tag); }
inline int TagOf(const QObject* o) {
  if (!o) return -1;
  const QVariant v = o->property("tag");
  return v.isValid() ? v.toInt() : -1;
}
