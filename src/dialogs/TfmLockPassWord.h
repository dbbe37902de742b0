#pragma once
// "UnLock Setting": the prompt for the operation lock's password while a
// locked processor connects. OK submits the password (code 45) and polls for
// the processor's verdict every 100 ms: a right password starts the whole-unit
// read (code 34), a wrong one lets the user try again, no verdict within 31
// checks drops the link, and so does Cancel. The verdict is the session's
// (DialogHost::PasswordVerdict).

#include <QTimer>

#include "dialogs/LangDialog.h"

class DialogHost;
class PasswordEdit;
class QLabel;
class QPushButton;

class TfmLockPassWord : public LangDialog {
  Q_OBJECT
 public:
  static constexpr int kCheckMs = 100;
  static constexpr int kMaxChecks = 30;  // the verdict is awaited for 31 checks

  TfmLockPassWord(const LLanguage& language, DialogHost& host, QWidget* parent);

  // The link went away: stop waiting and close, without another disconnect.
  void Abandon();

  QLabel* lblLockPassword;
  PasswordEdit* edName;
  QPushButton* btnOK;
  QPushButton* bnCancel;
  QTimer tmCheck;
  QTimer tmCmd;
  int CheckCount = 0;

 protected:
  void FormShow() override;
  // Escape is Cancel: the link is dropped.
  void reject() override;

 private:
  void RzBmpButton1Click();
  void tmCheckTimer();
  void tmCmdTimer();
  void bnCancelClick();
  void ResetField();

  DialogHost& host_;
};
