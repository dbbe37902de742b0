#pragma once
// "Process": the progress window of every transfer. It has no logic of its
// own: the transfers set its text, the bar's maximum and position, and open
// and close it. It has no close box and Escape does not close it.

#include <QTimer>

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
  // The bar's position, as ProgressBar->setValue sets it, but painted when
  // the event loop comes round, at most once every kPaintMs: a chain that
  // moves the bar at a step does not wait for a paint of it.
  void SetPosition(int value);
  static constexpr int kPaintMs = 30;

  QProgressBar* ProgressBar;
  QStatusBar* StatusBar;

 protected:
  void FormShow() override;
  void reject() override {}

 private:
  QLabel* status_;
  QTimer paintPause_;
};
