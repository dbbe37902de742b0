#include "controls/widgets/CardinalSpline.h"

#include <algorithm>
#include <cmath>

namespace {

// |cross product| of (p - a) with the chord d: the distance from the chord
// times the chord's length.
inline double CrossToChord(QPointF p, QPointF a, QPointF d) {
  return std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x()));
}

void AddBezier(QPolygonF& out, QPointF p0, QPointF c1, QPointF c2, QPointF p3, double flatness) {
  // The curve keeps within 3/4 of its control points' distance from the
  // chord. Most pieces of a 4096-point curve are a pixel long and flat: that
  // is found without a square root or a division.
  const QPointF d = p3 - p0;
  const double len2 = d.x() * d.x() + d.y() * d.y();
  double bulge;
  if (len2 < 1e-24) {
    bulge = 0.75 * std::max(std::sqrt(QPointF::dotProduct(c1 - p0, c1 - p0)),
                            std::sqrt(QPointF::dotProduct(c2 - p0, c2 - p0)));
  } else {
    const double cross = 0.75 * std::max(CrossToChord(c1, p0, d), CrossToChord(c2, p0, d));
    if (cross * cross <= flatness * flatness * len2) {  // bulge <= flatness
      if (p3 != out.back()) out.push_back(p3);
      return;
    }
    bulge = cross / std::sqrt(len2);
  }
  const int pieces = bulge <= flatness ? 1 : std::min(64, static_cast<int>(std::ceil(std::sqrt(bulge / flatness))));
  for (int j = 1; j <= pieces; ++j) {
    const double t = static_cast<double>(j) / pieces, u = 1 - t;
    const QPointF q = u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
    if (q != out.back()) out.push_back(q);
  }
}

}  // namespace

QPolygonF FlattenCardinalCurve(const QPolygonF& points, double tension, double flatness) {
  QPolygonF out;
  const qsizetype n = points.size();
  if (n == 0) return out;
  out.reserve(n + 16);
  out.push_back(points[0]);
  const double k = tension / 3;
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const QPointF& before = points[i > 0 ? i - 1 : 0];
    const QPointF& from = points[i];
    const QPointF& to = points[i + 1];
    const QPointF& after = points[i + 2 < n ? i + 2 : n - 1];
    AddBezier(out, from, from + k * (to - before), to - k * (after - from), to, flatness);
  }
  return out;
}

void AddCardinalCurve(QPainterPath& path, const QPolygonF& points, double tension) {
  const QPolygonF curve = FlattenCardinalCurve(points, tension);
  if (curve.isEmpty()) return;
  path.moveTo(curve[0]);
  for (qsizetype i = 1; i < curve.size(); ++i) path.lineTo(curve[i]);
}
