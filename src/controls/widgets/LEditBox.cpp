/*
 * Adds commit and press signals to QLineEdit; key and focus events pass through the base class
 * before committed goes out.
 */
#include "controls/widgets/LEditBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

LEditBox::LEditBox(QWidget* parent) : QLineEdit(parent) {}

LEditBox::LEditBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void LEditBox::showText(const QString& text) {
  setText(text);
  setCaretToEnd();
}

void LEditBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QLineEdit::keyPressEvent(event);
  if (enter) emit committed();
}

void LEditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason r = event->reason();
  if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) emit committed();
}

void LEditBox::mousePressEvent(QMouseEvent* event) {
  // Emitted before the base class handles the press, so the base may still move a caret that a
  // handler has set.
  emit mousePressed();
  QLineEdit::mousePressEvent(event);
}
