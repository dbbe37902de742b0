#pragma once
// Entry box of a name kept as Latin-1 bytes (channel and preset names): at
// most `bytes` characters, and a character Latin-1 cannot hold is refused as
// it is typed or pasted (`refused` is emitted), so a name is never stored
// with characters replaced.

#include <QLineEdit>

class NameEdit : public QLineEdit {
  Q_OBJECT
 public:
  NameEdit(int bytes, QWidget* parent = nullptr);

  // The text as the name's bytes (it holds Latin-1 characters only).
  QByteArray Bytes() const { return text().toLatin1(); }
  // True when every character of the text fits in Latin-1.
  static bool IsLatin1(const QString& text);

 signals:
  void refused();
};
