#pragma once
// Confirmation before a channel's EQ is reset. The channel is the one set by
// SetChannel last before the dialog is shown.

#include "dialogs/ConfirmDialog.h"

class TfmPeqRst : public ConfirmDialog {
  Q_OBJECT
 public:
  TfmPeqRst(const LLanguage& language, QWidget* parent);

  void SetChannel(int channel) { channel_ = channel; }
  int Channel() const { return channel_; }

  QLabel* lbReset;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 signals:
  // OK: the dialog is already hidden; the main window resets the channel's EQ.
  void resetConfirmed(int channel);

 protected:
  void FormShow() override;

 private:
  int channel_ = 0;
};
