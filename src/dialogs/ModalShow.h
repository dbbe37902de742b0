#pragma once
// Shows a dialog modally without a nested event loop: the user cannot reach
// the windows below it, and the caller returns at once. Replies, link errors
// and timers go on being handled by the one main loop; whoever waits for the
// dialog's answer connects to its finished signal.

#include <QDialog>

inline void ShowModal(QDialog* dialog) {
  if (!dialog) return;
  if (!dialog->isVisible()) {
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
  }
  dialog->raise();
  dialog->activateWindow();
}
