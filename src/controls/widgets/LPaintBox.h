#pragma once
// A plain drawing area: whoever owns it paints it through `painter`, called
// on every paint with a painter on the box, so what it shows is always drawn
// from the owner's current state.

#include <QWidget>

#include <functional>

class QPainter;

class LPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit LPaintBox(QWidget* parent = nullptr);
  void setPainter(std::function<void(QPainter&)> painter) { painter_ = std::move(painter); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(QPainter&)> painter_;
};
