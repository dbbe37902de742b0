/*
 * Relays QComboBox's activated signal, which follows a user's choice, as changed. Changes by the
 * program run with signals blocked, and the wheel reaches handlers before the base class.
 */
#include "controls/widgets/LComboBox.h"

#include <QSignalBlocker>
#include <QWheelEvent>

LComboBox::LComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, &LComboBox::changed);
}

void LComboBox::setItemIndex(int index) {
  const QSignalBlocker block(this);
  setCurrentIndex(index);
}

void LComboBox::setItems(const QStringList& items) {
  const QSignalBlocker block(this);
  const int keep = currentIndex();
  clear();
  addItems(items);
  // Index 4 with three new items gives -1, no selection.
  setCurrentIndex(keep < count() ? keep : -1);
}

void LComboBox::wheelEvent(QWheelEvent* event) {
  bool handled = false;
  emit wheelTurned(event, &handled);
  if (handled) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}
