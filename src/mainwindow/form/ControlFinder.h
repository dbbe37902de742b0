#pragma once
// Finds the controls of one channel (or one page) once, by their names: a
// prefix joined with the channel's suffix ("isGain" + "InA"). A name that is
// not found leaves its pointer null and is listed in `missing`, so a test can
// name what the form lacks and the handlers can test one flag.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace form {

class ControlFinder {
 public:
  ControlFinder(const QWidget& root, QString suffix, QStringList& missing)
      : root_(root), suffix_(std::move(suffix)), missing_(missing) {}

  const QString& suffix() const { return suffix_; }

  // prefix + the channel's suffix.
  template <typename T>
  void operator()(T*& field, const char* prefix) {
    Named(field, QString::fromLatin1(prefix) + suffix_);
  }
  // An exact name.
  template <typename T>
  void Named(T*& field, const QString& name) {
    field = root_.findChild<T*>(name);
    if (!field) missing_.append(name);
  }

 private:
  const QWidget& root_;
  QString suffix_;
  QStringList& missing_;
};

}  // namespace form
