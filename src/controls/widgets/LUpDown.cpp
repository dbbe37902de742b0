/*
 * Turns arrow presses, the wheel and the Up and Down keys into unit steps that all go through
 * Step, which updates the position and emits changingEx. A press steps at once and starts a timer
 * whose ticks step again until release or hiding stops it. pressed_ links the two: it gives the
 * repeat its direction and tells paintEvent which half to draw as held.
 */
#include "controls/widgets/LUpDown.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;
}  // namespace

LUpDown::LUpDown(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  resize(16, 24);
  repeat_.setSingleShot(false);
  connect(&repeat_, &QTimer::timeout, this, [this] {
    // The first tick arrives 400 ms after the press; from then on the interval is 80 ms.
    repeat_.setInterval(kRepeatMs);
    if (pressed_ != 0) Step(pressed_);
  });
}

LUpDown::LUpDown(int min, int max, QWidget* parent) : LUpDown(parent) { setMinMax(min, max); }

void LUpDown::setMinMax(int min, int max) {
  min_ = min;
  // A max below min collapses the range, since std::clamp needs ordered bounds: 10 and 5 give
  // 10..10.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  update();
}

void LUpDown::setPosition(int position) {
  const int p = std::clamp(position, min_, max_);
  if (p == position_) return;
  position_ = p;
  // The position is already stored, so a handler setting the same value again returns above
  // instead of recursing.
  emit changingEx(p, 0);
}

void LUpDown::Step(int direction) {
  const int d = direction > 0 ? 1 : -1;
  const int v = position_ + d;
  // Past the end the step is still reported, and the position stays.
  if (v >= min_ && v <= max_) position_ = v;
  // At 100 in 0..100, a step up emits (101, 1) while position() remains 100.
  emit changingEx(v, d);
}

void LUpDown::StopRepeat() {
  repeat_.stop();
  if (pressed_ != 0) {
    pressed_ = 0;
    update();
  }
}

void LUpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  pressed_ = event->position().y() < height() / 2.0 ? 1 : -1;
  update();
  Step(pressed_);
  repeat_.setInterval(kFirstRepeatMs);
  repeat_.start();
}

void LUpDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) StopRepeat();
}

void LUpDown::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A widget hidden while an arrow is held may not get the release, so the repeat ends here.
  StopRepeat();
}

void LUpDown::wheelEvent(QWheelEvent* event) {
  const int dy = event->angleDelta().y();
  if (dy == 0) return;
  Step(dy > 0 ? 1 : -1);
  event->accept();
}

void LUpDown::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: Step(1); break;
    case Qt::Key_Down: Step(-1); break;
    default: QWidget::keyPressEvent(event); return;
  }
}

void LUpDown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double half = all.height() / 2.0;
  const QColor face(0x3a, 0x45, 0x54), down(0x16, 0x1c, 0x24), edge(0x0e, 0x12, 0x17);
  const QColor arrow = isEnabled() ? QColor(0xdc, 0xe3, 0xea) : QColor(0x6a, 0x74, 0x80);
  for (int d : {1, -1}) {
    const QRectF r(all.left(), d > 0 ? all.top() : all.top() + half, all.width(), half);
    p.setPen(edge);
    p.setBrush(pressed_ == d ? down : face);
    p.drawRect(r);
    // A triangle pointing the way the arrow steps.
    const double w = std::min(r.width() * 0.55, r.height() * 0.9);
    const double cx = r.center().x(), cy = r.center().y();
    const double hh = w / 2.0 * 0.8;
    QPainterPath tri;
    // Pixel rows grow downwards, so for d = 1 the base lies below the centre and the tip above; d
    // = -1 mirrors it.
    tri.moveTo(cx - w / 2.0, cy + d * hh / 2.0);
    tri.lineTo(cx + w / 2.0, cy + d * hh / 2.0);
    tri.lineTo(cx, cy - d * hh / 2.0);
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPath(tri);
  }
  if (hasFocus()) {
    p.setPen(QColor(0x4a, 0xa8, 0xe8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all);
  }
}
