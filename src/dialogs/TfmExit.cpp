/*
 * Asks whether to quit, taking its label and buttons from ConfirmDialog and reporting the answer
 * through one of two signals.
 */
#include "dialogs/TfmExit.h"

#include <QLabel>
#include <QPushButton>

TfmExit::TfmExit(const LLanguage& language, QWidget* parent)
    : ConfirmDialog(language, parent, "lbExit", "btnOK", "btnCancel") {
  setObjectName(QStringLiteral("fmExit"));
  lbExit = message();
  btnOK = okButton();
  btnCancel = cancelButton();
  connect(btnOK, &QPushButton::clicked, this, &TfmExit::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfmExit::btnExitClick);
}

void TfmExit::FormShow() {
  setWindowTitle(Text("SID_INFO_TITLE"));
  lbExit->setText(Text("SID_EXIT_QUIT"));
  btnOK->setText(Text("SID_EXIT_OK"));
  btnCancel->setText(Text("SID_EXIT_CANCEL"));
}

void TfmExit::btnOKClick() {
  // Closes the dialog before the signal, so a directly connected slot runs with it already hidden.
  accept();
  emit exitConfirmed();
}

void TfmExit::btnExitClick() {
  reject();
  emit exitCancelled();
}
