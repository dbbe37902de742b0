#pragma once
// One palette object for each set of colours that the style paints with.
//
// The style keeps the pieces it paints (a slider's groove, its handle) in the
// pixmap cache, keyed by size, state and the palette's cache key. Every widget
// whose palette was resolved on its own (a slider on each channel's panel) has
// its own key even where the colours are the same, so each one paints its
// pieces anew. Handing the style the shared palette of the same colours lets
// equal pieces be painted once; the pixels are the same, as the style reads
// nothing but the colours.

#include <QPalette>

// The shared palette equal to `palette` in every colour of every group.
// Called on the user-interface thread only.
QPalette SharedPalette(const QPalette& palette);
