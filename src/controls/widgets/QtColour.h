/*
 * Unpacks the channels through RgbOf and adds alpha, opaque by default.
 */
#pragma once
// TColor (0x00BBGGRR) to QColor.

#include <QColor>

#include "controls/curves/Colours.h"

inline QColor QColorOf(TColor c, int alpha = 255) {
  const Rgb rgb = RgbOf(c);
  return QColor(rgb.r, rgb.g, rgb.b, alpha);
}
