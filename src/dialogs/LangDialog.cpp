#include "dialogs/LangDialog.h"

#include <QPushButton>

#include "dialogs/DialogLook.h"

LangDialog::LangDialog(const LLanguage& language, QWidget* parent) : QDialog(parent), language_(language) {
  ApplyWindowLook(this);
  SetTitleButtons(this, TitleButtons::Close);
}

QPushButton* LangDialog::MakeButton(const char* objectName, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setMinimumWidth(80);
  return b;
}

void LangDialog::showEvent(QShowEvent* event) {
  FormShow();
  // A form that gives its own fixed size keeps it. The others are fixed
  // before the dialog is centred and mapped, so that both see the final size.
  if (!formSized_) formSized_ = minimumSize() == maximumSize();
  if (!*formSized_) FixDialogSize(this);
  QDialog::showEvent(event);
}
