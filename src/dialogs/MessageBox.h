#pragma once
// An information box with one OK button, shown modally without waiting; it
// deletes itself when closed. `name` becomes its object name.

#include <QMessageBox>

inline QMessageBox* ShowMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& name) {
  auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}
