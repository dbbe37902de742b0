#include "controls/widgets/LTrackBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

#include "controls/widgets/PaintSlabs.h"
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
  // Emitted before the base class handles the press, which may move the slider.
  emit mousePressed();
  QSlider::mousePressEvent(event);
}

void LTrackBar::paintEvent(QPaintEvent* event) {
  // The groove is as tall as the bar: drawn whole, a vertical bar's groove
  // and its highlight are two blends handed to the threads on every paint.
  // A bar taller than a slab has the style paint all of it within each slab
  // in turn, as the plain slider paints it otherwise. Not for tick marks,
  // which the editor's bars never show; nor where the painter does more
  // than shift by whole pixels (scaled, a clipped picture may be blended by
  // another path), nor where it clips already (a bar rendered through a
  // clipped painter): the slabs' clips would stack on its clip.
  const QRect area = event->rect() & rect();
  if (tickPosition() != NoTicks || area.height() <= paint_slabs::kRows) return QSlider::paintEvent(event);
  QPainter painter(this);
  const QTransform toDevice = painter.deviceTransform();
  if (painter.hasClipping() || toDevice.type() > QTransform::TxTranslate ||
      toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy())) {
    painter.end();
    return QSlider::paintEvent(event);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);  // as the plain slider paints
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  paint_slabs::InSlabs(area, [&](const QRect& slab) {
    painter.save();
    painter.setClipRect(slab, Qt::IntersectClip);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    painter.restore();
  });
}

void LTrackBar::initStyleOption(QStyleOptionSlider* option) const {
  QSlider::initStyleOption(option);
  if (option) option->palette = SharedPalette(option->palette);
}
