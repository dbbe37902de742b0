#pragma once
// Drop-down list. Only a choice made by the user raises `changed`; an index set
// by the program is silent. The wheel is offered to `wheelTurned` first; when a
// handler sets handled, the wheel does not change the selection.

#include <QComboBox>

class QWheelEvent;

class LComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit LComboBox(QWidget* parent = nullptr);

  int itemIndex() const { return currentIndex(); }
  void setItemIndex(int index);  // silent
  void setItems(const QStringList& items);  // keeps the selected index where it can, silent

 signals:
  void changed(int index);
  void wheelTurned(QWheelEvent* event, bool* handled);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};
