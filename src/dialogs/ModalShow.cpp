/*
 * Picks the window a dialog should open above, reparents the hidden dialog to it, and then shows
 * it application-modal; a dialog already visible is only raised and activated.
 */
#include "dialogs/ModalShow.h"

#include <QApplication>
#include <QDialog>

QWidget* OpenerFor(const QWidget* dialog, QWidget* window) {
  QWidget* front = QApplication::activeModalWidget();
  return front && front != dialog ? front : window;
}

void StackOn(QWidget* dialog, QWidget* opener) {
  if (!dialog || !opener || dialog->isVisible()) return;
  QWidget* target = opener->window();
  if (dialog->parentWidget() == target) return;
  // Walks up from the target through its parents: making the dialog a child of its own descendant
  // would close a loop.
  for (const QWidget* w = target; w; w = w->parentWidget())
    if (w == dialog) return;
  // The flags are passed along because setParent without them would turn the dialog into an
  // embedded child widget.
  dialog->setParent(target, dialog->windowFlags());
  dialog->setAttribute(Qt::WA_Moved, false);
}

void ShowModal(QDialog* dialog, QWidget* window) {
  if (!dialog) return;
  if (!dialog->isVisible()) {
    StackOn(dialog, OpenerFor(dialog, window));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
  }
  dialog->raise();
  dialog->activateWindow();
}
