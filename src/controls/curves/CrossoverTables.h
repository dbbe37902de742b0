#pragma once
// Crossover slopes: the selector's texts, the prototype row of every slope
// code and the prototype coefficients of the rows.

#include <array>
#include <string_view>

namespace curves {

constexpr int kSlopeCodes = 21;  // 0 bypass, 1..20 the selector's items + 1

// Selector items in order; slope code = item index + 1.
constexpr std::array<std::string_view, 20> SlopeNames = {
    "BW -6",  "BL -6",  "BW -12", "BL -12", "LK -12", "BW -18", "BL -18", "BW -24", "BL -24", "LK -24",
    "BW -30", "BL -30", "BW -36", "BL -36", "LK -36", "BW -42", "BL -42", "BW -48", "BL -48", "LK -48"};

// Rows: 0 bypass; 1 first order; 2..8 Butterworth of that order; 9..16
// Bessel of order row - 8; 17..20 Linkwitz-Riley 12, 24, 36, 48 dB/octave.
constexpr std::array<int, kSlopeCodes> SlopeRowMap = {0, 1,  9, 2, 10, 17, 3,  11, 4,  12, 18,
                                                      5, 13, 6, 14, 19, 7, 15, 8,  16, 20};
constexpr int kFirstOrderRow = 1;
constexpr int kFirstButterworthRow = 2, kLastButterworthRow = 8;
constexpr int kFirstBesselRow = 9, kLastBesselRow = 16;
constexpr int kFirstLinkwitzRow = 17, kLastLinkwitzRow = 20;

// The row of a slope code; a code outside 0..20 (from a processor or a file) is bypass.
constexpr int SlopeRow(int code) { return code >= 0 && code < kSlopeCodes ? SlopeRowMap[code] : 0; }

// Per Butterworth order (row 0 unused, row 1 handled directly): a first-order
// flag (1 when the order is odd), then c1 of up to four sections
// s^2 + c1 s + 1, 0 for none. c1 = 2 sin((2k - 1) pi / 2n) to four places.
constexpr std::array<std::array<float, 5>, 9> ButterworthTable = {{
    {0, 0, 0, 0, 0},
    {1.0f, 0, 0, 0, 0},
    {0, 1.4142f, 0, 0, 0},
    {1.0f, 1.0f, 0, 0, 0},
    {0, 0.7654f, 1.8478f, 0, 0},
    {1.0f, 0.618f, 1.618f, 0, 0},
    {0, 0.5176f, 1.4142f, 1.9319f, 0},
    {1.0f, 0.445f, 1.247f, 1.8019f, 0},
    {0, 0.3902f, 1.1111f, 1.6629f, 1.9616f},
}};

// Per Bessel row 9..16 (index row - 9): the real pole as 1/(a0 s + 1) (0 for
// none), an unused 0, then four (c1, c2) sections 1/(c2 s^2 + c1 s + 1)
// (c1 = 0 for none); normalised to -3 dB at the section frequency.
constexpr std::array<std::array<float, 10>, 8> BesselTable = {{
    {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1.3617f, 0.618f, 0, 0, 0, 0, 0, 0},
    {0.756f, 0, 0.9996f, 0.4772f, 0, 0, 0, 0, 0, 0},
    {0, 0, 1.3397f, 0.4889f, 0.7743f, 0.389f, 0, 0, 0, 0},
    {0.6656f, 0, 1.1402f, 0.4128f, 0.6216f, 0.3245f, 0, 0, 0, 0},
    {0, 0, 1.2217f, 0.3887f, 0.9686f, 0.3505f, 0.5131f, 0.2756f, 0, 0},
    {0.5937f, 0, 1.0944f, 0.3395f, 0.8304f, 0.3011f, 0.4332f, 0.2381f, 0, 0},
    {0, 0, 1.1112f, 0.3126f, 0.9754f, 0.2979f, 0.7202f, 0.2621f, 0.3728f, 0.2087f},
}};

}  // namespace curves
