#pragma once
// Kinds of second-order sections the response curves are designed from.
// Stored as the 32-bit code the rest of the program passes around; a code
// outside 1..17 is not a kind and designs a flat curve.

#include <cstdint>

namespace curves {

enum class FilterKind : int32_t {
  Peak = 1,
  LowShelf = 2,
  HighShelf = 3,
  HighPass2 = 4,
  LowPass2 = 5,
  BandPass = 6,
  AllPass1 = 7,
  LowPass1 = 8,
  HighPass1 = 9,
  Flat = 10,
  ProtoLowPass1 = 11,   // 1 / (c1 s + 1)
  ProtoLowPass2 = 12,   // 1 / (s^2 + c1 s + 1)
  BesselLowPass2 = 13,  // 1 / (c2 s^2 + c1 s + 1)
  ProtoHighPass1 = 14,  // s / (s + c1)
  ProtoHighPass2 = 15,  // s^2 / (s^2 + c1 s + 1)
  BesselHighPass2 = 16, // s^2 / (s^2 + c1 s + c2)
  AllPass2 = 17,
};

constexpr bool IsFilterKind(int32_t code) { return code >= 1 && code <= 17; }
constexpr int32_t CodeOf(FilterKind k) { return static_cast<int32_t>(k); }

// Kinds whose design divides by Q.
constexpr bool UsesQ(FilterKind k) {
  switch (k) {
    case FilterKind::Peak:
    case FilterKind::LowShelf:
    case FilterKind::HighShelf:
    case FilterKind::HighPass2:
    case FilterKind::LowPass2:
    case FilterKind::BandPass:
    case FilterKind::AllPass2:
      return true;
    default:
      return false;
  }
}

constexpr bool UsesGain(FilterKind k) {
  return k == FilterKind::Peak || k == FilterKind::LowShelf || k == FilterKind::HighShelf;
}

}  // namespace curves
