/*
 * Plots channels of points over a labelled grid. Axis limits, grid step and points are stored in
 * value units, and PixelOf maps them into PlotArea at paint time, so a resize or a new axis range
 * leaves the points untouched. Painting goes from background to grid and labels, then clips and
 * draws the channels in index order, later ones on top.
 */
#include "controls/widgets/LXYPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kLeftMargin = 38;   // room for the Y labels
constexpr int kBottomMargin = 18; // room for the X labels
constexpr int kEdge = 8;
constexpr int kRightMargin = 14;  // half an X label beyond the last grid line

const QColor kBackground(0x00, 0x00, 0x00);
const QColor kGrid(0x00, 0x60, 0x00);
const QColor kAxis(0x00, 0xa0, 0x00);
const QColor kLabel(0xdc, 0xe3, 0xea);

// Labels round to whole numbers: 2.5 reads +3, and zero gets no sign.
QString AxisText(double v) {
  const long long n = std::llround(v);
  return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}

}  // namespace

LXYPlot::LXYPlot(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  channels_.resize(1);
}

void LXYPlot::SetXAxis(double min, double max) {
  // The negated test refuses NaN as well; equal limits would make PixelOf divide by zero.
  if (!(max > min)) return;
  xMin_ = min;
  xMax_ = max;
  update();
}

void LXYPlot::SetYAxis(double min, double max) {
  if (!(max > min)) return;
  yMin_ = min;
  yMax_ = max;
  update();
}

void LXYPlot::SetGridStep(double step) {
  if (!(step > 0)) return;
  gridStep_ = step;
  update();
}

// A negative index falls to 0, and a high one grows the list: index 3 with one channel makes four.
// Growth may move the elements, so references obtained earlier become invalid.
LXYPlot::Channel& LXYPlot::ChannelAt(int i) {
  if (i < 0) i = 0;
  if (static_cast<std::size_t>(i) >= channels_.size()) channels_.resize(static_cast<std::size_t>(i) + 1);
  return channels_[static_cast<std::size_t>(i)];
}

const std::vector<QPointF>& LXYPlot::Points(int i) const {
  static const std::vector<QPointF> none;
  return i >= 0 && static_cast<std::size_t>(i) < channels_.size() ? channels_[static_cast<std::size_t>(i)].points
                                                                    : none;
}

void LXYPlot::SetPoints(int i, std::vector<QPointF> points) {
  Channel& c = ChannelAt(i);
  if (c.points == points) return;
  c.points = std::move(points);
  update();
}

QRectF LXYPlot::PlotArea() const {
  return QRectF(kLeftMargin, kEdge, std::max(1, width() - kLeftMargin - kRightMargin),
                std::max(1, height() - kEdge - kBottomMargin));
}

QPointF LXYPlot::PixelOf(const QPointF& v) const {
  const QRectF a = PlotArea();
  // With x in -10..10, the value 0 lands halfway across; y is taken up from the bottom because
  // pixel rows grow downwards.
  return {a.left() + (v.x() - xMin_) / (xMax_ - xMin_) * a.width(),
          a.bottom() - (v.y() - yMin_) / (yMax_ - yMin_) * a.height()};
}

void LXYPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBackground);
  const QRectF area = PlotArea();

  // Grid and labels every step, from the lower end of each axis.
  QFont f = font();
  f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1.5));
  p.setFont(f);
  // The small addition keeps the last line when the division falls just short: 2.9999999999 counts
  // as 3 steps, giving four lines.
  const int steps = static_cast<int>(std::floor((xMax_ - xMin_) / gridStep_ + 1e-9));
  for (int i = 0; i <= steps; ++i) {
    const double vx = xMin_ + i * gridStep_;
    const double x = PixelOf({vx, yMin_}).x();
    // Rounding in i * gridStep_ can miss zero slightly, so the zero axis is matched with a
    // tolerance.
    p.setPen(std::abs(vx) < 1e-9 ? kAxis : kGrid);
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    p.setPen(kLabel);
    p.drawText(QRectF(x - 20, area.bottom() + 2, 40, kBottomMargin - 2), Qt::AlignHCenter | Qt::AlignTop,
               AxisText(vx));
  }
  const int ysteps = static_cast<int>(std::floor((yMax_ - yMin_) / gridStep_ + 1e-9));
  for (int i = 0; i <= ysteps; ++i) {
    const double vy = yMin_ + i * gridStep_;
    const double y = PixelOf({xMin_, vy}).y();
    p.setPen(std::abs(vy) < 1e-9 ? kAxis : kGrid);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(kLabel);
    p.drawText(QRectF(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter, AxisText(vy));
  }

  // Clipping starts only now because the labels lie outside the area; curves beyond the axis
  // limits are cut off.
  p.setClipRect(area.adjusted(-1, -1, 1, 1));
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const Channel& c : channels_) {
    if (c.points.empty()) continue;
    QPen pen(c.colour, c.width, c.style, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A lone point has no line and shows only through its marker.
    if (c.points.size() > 1) {
      QPainterPath path(PixelOf(c.points.front()));
      for (std::size_t k = 1; k < c.points.size(); ++k) path.lineTo(PixelOf(c.points[k]));
      p.drawPath(path);
    }
    if (c.markers) {
      p.setPen(QPen(c.colour, 1));
      p.setBrush(c.colour);
      for (const QPointF& v : c.points) {
        const QPointF px = PixelOf(v);
        const double side = c.markerSize;
        p.drawRect(QRectF(px.x() - side / 2.0, px.y() - side / 2.0, side, side));
      }
    }
  }
}
