#include "mainwindow/form/ControlFinder.h"

#include <iterator>

namespace form {

ControlIndex::ControlIndex(const QObject& root) { Add(root); }

ControlIndex::ControlIndex(std::initializer_list<const QObject*> roots) {
  // Added last to first, so that the first root's objects come first.
  for (auto it = std::rbegin(roots); it != std::rend(roots); ++it)
    if (*it) Add(**it);
}

void ControlIndex::Add(const QObject& root) {
  const QList<QObject*> all = root.findChildren<QObject*>();
  byName_.reserve(byName_.size() + all.size());
  // A multi-hash hands out the newest of a name first: inserted backwards,
  // the first in the walk comes first.
  for (auto it = all.crbegin(); it != all.crend(); ++it) {
    const QString name = (*it)->objectName();
    if (!name.isEmpty()) byName_.insert(name, *it);
  }
}

}  // namespace form
