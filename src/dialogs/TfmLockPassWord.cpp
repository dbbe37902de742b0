/*
 * Asks for the unlock password, hands it to the host and polls for the verdict with one-shot
 * timers. tmCheck repeats the question while the verdict is awaited, and tmCmd starts the unit
 * read one step after a right password. Cancel, Escape and a timeout share one path that stops
 * both timers and disconnects, while Abandon closes without disconnecting.
 */
#include "dialogs/TfmLockPassWord.h"

#include <QLabel>
#include <QPushButton>

#include "comm/protocol/Commands.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogHost.h"
#include "dialogs/DialogLook.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PasswordEdit.h"

TfmLockPassWord::TfmLockPassWord(const LLanguage& language, DialogHost& host, QWidget* parent)
    : LangDialog(language, parent), host_(host) {
  setObjectName(QStringLiteral("fmLockPassWord"));
  SetTitleButtons(this, TitleButtons::None);
  lblLockPassword = PlainLabel(QStringLiteral("UnLock Password"), this);
  lblLockPassword->setObjectName(QStringLiteral("lblLockPassword"));
  edName = new PasswordEdit(this);
  edName->setObjectName(QStringLiteral("edName"));
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  bnCancel = MakeButton("bnCancel", QStringLiteral("Cancel"));
  for (QPushButton* b : {btnOK, bnCancel}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmLockPassWord::RzBmpButton1Click);
  connect(bnCancel, &QPushButton::clicked, this, &TfmLockPassWord::bnCancelClick);
  connect(edName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);
  // OK is offered once the field holds a whole password.
  connect(edName, &QLineEdit::textChanged, this, [this](const QString& text) { btnOK->setEnabled(IsValidPassword(text)); });

  for (QTimer* t : {&tmCheck, &tmCmd}) {
    t->setInterval(kCheckMs);
    // One-shot, so a further check happens only if tmCheckTimer arms the timer again; leaving that
    // out ends the polling.
    t->setSingleShot(true);
  }
  tmCheck.setObjectName(QStringLiteral("tmCheck"));
  tmCmd.setObjectName(QStringLiteral("tmCmd"));
  connect(&tmCheck, &QTimer::timeout, this, &TfmLockPassWord::tmCheckTimer);
  connect(&tmCmd, &QTimer::timeout, this, &TfmLockPassWord::tmCmdTimer);

  LayOutPasswordDialog(this, lblLockPassword, edName, btnOK, bnCancel);
}

void TfmLockPassWord::FormShow() {
  setWindowTitle(Text("SID_UNLOCK_TITLE"));
  lblLockPassword->setText(Text("SID_UNLOCK_PASSWORD"));
  btnOK->setText(Text("SID_EXIT_OK"));
  bnCancel->setText(Text("SID_EXIT_CANCEL"));
  CheckCount = 0;
  ResetField();
}

void TfmLockPassWord::ResetField() {
  edName->setText(QStringLiteral("****"));
  edName->setFocus();
  edName->selectAll();
}

void TfmLockPassWord::RzBmpButton1Click() {
  if (!IsValidPassword(edName->text())) return;
  host_.SubmitPassword(PasswordBytes(edName->text()));
  // A new submission gets the full number of checks, and starting a running timer restarts it, so
  // two polls never run side by side.
  CheckCount = 0;
  tmCheck.start();
}

void TfmLockPassWord::tmCheckTimer() {
  ++CheckCount;
  switch (host_.PasswordVerdict()) {
    case 0:
      ShowMessageBox(this, Text("SID_INFO_TITLE"), Text("SID_PASSWORD_ERROR"), QStringLiteral("msgPasswordError"));
      ResetField();
      break;
    case 1:
      tmCmd.start();
      break;
    case DialogHost::kVerdictAwaited:
      // Checks 1 to 30 arm the timer again and the 31st gives up, about 3.1 seconds after the
      // password was submitted.
      if (CheckCount <= kMaxChecks) {
        tmCheck.start();
      } else {
        // The box outlives this dialog, which the cancel closes.
        ShowMessageBox(parentWidget(), Text("SID_INFO_TITLE"), Text("SID_CHECK_TIMEOUT"),
                       QStringLiteral("msgCheckTimeOut"));
        bnCancelClick();
      }
      break;
    default:
      break;
  }
}

void TfmLockPassWord::tmCmdTimer() {
  host_.StartUnitRead(cmd::kReplaceable);
  tmCheck.stop();
  LangDialog::accept();
}

void TfmLockPassWord::bnCancelClick() {
  // Both timers stop before the link goes, so no late check or unit read follows the disconnect.
  tmCheck.stop();
  tmCmd.stop();
  host_.Disconnect();
  LangDialog::reject();
}

void TfmLockPassWord::reject() { bnCancelClick(); }

void TfmLockPassWord::Abandon() {
  tmCheck.stop();
  tmCmd.stop();
  // Calls the base class directly, because this class's reject() would disconnect again. A hidden
  // dialog has nothing to close.
  if (isVisible()) LangDialog::reject();
}
