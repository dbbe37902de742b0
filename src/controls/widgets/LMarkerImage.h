#pragma once
// A small picture that marks a position on a line (the delay markers): a
// pointer with a stem, drawn in one colour on a transparent ground.

#include <QColor>
#include <QWidget>

class LMarkerImage : public QWidget {
  Q_OBJECT
 public:
  explicit LMarkerImage(const QColor& colour, QWidget* parent = nullptr);

  QColor colour() const { return colour_; }
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};
