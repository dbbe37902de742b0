#pragma once
// Plain filled panel of the window skin: a background for a group of controls.

#include <QColor>
#include <QFrame>

class LPanel : public QFrame {
  Q_OBJECT
 public:
  explicit LPanel(QWidget* parent = nullptr);
  LPanel(const QColor& colour, QWidget* parent = nullptr);

  QColor colour() const { return colour_; }
  void setColour(const QColor& colour);

 private:
  QColor colour_;
};
