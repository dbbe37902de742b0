#pragma once
// Slider with the behaviour the editors rely on: the position always lies in
// min..max (a value outside is clamped), and `changed` is emitted whenever the
// position changes, whether the user or the program moved it; setting the
// position it already has emits nothing. Handlers that must not act on the
// program's own moves test the window's updating flag.
//
// Vertical bars have their maximum at the top.

#include <QSlider>

class LTrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit LTrackBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
  LTrackBar(int min, int max, Qt::Orientation orientation, QWidget* parent = nullptr);

  int position() const { return value(); }
  void setPosition(int position) { setValue(position); }
  int min() const { return minimum(); }
  int max() const { return maximum(); }
  // Narrowing the range clamps the position (and emits `changed` when it moves).
  void setMinMax(int min, int max) { setRange(min, max); }
  int pageSize() const { return pageStep(); }
  void setPageSize(int size) { setPageStep(size); }

 signals:
  void changed(int position);
  void mousePressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // What the plain slider paints, a slab of rows at a time where the bar is
  // taller than a blend Qt keeps on the window's thread.
  void paintEvent(QPaintEvent* event) override;
  // The style is handed the shared palette of the bar's colours, so that bars
  // that look alike share the groove and handle the style has painted once.
  void initStyleOption(QStyleOptionSlider* option) const override;
};
