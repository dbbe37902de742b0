#pragma once
// An information box with one OK button, shown modally without waiting above
// `parent`, in the window's look; it deletes itself when closed. `name`
// becomes its object name; the text shows as plain text.

#include <QMessageBox>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

inline QMessageBox* ShowMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& name) {
  QMessageBox* box = MakePlain(new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent));
  box->setObjectName(name);
  ApplyWindowLook(box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}
