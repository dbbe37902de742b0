#pragma once
// "Process": the progress window of every transfer. It has no logic of its
// own: the transfers set its text, the bar's maximum and position, and open
// and close it. It has no close box and Escape does not close it.

#include "dialogs/LangDialog.h"

class QLabel;
class QProgressBar;
class QStatusBar;

class TfmProcess : public LangDialog {
  Q_OBJECT
 public:
  TfmProcess(const LLanguage& language, QWidget* parent);

  void SetStatusText(const QString& text);
  QString StatusText() const;

  QProgressBar* ProgressBar;
  QStatusBar* StatusBar;

 protected:
  void FormShow() override;
  void reject() override {}

 private:
  QLabel* status_;
};
