#include "controls/widgets/GroupBoxFrame.h"

#include <QCache>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "controls/widgets/PaintSlabs.h"

namespace group_box_frame {
namespace {

// What a painting goes onto, as far as it decides how the frame's pixels
// blend: a raster image of 32-bit pixels (a window's backing store), at
// whole pixels of its scale, with the painter's hints, blending over what
// is there at full opacity.
struct Target {
  QImage::Format format = QImage::Format_RGB32;
  qreal dpr = 1;
  QPainter::RenderHints hints;
};

std::optional<Target> TargetOf(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !painter.device()) return std::nullopt;
  // A pixmap does not tell its pixels' format (a 30-bit one has 32 bits too).
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  Target t;
  t.format = static_cast<QImage*>(device)->format();
  if (t.format != QImage::Format_RGB32 && t.format != QImage::Format_ARGB32_Premultiplied) return std::nullopt;
  if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  t.dpr = painter.device()->devicePixelRatio();
  t.hints = painter.renderHints();
  // Logical pixels onto the device: its scale, shifted by whole device pixels.
  const QTransform m = painter.deviceTransform();
  if (m.type() > QTransform::TxScale || m.m11() != t.dpr || m.m22() != t.dpr || m.dx() != qRound(m.dx()) ||
      m.dy() != qRound(m.dy()) || t.dpr != qRound(t.dpr))
    return std::nullopt;
  return t;
}

// What the style's frame can depend on besides its rectangle's size: the
// room it leaves for a caption (or none), from the font's height; for a
// style that draws it so, the box's being enabled; and how it blends.
struct Key {
  QSize size;
  bool noCaption = false;  // and no check box
  int fontHeight = 0;
  bool enabled = true;
  QString style;
  Target target;
  bool operator==(const Key& o) const {
    return size == o.size && noCaption == o.noCaption && fontHeight == o.fontHeight && enabled == o.enabled &&
           style == o.style && target.format == o.target.format && target.dpr == o.target.dpr &&
           target.hints == o.target.hints;
  }
};

size_t qHash(const Key& k, size_t seed = 0) {
  return qHashMulti(seed, k.size.width(), k.size.height(), k.noCaption, k.fontHeight, k.enabled, k.style,
                    int(k.target.format), k.target.dpr, int(k.target.hints.toInt()));
}

// A frame's inside of one colour, in logical pixels from the frame's corner.
struct Inside {
  QRect rect;
  QColor fill;
  bool found = false;  // otherwise the style draws the whole frame
};

void StyleFrame(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget) {
  widget->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, widget);
}

// The style draws the frame around the inside, a band at a time: clipped to
// a rectangle it touches only the band's pixels, and those the same way as
// unclipped. The inside is one fill. Where the paint covers more than one
// rectangle (a child that paints all of itself is left out of it), each
// piece goes within one of them: clipped to any other shape, Qt takes a
// slower path.
void PaintAround(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget, const Inside& inside) {
  const QRect r = frame.rect;
  const QRect in = inside.rect.translated(r.topLeft());
  const QRect bands[4] = {QRect(QPoint(r.left(), r.top()), QPoint(r.right(), in.top() - 1)),
                          QRect(QPoint(r.left(), in.bottom() + 1), QPoint(r.right(), r.bottom())),
                          QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                          QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom()))};
  const auto paintWithin = [&](const QRect& within) {
    for (const QRect& band : bands)
      paint_slabs::InSlabs(band & within, [&](const QRect& slab) {
        painter.save();
        painter.setClipRect(slab, Qt::IntersectClip);
        StyleFrame(painter, frame, widget);
        painter.restore();
      });
    const QRect inner = in & within;
    if (inner.isEmpty()) return;
    painter.save();
    painter.setClipRect(inner, Qt::IntersectClip);
    paint_slabs::InSlabs(inner, [&](const QRect& slab) { painter.fillRect(slab, inside.fill); });
    painter.restore();
  };
  // Only what can reach the device: the paint's own clip or the whole
  // device, and the painter's clip (a slab outside them all costs a call).
  const QTransform toDevice = painter.deviceTransform();
  const QPaintEngine* engine = painter.paintEngine();
  const QRegion paintClip = engine ? engine->systemClip() : QRegion();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  const auto logical = [&](const QRect& onDevice) {
    return toDevice.inverted().mapRect(QRectF(onDevice)).toAlignedRect();
  };
  QRect reach = r;
  if (!paintClip.isEmpty()) reach &= logical(paintClip.boundingRect());
  else if (device && device->devType() == QInternal::Image)
    reach &= logical(QRect(QPoint(0, 0), static_cast<const QImage*>(device)->size()));
  if (painter.hasClipping()) reach &= painter.clipBoundingRect().toAlignedRect();
  // The paint's own clip is in device pixels: at a scale of 1 a whole-pixel
  // shift maps it onto the box's rectangles.
  const QPoint shift(qRound(toDevice.dx()), qRound(toDevice.dy()));
  const bool byParts = !painter.hasClipping() && toDevice.type() <= QTransform::TxTranslate &&
                       QPointF(shift) == QPointF(toDevice.dx(), toDevice.dy()) && paintClip.rectCount() > 1;
  if (!byParts) return paintWithin(reach);
  for (const QRect& part : paintClip.translated(-shift)) paintWithin(part & reach);
}

// The run of pixels around the middle one that have its colour.
std::pair<int, int> RunAroundMiddle(const std::vector<QRgb>& line) {
  const int mid = static_cast<int>(line.size()) / 2;
  int from = mid, to = mid + 1;
  while (from > 0 && line[from - 1] == line[mid]) --from;
  while (to < static_cast<int>(line.size()) && line[to] == line[mid]) ++to;
  return {from, to};
}

