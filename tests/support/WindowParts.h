#pragma once
// A named part of a window (a dialog, a menu item, a control, a timer), found
// by its objectName among the window's children and theirs, as the tests
// reach every part of the window they did not build themselves. A dialog the
// window makes when first needed is made when a test asks for it, as opening
// it would make it.

#include <QDialog>
#include <QMetaObject>
#include <QObject>
#include <QString>

template <class T>
T* Child(const QObject& owner, const char* name) {
  const QString objectName = QString::fromLatin1(name);
  T* part = owner.findChild<T*>(objectName);
  if (!part && owner.metaObject()->indexOfMethod("MakeDialog(QString)") >= 0) {
    QDialog* made = nullptr;
    QMetaObject::invokeMethod(const_cast<QObject*>(&owner), "MakeDialog", Qt::DirectConnection,
                              Q_RETURN_ARG(QDialog*, made), Q_ARG(QString, objectName));
    if (made) part = owner.findChild<T*>(objectName);
  }
  // A name no part has is a fault of the test itself.
  if (!part) qFatal("no part named %s in %s", name, qPrintable(owner.objectName()));
  return part;
}
