#pragma once
// Base of the editor's dialogs: each made once, when the window first needs
// it, and kept until exit; each takes its captions from the language table every time it is shown, so a
// dialog already open keeps its language until it is shown again. Each has the
// main window's look, a fixed size and a close box unless it says otherwise.

#include <QDialog>

#include <optional>

#include "lang/LangTable.h"

class QPushButton;

class LangDialog : public QDialog {
  Q_OBJECT
 public:
  LangDialog(const LLanguage& language, QWidget* parent);

 protected:
  // Sets the captions; called on every show.
  virtual void FormShow() {}
  QString Text(const char* key) const { return language_.GetLangText(key); }
  // A push button of the dialog's button row, named as the forms name it.
  QPushButton* MakeButton(const char* objectName, const QString& caption);

  void showEvent(QShowEvent* event) override;

 private:
  const LLanguage& language_;
  std::optional<bool> formSized_;  // known at the first show
};
