/*
 * Forwards each paint event to the owner's callback; with none set, nothing is drawn.
 */
#include "controls/widgets/LPaintBox.h"

#include <QPainter>

LPaintBox::LPaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void LPaintBox::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter p(this);
  painter_(p);
}
