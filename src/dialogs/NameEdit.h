#pragma once
// Entry box of a name kept as Latin-1 bytes (channel and preset names): at
// most `bytes` characters, and a character Latin-1 cannot hold is refused as
// it is typed or pasted (`refused` is emitted), so a name is never stored
// with characters replaced.

#include <QLineEdit>

#include <functional>
#include <vector>

class QLabel;

class NameEdit : public QLineEdit {
  Q_OBJECT
 public:
  NameEdit(int bytes, QWidget* parent = nullptr);

  // Shows a name without its trailing blanks and carriage returns.
  void ShowName(const QString& name);
  // The text as the name's bytes (it holds Latin-1 characters only).
  QByteArray Bytes() const { return text().toLatin1(); }
  // True when every character of the text fits in Latin-1.
  static bool IsLatin1(const QString& text);

 signals:
  void refused();
};

// The note a dialog shows under its name boxes once one of them refused a
// character; hidden until then. `text` is asked for at that moment (the
// dialog's language may have changed since it was built).
QLabel* AddRefusalNote(QWidget* dialog, std::function<QString()> text, const std::vector<NameEdit*>& edits);
