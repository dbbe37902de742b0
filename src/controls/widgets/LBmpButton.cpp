/*
 * Keeps the press state of a skinned button and paints it from three flags: down_ lasts between
 * clicks, held_ spans one press of mouse or Space, and hot_ follows the pointer. Input handlers
 * change only held_ and hot_. A finished press, like click(), goes through userClick, which
 * settles down_ by the group rules and then emits the signal.
 */
#include "controls/widgets/LBmpButton.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controls/widgets/PlainText.h"

const LBmpButton::Skin& LBmpButton::DefaultSkin() {
  static const Skin skin{QColor(0x3a, 0x44, 0x52), QColor(0x4a, 0x57, 0x68), QColor(0x1c, 0x23, 0x2c),
                         QColor(0x12, 0x16, 0x1c), QColor(Qt::white)};
  return skin;
}

LBmpButton::LBmpButton(QWidget* parent) : LBmpButton(QString(), parent) {}

LBmpButton::LBmpButton(const QString& caption, QWidget* parent)
    : QWidget(parent), text_(caption), skin_(DefaultSkin()), caption_(skin_.caption) {
  // A mouse click leaves the keyboard focus where it was, so an edit box in use sees no focus-out.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
}

void LBmpButton::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  update();
}

void LBmpButton::setDown(bool down) {
  // Runs before the equality check, so setting a button that is already down still lifts others
  // that joined its group later.
  if (down && groupIndex_ > 0) releaseGroup();
  if (down_ == down) return;
  down_ = down;
  update();
}

void LBmpButton::releaseGroup() {
  if (!parentWidget()) return;
  for (LBmpButton* other : parentWidget()->findChildren<LBmpButton*>(Qt::FindDirectChildrenOnly)) {
    if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
      other->down_ = false;
      other->update();
    }
  }
}

void LBmpButton::setSkin(const Skin& skin) {
  skin_ = skin;
  // Drops a colour given to setCaptionColour, so set that after the skin.
  caption_ = skin.caption;
  update();
}

void LBmpButton::setCaptionColour(const QColor& colour) {
  caption_ = colour;
  update();
}

void LBmpButton::click() {
  if (!isEnabled()) return;
  userClick();
}

void LBmpButton::userClick() {
  if (groupIndex_ > 0) {
    // With A down in group 2, clicking B lowers B and lifts A. Clicking B again without
    // allowAllUp_ leaves it down, yet still emits.
    if (!down_) setDown(true);
    else if (allowAllUp_) setDown(false);
  }
  emit clicked();
}

QSize LBmpButton::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(text_) + 16, fm.height() + 10};
}

bool LBmpButton::event(QEvent* event) {
  // Qt would take a hint that looks like markup for markup.
  if (event->type() == QEvent::ToolTip) {
    if (toolTip().isEmpty()) {
      // Ignored, the event passes on to the parent, which may show its own hint.
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(toolTip()), this, QRect(),
                         toolTipDuration());
    }
    return true;
  }
  return QWidget::event(event);
}

void LBmpButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool pressed = down_ || held_;
  QColor face = pressed ? skin_.faceDown : (hot_ ? skin_.faceHot : skin_.face);
  if (!isEnabled()) face = face.darker(130);
  // The half-pixel inset centres the one-pixel border on pixels: a width of 80 runs from 0.5 to
  // 79.5.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, pressed ? face.darker(115) : face.lighter(125));
  g.setColorAt(1, pressed ? face.lighter(110) : face.darker(110));
  p.setPen(skin_.border);
  p.setBrush(g);
  p.drawRoundedRect(r, 3, 3);
  if (hasFocus()) {
    p.setPen(QPen(skin_.caption, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 2, 2);
  }
  p.setPen(isEnabled() ? caption_ : caption_.darker(160));
  p.drawText(rect().translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

void LBmpButton::enterEvent(QEnterEvent* event) {
  hot_ = true;
  update();
  QWidget::enterEvent(event);
}

void LBmpButton::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QWidget::leaveEvent(event);
}

void LBmpButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  held_ = true;
  update();
  event->accept();
}

void LBmpButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) {
    event->ignore();
    return;
  }
  held_ = false;
  update();
  event->accept();
  // Releasing outside the button cancels the click.
  if (rect().contains(event->position().toPoint())) userClick();
}

void LBmpButton::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is skipped here and on release, so a long Space press gives one click.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    held_ = true;
    update();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LBmpButton::keyReleaseEvent(QKeyEvent* event) {
  // Requiring held_ ignores a Space that was pressed elsewhere.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && held_) {
    held_ = false;
    update();
    event->accept();
    userClick();
    return;
  }
  QWidget::keyReleaseEvent(event);
}
