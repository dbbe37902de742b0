#pragma once
// "Message List": a diagnostic text window opened from a hidden menu item.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfmMemo : public QDialog {
  Q_OBJECT
 public:
  explicit TfmMemo(QWidget* parent);

  QPlainTextEdit* Memo;
  QPushButton* bnClearMemo;
};
