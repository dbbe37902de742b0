/*
 * Refreshes the captions through FormShow just before the base class handles each show event, and
 * makes buttons that the dialog owns.
 */
#include "dialogs/LangDialog.h"

#include <QPushButton>

LangDialog::LangDialog(const LLanguage& language, QWidget* parent) : QDialog(parent), language_(language) {}

QPushButton* LangDialog::MakeButton(const char* objectName, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setMinimumWidth(80);
  return b;
}

void LangDialog::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}
