#pragma once
// A named part of a window (a dialog, a menu item, a control, a timer), found
// by its objectName among the window's children and theirs, as the tests
// reach every part of the window they did not build themselves.

#include <QObject>
#include <QString>

template <class T>
T* Child(const QObject& owner, const char* name) {
  T* part = owner.findChild<T*>(QString::fromLatin1(name));
  // A name no part has is a fault of the test itself.
  if (!part) qFatal("no part named %s in %s", name, qPrintable(owner.objectName()));
  return part;
}
