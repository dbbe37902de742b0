#include "mainwindow/form/ControlFinder.h"

namespace form {

ControlIndex::ControlIndex(const QObject& root) {
  const QList<QObject*> all = root.findChildren<QObject*>();
  byName_.reserve(all.size());
  // A multi-hash hands out the newest of a name first: inserted backwards,
  // the first in the walk comes first.
  for (auto it = all.crbegin(); it != all.crend(); ++it) {
    const QString name = (*it)->objectName();
    if (!name.isEmpty()) byName_.insert(name, *it);
  }
}

}  // namespace form
