#pragma once
// Up-down arrows (the platform's up-down control): a position in min..max
// stepped by one with the arrows, the Up and Down keys or the wheel.
//
// `changingEx` reports every step before the editors act on it, with the value
// the position goes to and the direction (+1 up, -1 down, 0 set by the
// program). An arrow pressed at the end of the range still reports the value
// beyond it, and the position stays; setting the position (clamped to
// min..max) reports only a change. Holding an arrow repeats the step.

#include <QTimer>
#include <QWidget>

class LUpDown : public QWidget {
  Q_OBJECT
 public:
  explicit LUpDown(QWidget* parent = nullptr);
  LUpDown(int min, int max, QWidget* parent = nullptr);

  int position() const { return position_; }
  int min() const { return min_; }
  int max() const { return max_; }
  // A narrower range clamps the position silently.
  void setMinMax(int min, int max);
  void setPosition(int position);

  // One step as an arrow gives it (+1 or -1).
  void Step(int direction);

  QSize sizeHint() const override { return {16, 24}; }

 signals:
  void changingEx(int newValue, int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void StopRepeat();

  int min_ = 0, max_ = 100, position_ = 0;
  int pressed_ = 0;  // the arrow held: +1 up, -1 down, 0 none
  QTimer repeat_;
};
