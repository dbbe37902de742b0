/*
 * Asks before a factory reset and leaves the reset itself to whoever receives the signal; Cancel
 * just closes the dialog.
 */
#include "dialogs/TfmFactory.h"

#include <QLabel>
#include <QPushButton>

TfmFactory::TfmFactory(const LLanguage& language, QWidget* parent)
    : ConfirmDialog(language, parent, "lbMessage", "btnOK", "bnCancel") {
  setObjectName(QStringLiteral("fmFactory"));
  lbMessage = message();
  btnOK = okButton();
  bnCancel = cancelButton();
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // Emitted before accept(), so a directly connected slot runs while the dialog is still up.
    emit factoryResetConfirmed();
    accept();
  });
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmFactory::FormShow() {
  setWindowTitle(Text("SID_INFO_TITLE"));
  lbMessage->setText(Text("SID_FACTORY_DEFAULT"));
  btnOK->setText(Text("SID_EXIT_OK"));
  bnCancel->setText(Text("SID_EXIT_CANCEL"));
  bnCancel->setFocus();  // a stray Enter must not wipe the processor
}
