#pragma once
// Confirmation before the processor is returned to its factory default.

#include "dialogs/ConfirmDialog.h"

class TfmFactory : public ConfirmDialog {
  Q_OBJECT
 public:
  TfmFactory(const LLanguage& language, QWidget* parent);

  QLabel* lbMessage;
  QPushButton* btnOK;
  QPushButton* bnCancel;

 signals:
  // OK: the main window sends the factory reset.
  void factoryResetConfirmed();

 protected:
  void FormShow() override;
};
