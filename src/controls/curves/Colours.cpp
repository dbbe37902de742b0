/*
 * Checks at compile time that RgbOf takes red from the low byte.
 */
#include "controls/curves/Colours.h"

static_assert(RgbOf(0x0000FF) == Rgb{255, 0, 0}, "TColor 255 is red");
static_assert(RgbOf(0xFF0000) == Rgb{0, 0, 255}, "TColor 0xFF0000 is blue");
