#pragma once
// The exit confirmation. OK tells the main window that closing is confirmed and
// closes it again; Cancel closes the dialog and withdraws the confirmation.

#include "dialogs/ConfirmDialog.h"

class TfmExit : public ConfirmDialog {
  Q_OBJECT
 public:
  TfmExit(const LLanguage& language, QWidget* parent);

  QLabel* lbExit;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 signals:
  // OK: the main window sets its confirmation and closes.
  void exitConfirmed();
  // Cancel: the dialog is closed; the main window clears its confirmation.
  void exitCancelled();

 protected:
  void FormShow() override;

 private:
  void btnOKClick();
  void btnExitClick();
};
