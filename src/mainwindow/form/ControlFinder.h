#pragma once
// Finds the controls of one channel (or one page) once, by their names: a
// prefix joined with the channel's suffix ("isGain" + "InA"). A name that is
// not found leaves its pointer null and is listed in `missing`, so a test can
// name what the form lacks and the handlers can test one flag.
//
// The names are looked up in an index of every named object under the root,
// taken in one walk of the widget tree (ControlIndex), so resolving the whole
// window costs one walk, not one walk a name.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace form {

class ControlIndex {
 public:
  // Every named object under root (root itself not included).
  explicit ControlIndex(const QObject& root);
  // Every named object under each of the roots, in their order.
  explicit ControlIndex(std::initializer_list<const QObject*> roots);

  // The first object of that name (in the order of a depth-first walk) that is a T; null when none.
  template <typename T>
  T* Find(const QString& name) const {
    for (auto it = byName_.constFind(name); it != byName_.cend() && it.key() == name; ++it)
      if (T* t = qobject_cast<T*>(it.value())) return t;
    return nullptr;
  }

 private:
  void Add(const QObject& root);
  QMultiHash<QString, QObject*> byName_;
};

class ControlFinder {
 public:
  ControlFinder(const ControlIndex& index, QString suffix, QStringList& missing)
      : index_(index), suffix_(std::move(suffix)), missing_(missing) {}

  const QString& suffix() const { return suffix_; }

  // prefix + the channel's suffix.
  template <typename T>
  void operator()(T*& field, const char* prefix) {
    Named(field, QString::fromLatin1(prefix) + suffix_);
  }
  // An exact name.
  template <typename T>
  void Named(T*& field, const QString& name) {
    field = index_.Find<T>(name);
    if (!field) missing_.append(name);
  }

 private:
  const ControlIndex& index_;
  QString suffix_;
  QStringList& missing_;
};

}  // namespace form
