#pragma once
// Curves are polylines of up to 4096 integer points drawn on every repaint;
// stroking them as wide painter paths costs milliseconds. This draws them
// straight into the plot page's pixels: each segment stepped pixel by pixel
// (Bresenham) with a 2 x 2 pixel pen, clipped to the image.

#include <QColor>
#include <QImage>
#include <QPolygon>

// `image` must be Format_RGB32 or Format_ARGB32(_Premultiplied) with an opaque colour.
void DrawPolyline2px(QImage& image, const QPolygon& points, QRgb colour);

// A one-pixel polyline laid over the image with the colour's alpha, every
// pixel blended once where two segments meet.
void BlendPolyline1px(QImage& image, const QPolygon& points, QColor colour);
