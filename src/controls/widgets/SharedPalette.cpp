#include "controls/widgets/SharedPalette.h"

#include <vector>

namespace {

// A window has a handful of distinct palettes; past this many a palette is
// handed on as it is, so that a program changing colours without end does not
// grow the list.
constexpr std::size_t kMostPalettes = 32;

}  // namespace

QPalette SharedPalette(const QPalette& palette) {
  // Never destroyed: a palette may hold a brush with a picture, which must
  // not outlive the application object.
  static auto* const shared = new std::vector<QPalette>;
  for (const QPalette& known : *shared)
    if (known == palette) {
      // The group a widget paints with (active, inactive, disabled) belongs
      // to the widget, not to the colours.
      QPalette p = known;
      p.setCurrentColorGroup(palette.currentColorGroup());
      return p;
    }
  if (shared->size() >= kMostPalettes) return palette;
  shared->push_back(palette);
  return palette;
}
