#pragma once
// An XY plot of a few channels of points (the platform's XY plot as the
// transfer curves use it): each channel a polyline in its own pen, with or
// without a marker at every point, over a grid whose axes run over fixed
// ranges. Painted with QPainter; points outside the axes are clipped.

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <vector>

class LXYPlot : public QWidget {
  Q_OBJECT
 public:
  struct Channel {
    QColor colour = Qt::white;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    bool markers = false;  // a square at every point
    int markerSize = 5;    // its side in pixels
    std::vector<QPointF> points;
  };

  explicit LXYPlot(QWidget* parent = nullptr);

  void SetXAxis(double min, double max);
  void SetYAxis(double min, double max);
  double XMin() const { return xMin_; }
  double XMax() const { return xMax_; }
  double YMin() const { return yMin_; }
  double YMax() const { return yMax_; }
  // Axis labels every `step` of the axis unit.
  void SetGridStep(double step);

  // Channel i, created as needed.
  Channel& ChannelAt(int i);
  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  const std::vector<QPointF>& Points(int i) const;
  // Replaces channel i's points; repaints only when they differ.
  void SetPoints(int i, std::vector<QPointF> points);

  // The widget pixel of a plot point (the plot area lies inside the axis labels).
  QPointF PixelOf(const QPointF& value) const;
  QRectF PlotArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double xMin_ = -100, xMax_ = 20, yMin_ = -100, yMax_ = 20;
  double gridStep_ = 20;
  std::vector<Channel> channels_;
};
