#pragma once
// EQ band type (0 Peak, 1 Low Shelf, 2 High Shelf, 3 Low Pass, 4 High Pass,
// 5 Allpass 1, 6 Allpass 2) to the filter kind its curve is designed with.

#include <array>

#include "controls/curves/FilterKind.h"

namespace curves {

constexpr std::array<FilterKind, 7> PeqTypeKindMap = {
    FilterKind::Peak,      FilterKind::LowShelf, FilterKind::HighShelf, FilterKind::LowPass2,
    FilterKind::HighPass2, FilterKind::AllPass1, FilterKind::AllPass2};

// A type byte from a processor or a file may lie outside the table: it draws flat.
constexpr FilterKind PeqTypeKind(int type) {
  return type >= 0 && type < static_cast<int>(PeqTypeKindMap.size()) ? PeqTypeKindMap[type] : FilterKind::Flat;
}

// The kind a band's curve is drawn with: a bypassed band is flat whatever its type.
constexpr FilterKind BandCurveKind(int type, bool bypassed) {
  return bypassed ? FilterKind::Flat : PeqTypeKind(type);
}

}  // namespace curves
