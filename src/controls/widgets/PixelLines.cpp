/*
 * Writes integer polylines straight into the memory of a 32-bit image. Both drawing functions mark
 * the first point, then let StepSegment report every later pixel of each segment, so a joint
 * between two segments is not drawn twice. Beside drops segments that cannot show before any
 * stepping, and the lambdas clip the remaining pixels one by one. An empty polyline, a null image
 * or another depth leaves the image untouched.
 */
#include "controls/widgets/PixelLines.h"

#include <cstdlib>

namespace {

// Steps from a to b (Bresenham), calling f(x, y) for each pixel after a.
template <typename F>
void StepSegment(QPoint a, QPoint b, F&& f) {
  int x = a.x(), y = a.y();
  const int dx = std::abs(b.x() - x), sx = x < b.x() ? 1 : -1;
  const int dy = -std::abs(b.y() - y), sy = y < b.y() ? 1 : -1;
  int err = dx + dy;
  while (x != b.x() || y != b.y()) {
    // Both tests need the same e2, taken before err changes. From (0,0) to (3,1), err starts at 2
    // and the pixels are (1,0), (2,1), (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    f(x, y);
  }
}

// Nothing of a segment wholly beside the area (widened by `pen` pixels) shows.
bool Beside(QPoint a, QPoint b, int w, int h, int pen) {
  return (a.x() < -pen && b.x() < -pen) || (a.x() >= w && b.x() >= w) || (a.y() < -pen && b.y() < -pen) ||
         (a.y() >= h && b.y() >= h);
}

}  // namespace

void DrawPolyline2px(QImage& image, const QPolygon& points, QRgb colour) {
  if (points.isEmpty() || image.isNull() || image.depth() != 32) return;
  const int w = image.width(), h = image.height();
  QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  const QRgb c = colour | 0xFF000000u;
  // The pen covers (x, y) to (x + 1, y + 1).
  auto stamp = [&](int x, int y) {
    for (int yy = y; yy <= y + 1; ++yy) {
      if (yy < 0 || yy >= h) continue;
      QRgb* row = bits + yy * stride;
      if (x >= 0 && x < w) row[x] = c;
      if (x + 1 >= 0 && x + 1 < w) row[x + 1] = c;
    }
  };
  stamp(points[0].x(), points[0].y());
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPoint a = points[i - 1], b = points[i];
    // The pen reaches one pixel right and down, so a line at x = -1 still colours column 0.
    if (!Beside(a, b, w, h, 1)) StepSegment(a, b, stamp);
  }
}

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
    // Adding 127 rounds to nearest: 200 at alpha 128 over 100 gives 38427 / 255 = 150.
    d = qRgb((r + qRed(d) * na + 127) / 255, (g + qGreen(d) * na + 127) / 255, (b + qBlue(d) * na + 127) / 255);
  };
  blend(points[0].x(), points[0].y());
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPoint p = points[i - 1], q = points[i];
    if (!Beside(p, q, w, h, 0)) StepSegment(p, q, blend);
  }
}
