#include "controls/widgets/PixelLines.h"

#include <cstdlib>

namespace {

struct Target {
  QRgb* bits;
  qsizetype stride;  // in pixels
  int w, h;
  QRgb colour;

  void Stamp(int x, int y) const {
    // The pen covers (x, y) to (x + 1, y + 1).
    for (int yy = y; yy <= y + 1; ++yy) {
      if (yy < 0 || yy >= h) continue;
      QRgb* row = bits + yy * stride;
      if (x >= 0 && x < w) row[x] = colour;
      if (x + 1 >= 0 && x + 1 < w) row[x + 1] = colour;
    }
  }

  void Segment(QPoint a, QPoint b) const {
    // Nothing of a segment wholly beside the image shows.
    if ((a.x() < -1 && b.x() < -1) || (a.x() >= w && b.x() >= w) || (a.y() < -1 && b.y() < -1) ||
        (a.y() >= h && b.y() >= h))
      return;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), sx = x < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - y), sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Stamp(x, y);
      if (x == b.x() && y == b.y()) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }
};

}  // namespace

void DrawPolyline2px(QImage& image, const QPolygon& points, QRgb colour) {
  if (points.isEmpty() || image.isNull() || image.depth() != 32) return;
  const Target t{reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height(),
                 colour | 0xFF000000u};
  if (points.size() == 1) {
    t.Stamp(points[0].x(), points[0].y());
    return;
  }
  for (qsizetype i = 1; i < points.size(); ++i) t.Segment(points[i - 1], points[i]);
}

namespace {

// Steps from a to b, calling f(x, y) for each pixel but the first.
template <typename F>
void StepSegment(QPoint a, QPoint b, F&& f) {
  int x = a.x(), y = a.y();
  const int dx = std::abs(b.x() - x), sx = x < b.x() ? 1 : -1;
  const int dy = -std::abs(b.y() - y), sy = y < b.y() ? 1 : -1;
  int err = dx + dy;
  while (x != b.x() || y != b.y()) {
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    f(x, y);
  }
}

}  // namespace

void BlendPolyline1px(QImage& image, const QPolygon& points, QColor colour) {
  if (points.isEmpty() || image.isNull() || image.depth() != 32) return;
  const int w = image.width(), h = image.height();
  QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  const int a = colour.alpha(), na = 255 - a;
  const int r = colour.red() * a, g = colour.green() * a, b = colour.blue() * a;
  auto blend = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    QRgb& d = bits[y * stride + x];
    d = qRgb((r + qRed(d) * na + 127) / 255, (g + qGreen(d) * na + 127) / 255, (b + qBlue(d) * na + 127) / 255);
  };
  blend(points[0].x(), points[0].y());
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPoint p = points[i - 1], q = points[i];
    if ((p.x() < 0 && q.x() < 0) || (p.x() >= w && q.x() >= w) || (p.y() < 0 && q.y() < 0) ||
        (p.y() >= h && q.y() >= h))
      continue;
    StepSegment(p, q, blend);
  }
}
