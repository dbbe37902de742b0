#pragma once
// A group box's frame, drawn as the style draws it but at a fraction of the
// cost. Fusion stretches a small translucent image over the whole box, its
// inside included, and Qt spreads the blending over a pool of threads: a
// page panel's frame takes hundreds of microseconds, and a page shows
// several. Where a frame's inside is one colour, the style draws only the
// frame around it and the inside is one fill, which blends the same pixels.

#include <QStyleOption>

class QPainter;
class QWidget;

namespace group_box_frame {

// Draws what widget->style()->drawPrimitive(QStyle::PE_FrameGroupBox,
// &frame, &painter, widget) draws, pixel for pixel.
void Draw(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget);

// Whether Draw puts this frame together from pieces on this painter (or
// leaves it to the style: small frames, another device, a frame whose
// pieces would not blend the same).
bool DrawsInPieces(QPainter& painter, const QStyleOptionFrame& frame, const QWidget* widget);

}  // namespace group_box_frame
