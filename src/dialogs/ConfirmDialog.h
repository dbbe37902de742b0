#pragma once
// A question with OK and Cancel: the layout shared by the exit, factory-default
// and EQ-reset confirmations. Each names its own controls and texts.

#include "dialogs/LangDialog.h"

class QLabel;
class QPushButton;

class ConfirmDialog : public LangDialog {
  Q_OBJECT
 public:
  ConfirmDialog(const LLanguage& language, QWidget* parent, const char* labelName, const char* okName,
                const char* cancelName);

  QLabel* message() const { return message_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QLabel* message_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
