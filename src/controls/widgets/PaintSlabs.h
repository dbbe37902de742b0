#pragma once
// Qt's raster painting hands any blend of more than 95 rows to its pool of
// threads and waits for them. For the widgets' blends (a slider's groove, a
// panel's frame) the hand-over costs more than the blending, and a page
// shows dozens of them. Painted a slab of rows at a time they stay on the
// window's thread; clipped to a rectangle the painter sets the pixels it
// sets unclipped.

#include <QRect>

#include <algorithm>

namespace paint_slabs {

constexpr int kRows = 95;

// Calls paint with each slab of r, top to bottom, of up to kRows rows.
template <typename Paint>
void InSlabs(const QRect& r, Paint paint) {
  for (int y = r.top(); y <= r.bottom(); y += kRows)
    paint(QRect(r.left(), y, r.width(), std::min(kRows, r.bottom() + 1 - y)));
}

}  // namespace paint_slabs
