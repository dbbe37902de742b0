#pragma once
// Entry box of a band row. Enter and leaving the box both commit the entry,
// also when the text did not change (a committed band always reports, so the
// owner redraws and sends it). Leaving for another window or a popup menu is not
// a commit: the user comes back to the box.
//
// At most seven characters can be typed; a longer text set by the program
// ("20.16KHz") is shown whole.

#include <QLineEdit>

class EqEntryBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EqEntryBox(QWidget* parent = nullptr);

 signals:
  void entered();
  void mousePressed(QMouseEvent* event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
