/*
 * Turns a label's mouse events into signals. pressed_ ties a left press to its release: the press
 * sets it, and the release, a hide, a focus loss or a lost grab or window clears it, so a drag
 * that was cut short cannot end as a click.
 */
#include "controls/widgets/LMouseLabel.h"

#include <QMouseEvent>

#include "controls/widgets/PlainText.h"

LMouseLabel::LMouseLabel(QWidget* parent) : QLabel(parent) {
  setMouseTracking(true);
  MakePlain(this);
}

LMouseLabel::LMouseLabel(const QString& text, QWidget* parent) : LMouseLabel(parent) { setText(text); }

void LMouseLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  emit mousePressed(event);
}

void LMouseLabel::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }

void LMouseLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Worked out before pressed_ is cleared, though clicked goes out after mouseReleased. A release
  // outside the label still arrives here, because the press grabs the mouse, but is no click.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressed_ = false;
  emit mouseReleased(event);
  if (click) emit clicked();
}

void LMouseLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit mouseLeft();
}

void LMouseLabel::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  pressed_ = false;
  emit dragCancelled();
}

void LMouseLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  pressed_ = false;
  emit dragCancelled();
}

bool LMouseLabel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
      pressed_ = false;
      emit dragCancelled();
      break;
    default:
      break;
  }
  return QLabel::event(event);
}
