/*
 * Asks before a channel's EQ is reset; OK hides the dialog, emits the channel number and then
 * accepts, while Cancel only rejects.
 */
#include "dialogs/TfmPeqRst.h"

#include <QLabel>
#include <QPushButton>

TfmPeqRst::TfmPeqRst(const LLanguage& language, QWidget* parent)
    : ConfirmDialog(language, parent, "lbReset", "btnOK", "btnCancel") {
  setObjectName(QStringLiteral("fmPeqRst"));
  lbReset = message();
  btnOK = okButton();
  btnCancel = cancelButton();
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // Hidden first, so that the window redrawn by the reset is not covered.
    hide();
    emit resetConfirmed(channel_);
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPeqRst::FormShow() {
  setWindowTitle(Text("SID_PEQRST"));
  lbReset->setText(Text("SID_PEQRST_RESET"));
  btnOK->setText(Text("SID_PEQRST_OK"));
  btnCancel->setText(Text("SID_PEQRST_CANCEL"));
  // Cancel takes the focus at each showing, so a stray press of the space bar does not reset
  // anything.
  btnCancel->setFocus();
}
