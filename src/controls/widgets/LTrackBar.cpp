#include "controls/widgets/LTrackBar.h"

#include <QStyleOptionSlider>

#include "controls/widgets/SharedPalette.h"

LTrackBar::LTrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  connect(this, &QSlider::valueChanged, this, &LTrackBar::changed);
  setFocusPolicy(Qt::StrongFocus);
}

LTrackBar::LTrackBar(int min, int max, Qt::Orientation orientation, QWidget* parent)
    : LTrackBar(orientation, parent) {
  setRange(min, max);
}

void LTrackBar::mousePressEvent(QMouseEvent* event) {
  emit mousePressed();
  QSlider::mousePressEvent(event);
}

void LTrackBar::initStyleOption(QStyleOptionSlider* option) const {
  QSlider::initStyleOption(option);
  if (option) option->palette = SharedPalette(option->palette);
}
