#pragma once
// "Hid Data": the traffic trace window. Lines are taken only while the window
// is shown, and it says when it is shown or hidden, so the link makes no
// lines while nobody looks; each new line is selected, so the list follows
// the traffic. The list keeps the newest
// kMaxLines lines, so a trace left open for hours does not eat the memory.

#include <QDialog>

class QListWidget;
class QPushButton;

class TfmHidData : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxLines = 20000;

  explicit TfmHidData(QWidget* parent);

  // Adds a line when the window is visible; user-interface thread only.
  void AddLine(const QString& line);
  int MaxLines() const { return maxLines_; }
  void SetMaxLines(int lines) { maxLines_ = lines > 0 ? lines : 1; }

  QListWidget* hbHidData;
  QPushButton* bnClear;

 signals:
  void shownChanged(bool shown);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int maxLines_ = kMaxLines;
};
