#include "controls/widgets/LMarkerImage.h"

#include <QPainter>
#include <QPainterPath>

LMarkerImage::LMarkerImage(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);  // the line under it takes the mouse
}

void LMarkerImage::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void LMarkerImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = width(), h = height();
  // A head pointing down at the line's middle, with a stem to the bottom.
  QPainterPath head;
  head.moveTo(w * 0.2, h * 0.12);
  head.lineTo(w * 0.8, h * 0.12);
  head.lineTo(w * 0.5, h * 0.5);
  head.closeSubpath();
  p.setPen(QPen(colour_.darker(160), 1));
  p.setBrush(colour_);
  p.drawPath(head);
  p.setPen(QPen(colour_, 2));
  p.drawLine(QPointF(w * 0.5, h * 0.5), QPointF(w * 0.5, h * 0.9));
}
