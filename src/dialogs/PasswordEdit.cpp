/*
 * Holds the password rule in two places: the field limits what can be typed and turns it to upper
 * case, while IsValidPassword judges a whole text, including the value read from the settings.
 * PasswordBytes then turns such a text into one byte per character.
 */
#include "dialogs/PasswordEdit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QVBoxLayout>

bool IsValidPassword(const QString& text) {
  if (text.size() != kPasswordLength) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  }
  return true;
}

std::array<uint8_t, 4> PasswordBytes(const QString& text) {
  std::array<uint8_t, 4> bytes{};
  // The two bounds cut a longer text and leave zeros after a shorter one; "AB12" gives 0x41, 0x42,
  // 0x31, 0x32.
  for (int i = 0; i < kPasswordLength && i < text.size(); ++i) bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(text.at(i).unicode());
  return bytes;
}

QString DefaultLockPassword() {
  const QSettings settings(QStringLiteral("dsp-editor"), QCoreApplication::applicationName());
  const QString value = settings.value(QStringLiteral("lock/defaultPassword"), QString::fromLatin1(kBuiltInLockPassword))
                            .toString();
  return IsValidPassword(value) ? value : QString::fromLatin1(kBuiltInLockPassword);
}

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent) {
  setEchoMode(QLineEdit::Password);
  setMaxLength(kPasswordLength);
  // Zero to four characters pass here, so a short entry is still acceptable to the field; the
  // exact length is checked by IsValidPassword.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,4}")), this));
  // No input method: the password is plain ASCII.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  // textEdited is not emitted by setText, so the correction in forceUpperCase does not call itself
  // again.
  connect(this, &QLineEdit::textEdited, this, &PasswordEdit::forceUpperCase);
}

void PasswordEdit::forceUpperCase(const QString& text) {
  const QString upper = text.toUpper();
  if (upper == text) return;
  // setText moves the caret to the end, so its place is kept for edits made in the middle.
  const int caret = cursorPosition();
  setText(upper);
  setCursorPosition(caret);
}

void LayOutPasswordDialog(QDialog* dialog, QLabel* label, QLineEdit* field, QPushButton* ok, QPushButton* cancel) {
  auto* line = new QHBoxLayout;
  line->addWidget(label);
  line->addWidget(field, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(dialog);
  box->addLayout(line);
  box->addLayout(buttons);
  dialog->resize(300, 110);
}
