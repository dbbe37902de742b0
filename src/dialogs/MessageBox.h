#pragma once
// An information box with one OK button, shown modally without waiting above
// `parent`, in the window's look; it deletes itself when closed. `name`
// becomes its object name.

#include <QMessageBox>

#include "dialogs/DialogLook.h"

inline QMessageBox* ShowMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& name) {
  auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  box->setObjectName(name);
  ApplyWindowLook(box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}
