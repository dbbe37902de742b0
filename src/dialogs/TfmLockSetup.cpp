/*
 * Sends the lock command with the typed password, then keeps the dialog open until the link is
 * idle or the wait runs out, and disconnects. An active tmClose marks the waiting phase: it blocks
 * a second OK, closing by Cancel or Escape, and the enabling of OK by typing.
 */
#include "dialogs/TfmLockSetup.h"

#include <QLabel>
#include <QPushButton>

#include "comm/protocol/Commands.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogHost.h"
#include "dialogs/DialogLook.h"
#include "dialogs/PasswordEdit.h"

TfmLockSetup::TfmLockSetup(const LLanguage& language, DialogHost& host, QWidget* parent)
    : LangDialog(language, parent), host_(host) {
  setObjectName(QStringLiteral("fmLockSetup"));
  SetTitleButtons(this, TitleButtons::None);
  lblLockPassword = PlainLabel(QStringLiteral("Lock Password"), this);
  lblLockPassword->setObjectName(QStringLiteral("lblLockPassword"));
  edName = new PasswordEdit(this);
  edName->setObjectName(QStringLiteral("edName"));
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  btnExit = MakeButton("btnExit", QStringLiteral("Cancel"));
  for (QPushButton* b : {btnOK, btnExit}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmLockSetup::RzBmpButton1Click);
  connect(btnExit, &QPushButton::clicked, this, &TfmLockSetup::btnExitClick);
  connect(edName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);
  // OK is offered once the field holds a whole password.
  connect(edName, &QLineEdit::textChanged, this, [this](const QString& text) { btnOK->setEnabled(!tmClose.isActive() && IsValidPassword(text)); });

  tmClose.setObjectName(QStringLiteral("tmClose"));
  tmClose.setInterval(kCloseCheckMs);
  tmClose.setSingleShot(true);
  connect(&tmClose, &QTimer::timeout, this, &TfmLockSetup::tmCloseTimer);

  LayOutPasswordDialog(this, lblLockPassword, edName, btnOK, btnExit);
}

void TfmLockSetup::FormShow() {
  setWindowTitle(Text("SID_LOCK_TITLE"));
  lblLockPassword->setText(Text("SID_LOCK_PASSWORD"));
  btnOK->setText(Text("SID_EXIT_OK"));
  btnExit->setText(Text("SID_EXIT_CANCEL"));
  // A previous lock left both buttons disabled. They are enabled before the text is set, so that
  // the textChanged handler has the last word on OK when the text differs.
  btnOK->setEnabled(true);
  btnExit->setEnabled(true);
  edName->setText(DefaultLockPassword());
  edName->setFocus();
  edName->selectAll();
}

void TfmLockSetup::RzBmpButton1Click() {
  if (tmClose.isActive() || !IsValidPassword(edName->text())) return;
  if (!host_.IsOnline()) {
    // Nothing to lock: nothing is sent.
    reject();
    host_.ShowInformation("SID_INFO_CON_FIRST");
    return;
  }
  // The level poll would keep the link busy while the dialog waits for it.
  host_.StopLevelPoll();
  host_.SendCommand(CM_MCS_SET_LOCK(host_.GetDeviceId(), PasswordBytes(edName->text())), cmd::kAppend);
  btnOK->setEnabled(false);
  btnExit->setEnabled(false);
  // Counted anew for each lock, otherwise a reopened dialog would start with part of its wait used
  // up.
  closeChecks_ = 0;
  tmClose.start();
}

void TfmLockSetup::tmCloseTimer() {
  ++closeChecks_;
  // Checks 1 to 49 wait on while the link is busy; the 50th disconnects regardless, about 5
  // seconds after the command was sent.
  if (!host_.LinkIdle() && closeChecks_ < kMaxCloseChecks) {
    tmClose.start();
    return;
  }
  host_.Disconnect();
  accept();
}

void TfmLockSetup::btnExitClick() { reject(); }

void TfmLockSetup::reject() {
  if (tmClose.isActive()) return;
  LangDialog::reject();
}