QImage Canvas(QSize logical, const Target& t, QImage::Format format) {
  QImage image(logical * t.dpr, format);
  image.setDevicePixelRatio(t.dpr);
  return image;
}

void Begin(QPainter& p, const Target& t) { p.setRenderHints(t.hints, true); }

// The style's frame along one line through the frame's middle, a row
// (across) or a column, in device pixels, over nothing: its own colours.
std::vector<QRgb> MiddleLine(const QStyleOptionFrame& frame, const QWidget* widget, const Target& t, bool across) {
  const QSize size = frame.rect.size();
  QImage image = Canvas(across ? QSize(size.width(), 1) : QSize(1, size.height()), t,
                        QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    Begin(p, t);
    p.translate(across ? QPoint(0, -(size.height() / 2)) : QPoint(-(size.width() / 2), 0));
    QStyleOptionFrame atOrigin = frame;
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    StyleFrame(p, atOrigin, widget);
  }
  std::vector<QRgb> line;
  const int n = across ? image.width() : image.height();
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());  // premultiplied, as stored
  for (int i = 0; i < n; ++i) line.push_back(pixels[across ? i : i * (image.bytesPerLine() / 4)]);
  return line;
}

// The inside as the runs of one colour across the frame's middle row and
// down its middle column show it, in whole logical pixels.
Inside FindInside(const QStyleOptionFrame& frame, const QWidget* widget, const Target& t) {
  const int step = qRound(t.dpr);
  const std::vector<QRgb> row = MiddleLine(frame, widget, t, true);
  const std::vector<QRgb> column = MiddleLine(frame, widget, t, false);
  const QRgb c = row[row.size() / 2];
  auto [x0, x1] = RunAroundMiddle(row);
  auto [y0, y1] = RunAroundMiddle(column);
  x0 = (x0 + step - 1) / step, y0 = (y0 + step - 1) / step, x1 /= step, y1 /= step;
  // The two lines meet in the same colour, and a fill puts down that pixel.
  const QColor fill = QColor::fromRgba(qUnpremultiply(c));
  if (column[column.size() / 2] != c || x1 <= x0 || y1 <= y0 || qPremultiply(fill.rgba()) != c) return {};
  return {QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)), fill, true};
}

// Blending is rounded differently on different paths (an image put down as
// it is, stretched, a fill), so the pieces are tried against the style's
// own frame on a patterned ground, painted as the target paints, around each
// corner of the inside, where the frame's parts meet it, and in its middle.
bool SameAsStyle(const QStyleOptionFrame& frame, const QWidget* widget, const Inside& inside, const Target& t) {
  constexpr int kTile = 24;
  const QRect in = inside.rect;
  const QRect whole(QPoint(0, 0), frame.rect.size());
  QImage ground = Canvas(QSize(kTile, kTile), t, t.format);
  for (int y = 0; y < ground.height(); ++y)
    for (int x = 0; x < ground.width(); ++x)
      ground.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 29) & 255, (x * y) & 255));
  QStyleOptionFrame atOrigin = frame;
  atOrigin.rect = whole;
  for (const QPoint around : {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()}) {
    const QPoint at = around - QPoint(kTile / 2, kTile / 2);
    if (!whole.intersects(QRect(at, QSize(kTile, kTile)))) continue;
    QImage byStyle = ground.copy(), byPieces = ground.copy();
    {
      QPainter p(&byStyle);
      Begin(p, t);
      p.translate(-at);
      StyleFrame(p, atOrigin, widget);
    }
    {
      QPainter p(&byPieces);
      Begin(p, t);
      p.translate(-at);
      PaintAround(p, atOrigin, widget, inside);
    }
    if (byStyle != byPieces) return false;
  }
  return true;
}

Inside Study(const QStyleOptionFrame& frame, const QWidget* widget, const Target& t) {
  const Inside inside = FindInside(frame, widget, t);
  return inside.found && SameAsStyle(frame, widget, inside, t) ? inside : Inside{};
}

// A few bytes a size; a window resized by hand leaves its old sizes behind.
QCache<Key, Inside>& Frames() {
  static QCache<Key, Inside> frames(512);
  return frames;
}

// The frame's inside if it is drawn in pieces here, else none.
const Inside* Pieces(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget) {
  // Up to a slab's rows, the style's own frame goes nowhere near the threads.
  if (!widget || frame.rect.height() <= paint_slabs::kRows || frame.rect.width() < 3) return nullptr;
  const std::optional<Target> target = TargetOf(painter);
  if (!target) return nullptr;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const Key key{frame.rect.size(),
                box && !box->isCheckable() && box->title().isEmpty(),
                frame.fontMetrics.height(),
                (frame.state & QStyle::State_Enabled) != 0,
                widget->style()->name(),
                *target};
  if (const Inside* known = Frames().object(key)) return known->found ? known : nullptr;
  Frames().insert(key, new Inside(Study(frame, widget, *target)));  // kept: its cost is 1 of 512
  const Inside* studied = Frames().object(key);
  return studied && studied->found ? studied : nullptr;
}

}  // namespace

void Draw(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget) {
  if (const Inside* inside = Pieces(painter, frame, widget)) PaintAround(painter, frame, widget, *inside);
  else StyleFrame(painter, frame, widget);
}

bool DrawsInPieces(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget) {
  return Pieces(painter, frame, widget) != nullptr;
}

}  // namespace group_box_frame
