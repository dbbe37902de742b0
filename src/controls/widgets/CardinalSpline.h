#pragma once
// An open cardinal spline through points: between each two points the cubic
// Bezier whose tangents are tension x (next - previous), so tension 0.5 is the
// Catmull-Rom curve that 2-D libraries draw by default. The ends use
// themselves as their missing neighbour.
//
// The curve is added to paths already flattened into line segments within a
// quarter pixel: the band fill runs through 4096 points about a third of a
// pixel apart, and letting the painter flatten 4096 cubics on every repaint
// costs more than the rest of the plot together.

#include <QPainterPath>
#include <QPolygonF>

constexpr double kDefaultTension = 0.5;
constexpr double kFlatness = 0.25;  // pixels

// The curve through the points as a polyline (the first point included).
QPolygonF FlattenCardinalCurve(const QPolygonF& points, double tension = kDefaultTension,
                               double flatness = kFlatness);

// Starts a new figure of the path with the flattened curve.
void AddCardinalCurve(QPainterPath& path, const QPolygonF& points, double tension = kDefaultTension);
