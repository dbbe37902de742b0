/*
 * Draws a segmented meter whose fill colours and segment spans come from the SegmentedMeter model.
 * A position or colour setter hands its value to the model, and the returned flag decides whether
 * a repaint is scheduled.
 */
#include "controls/widgets/LProgressBar.h"

#include <QPainter>

#include "controls/widgets/QtColour.h"

LProgressBar::LProgressBar(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rectangle first, so Qt need not erase the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(14, 132);
}

void LProgressBar::SetPosition(int p) { Changed(meter_.SetPosition(p)); }

void LProgressBar::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  update();
}

void LProgressBar::SetBevelInner(Bevel b) {
  if (b == bevelInner_) return;
  bevelInner_ = b;
  update();
}

void LProgressBar::SetBevelOuter(Bevel b) {
  if (b == bevelOuter_) return;
  bevelOuter_ = b;
  update();
}

QRect LProgressBar::SegmentRect(int i) const {
  const auto span = SegmentedMeter::SegmentSpan(i, meter_.SegmentCount(), height());
  return {0, span.top, width(), span.height};
}

void LProgressBar::PaintBevel(QPainter& p, QRect& r, Bevel b) const {
  if (b == Bevel::None || r.width() <= 0 || r.height() <= 0) return;
  const QColor shadow(128, 128, 128), light(255, 255, 255);
  const QColor& topLeft = b == Bevel::Lowered ? shadow : light;
  const QColor& bottomRight = b == Bevel::Lowered ? light : shadow;
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  // Shrinking the caller's rectangle nests the next bevel: at 14 by 132 the outer one takes the
  // edge and the inner one starts from 12 by 130.
  r.adjust(1, 1, -1, -1);
}

void LProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColorOf(color_));
  QRect inner = rect();
  PaintBevel(p, inner, bevelOuter_);
  PaintBevel(p, inner, bevelInner_);
  // Later segments lie over earlier ones, so each one's top outline is the
  // separator from the segment above.
  p.setPen(QColor(0, 0, 0));
  for (int i = 0; i < meter_.SegmentCount(); ++i) {
    const QRect r = SegmentRect(i);
    if (r.width() <= 0 || r.height() <= 0) continue;
    p.fillRect(r, QColorOf(meter_.Fill(i)));
    // A one-pixel pen makes drawRect cover one pixel more each way, so the shrink keeps the
    // outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}
