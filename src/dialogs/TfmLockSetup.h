#pragma once
// "Lock Setting": sets the operation lock's password on the processor (code
// 47), then drops the link. The field starts with the default lock password
// (a setting) each time the dialog is shown. OK does nothing until four
// characters are typed. Offline it only says that a processor must be
// connected first.
//
// The lock command must reach the processor before the link is closed, and
// closing a worker drops what waits in its queue: the dialog therefore waits
// until the link has nothing in flight or waiting (or a few seconds have
// passed), then disconnects.

#include <QTimer>

#include "dialogs/LangDialog.h"

class DialogHost;
class PasswordEdit;
class QLabel;
class QPushButton;

class TfmLockSetup : public LangDialog {
  Q_OBJECT
 public:
  static constexpr int kCloseCheckMs = 100;
  static constexpr int kMaxCloseChecks = 50;

  TfmLockSetup(const LLanguage& language, DialogHost& host, QWidget* parent);

  QLabel* lblLockPassword;
  PasswordEdit* edName;
  QPushButton* btnOK;
  QPushButton* btnExit;
  QTimer tmClose;

 protected:
  void FormShow() override;
  // Once the lock is sent the dialog stays until the link is dropped.
  void reject() override;

 private:
  void RzBmpButton1Click();
  void tmCloseTimer();
  void btnExitClick();

  DialogHost& host_;
  int closeChecks_ = 0;
};
