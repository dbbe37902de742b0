#pragma once
// A framed panel with an optional caption, the base of composite controls.

#include <QGroupBox>
#include <QStyleOption>

class LGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit LGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
  explicit LGroupBox(const QString& caption, QWidget* parent = nullptr) : QGroupBox(caption, parent) {}

  // The frame as the style is asked to draw it around this box.
  QStyleOptionFrame FrameOption() const;

 protected:
  // As QGroupBox paints, the frame drawn in pieces (see GroupBoxFrame.h).
  void paintEvent(QPaintEvent* event) override;
};
