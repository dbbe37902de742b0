#pragma once
// The one-line information box for user errors. The caller fills lbMessage
// (usually with the text of a SID_ key) and shows the box modally.

#include "dialogs/LangDialog.h"

class QLabel;
class QPushButton;

class TfmInformation : public LangDialog {
  Q_OBJECT
 public:
  TfmInformation(const LLanguage& language, QWidget* parent);

  QLabel* lbMessage;
  QPushButton* btnOK;

 protected:
  void FormShow() override;
};
