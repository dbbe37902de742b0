#pragma once
// A label that reports the mouse: presses, moves (also without a button, for
// hover cursors), releases, clicks, leaving, and the end of a drag that no
// release will report: the label hidden, the focus or the window lost, or the
// mouse taken by another window (a modal dialog, a popup).

#include <QLabel>

class LMouseLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LMouseLabel(QWidget* parent = nullptr);
  LMouseLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void mousePressed(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);
  // A left-button press and release on the label.
  void clicked();
  void mouseLeft();
  // A press may be under way that will not be released here.
  void dragCancelled();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool pressed_ = false;
};
