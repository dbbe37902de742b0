#pragma once
// The password field of the lock dialogs and the rules of a password: exactly
// four printable ASCII characters, typed in upper case, never shown.

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstdint>

constexpr int kPasswordLength = 4;
// What the lock field offers until the user's setting says otherwise.
inline constexpr const char* kBuiltInLockPassword = "8305";

// Four characters, each printable ASCII (blank to tilde).
bool IsValidPassword(const QString& text);
// The four bytes sent; only for a valid password.
std::array<uint8_t, 4> PasswordBytes(const QString& text);
// The lock dialog's default password: the setting "lock/defaultPassword", or
// the built-in one when it is not set or not a valid password.
QString DefaultLockPassword();

class QDialog;
class QLabel;
class QPushButton;

// Both lock dialogs: the label and field on one line, OK and Cancel below.
void LayOutPasswordDialog(QDialog* dialog, QLabel* label, QLineEdit* field, QPushButton* ok, QPushButton* cancel);

class PasswordEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit PasswordEdit(QWidget* parent = nullptr);

 private:
  void forceUpperCase(const QString& text);
};
