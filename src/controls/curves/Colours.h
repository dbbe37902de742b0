#pragma once
// Colour tables shared by the plots, the EQ band table and the main window.
// Colours are kept as the processor software writes them: 0x00BBGGRR
// (blue-green-red), so 0x0000FF is red. Convert with RgbOf before painting.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using TColor = uint32_t;

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb RgbOf(TColor c) {
  return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
          static_cast<uint8_t>((c >> 16) & 0xFF)};
}

// Marker n (EQ bands, high-pass, low-pass) and EQ table row n take entry n mod 14.
constexpr std::array<TColor, 14> kMarkerColours = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00,
                                                   0xFF0000, 0xF0CAA6, 0x800080, 0x808000, 0x000080,
                                                   0xF0FBFF, 0x008080, 0x808080, 0x800000};
constexpr TColor MarkerColour(int n) { return kMarkerColours[static_cast<unsigned>(n) % kMarkerColours.size()]; }

constexpr std::array<TColor, 4> kInputColours = {0x800080, 0x008080, 0x808000, 0x000080};
constexpr std::array<TColor, 8> kOutputColours = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                                  0xFF00FF, 0xFFFF00, 0xF0CAA6, 0xF0FBFF};

// Colour of each channel's curves, index = channel: nIn input colours, then the outputs'.
inline std::vector<TColor> ChannelColours(int nIn) {
  const auto inputs = static_cast<std::ptrdiff_t>(nIn < 0 ? 0 : nIn > 4 ? 4 : nIn);
  std::vector<TColor> out(kInputColours.begin(), kInputColours.begin() + inputs);
  out.insert(out.end(), kOutputColours.begin(), kOutputColours.end());
  return out;
}
