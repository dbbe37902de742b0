/*
 * Computes a filter curve point by point over the shared frequency grid, in decibels or as a
 * phase. CalcCurve gets the biquad coefficients, forms the numerator and denominator sums at each
 * grid point, and passes their quotient through the local Log10 or Atan. The two setters store a
 * description and then evaluate it. ComposeCrossoverCurve fills the plot's section slots through
 * them and adds the section responses into the high-pass or low-pass slot.
 */
#pragma once
// The response evaluation as the editor ran it before the vectorised one:
// the same design and sums, with a scalar log10 (table lookup, range branch,
// clamp as branches) and a branching atan of the quotient. Kept as the
// reference the fast evaluation is checked against and as the benchmarks'
// baseline; nothing of the program uses it.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/CrossoverTables.h"
#include "controls/curves/Plot.h"

namespace scalar_eval {

using namespace curves;

namespace detail {

// 1/c and -log(1/c) for c = 1 + k/128, k = 0..127.
struct LogTable {
  std::array<double, 128> inverse, log;
};
// The function-local static is built once, on the first call, and only read afterwards.
inline const LogTable& Table() {
  static const LogTable t = [] {
    LogTable r{};
    for (int k = 0; k < 128; ++k) {
      r.inverse[k] = 1 / (1 + k / 128.0);
      r.log[k] = -std::log(r.inverse[k]);
    }
    return r;
  }();
  return t;
}

// Splits x into 2^e * m with m in [1, 2), then m into c * (1 + r) with c from the table, so ln x =
// e * ln 2 + ln c + ln(1 + r). For x = 3: e = 1, m = 1.5, k = 64, c = 1.5 and r is about 0, giving
// 0.6931 + 0.4055 = 1.0986, and times 0.4343 that is 0.4771.
inline double Log10(double x) {
  // The negated test also catches NaN, for which both comparisons are false. Zero, negative,
  // subnormal and infinite values go to the library too, since the bit split below holds only for
  // positive normal numbers.
  if (!(x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max())) return std::log10(x);
  const LogTable& t = Table();
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  // The sign bit is 0 here, so the shift leaves just the biased exponent.
  const int e = static_cast<int>(bits >> 52) - 1023;
  // The top seven mantissa bits select c, the table point at or just below m, which keeps r under
  // about 1/128.
  const int k = static_cast<int>((bits >> 45) & 127);
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  const double r = m * t.inverse[k] - 1;
  // Horner form of the series ln(1 + r) / r = 1 - r/2 + r^2/3 - ... - r^7/8; the missing factor r
  // is multiplied in below.
  double p = -1.0 / 8;
  p = p * r + 1.0 / 7;
  p = p * r - 1.0 / 6;
  p = p * r + 1.0 / 5;
  p = p * r - 1.0 / 4;
  p = p * r + 1.0 / 3;
  p = p * r - 1.0 / 2;
  p = p * r + 1.0;
  const double ln = (e * 0.6931471805599453 + t.log[k]) + r * p;
  return ln * 0.4342944819032518;
}

// Works on |x| and restores the sign at the end. Large arguments use atan a = pi/2 + atan(-1/a),
// middle ones pi/4 + atan((a - 1)/(a + 1)), so the rational approximation sees only small values.
// For x = 1 the reduced a is 0 and the result is pi/4. An infinite x gives pi/2 with its sign, and
// NaN passes through as NaN.
inline double Atan(double x) {
  const bool negative = x < 0;
  double a = std::fabs(x), base = 0, low = 0;
  if (a > 2.414213562373095) {
    // The low parts hold what pi/2 and pi/4 lose when rounded to double; they are added before the
    // base so that they still count.
    base = 1.5707963267948966, low = 6.123233995736766e-17;
    a = -1 / a;
  } else if (a > 0.66) {
    base = 0.7853981633974483, low = 3.061616997868383e-17;
    a = (a - 1) / (a + 1);
  }
  const double z = a * a;
  const double p = (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z -
                     7.500855792314704667340e1) * z - 1.228866684490136173410e2) * z -
                   6.485021904942025371773e1;
  const double q = ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z +
                     4.328810604912902668951e2) * z + 4.853903996359136964868e2) * z +
                   1.945506571482613964425e2;
  const double r = a * (z * p / q) + a + low + base;
  return negative ? -r : r;
}

// Real and imaginary parts of the denominator (are, aim) and the numerator (bre, bim).
struct Sums {
  double are, aim, bre, bim;
};
// Evaluates both polynomials at e^(-jw), hence the minus before the sine sums; the leading
// denominator coefficient is taken as 1.
inline Sums SumsAt(const BiquadCoefs& k, const ResponseGrid& g, int i) {
  return {1 + k.a1 * g.cosW[i] + k.a2 * g.cos2W[i], -(k.a1 * g.sinW[i] + k.a2 * g.sin2W[i]),
          k.b0 + k.b1 * g.cosW[i] + k.b2 * g.cos2W[i], -(k.b1 * g.sinW[i] + k.b2 * g.sin2W[i])};
}

}  // namespace detail

// The curve's response from its description, in its view.
inline void CalcCurve(FilterCurve& c) {
  c.evaluatedFor.reset();
  BiquadCoefs k;
  // A description without usable coefficients draws as a zero line, just like a flat one.
  if (!CalcBiquad(c, k) || c.kind == FilterKind::Flat) {
    c.response.fill(0.0);
    return;
  }
  const ResponseGrid& g = Grid();
  double* out = c.response.data();
  if (!c.phaseView) {
    for (int i = 0; i < kGridPoints; ++i) {
      const detail::Sums z = detail::SumsAt(k, g, i);
      // This is the squared magnitude, which is why the next loop multiplies the logarithm by 10
      // and not 20.
      out[i] = (z.bre * z.bre + z.bim * z.bim) / (z.are * z.are + z.aim * z.aim);
    }
    for (int i = 0; i < kGridPoints; ++i) {
      double db = 10 * detail::Log10(out[i]);
      // Only NaN differs from itself; a 0/0 point becomes 0 dB. A zero numerator gives minus
      // infinity, which the clamp lifts to the lower limit.
      db = db == db ? db : 0.0;
      out[i] = std::min(std::max(db, -kResponseLimitDb), kResponseLimitDb);
    }
    return;
  }
  for (int i = 0; i < kGridPoints; ++i) {
    const detail::Sums z = detail::SumsAt(k, g, i);
    // The tangent of the phase of B/A: imaginary over real part of B times the conjugate of A.
    out[i] = (z.bim * z.are - z.bre * z.aim) / (z.bre * z.are + z.bim * z.aim);
  }
  for (int i = 0; i < kGridPoints; ++i) {
    const double p = detail::Atan(out[i]) * kPhaseScale;
    out[i] = p == p ? p : 0.0;
  }
  // The arctangent of a quotient cannot tell opposite quadrants apart, so the filter kind decides
  // which sign is moved by 18: up turns -3 into 15, down turns 3 into -15, and 0 stays.
  const auto up = [&] {
    for (int i = 0; i < kGridPoints; ++i)
      if (out[i] < 0) out[i] += 18;
  };
  const auto down = [&] {
    for (int i = 0; i < kGridPoints; ++i)
      if (out[i] > 0) out[i] -= 18;
  };
  switch (c.kind) {
    case FilterKind::HighPass2:
    case FilterKind::AllPass1:
    case FilterKind::ProtoHighPass2:
    case FilterKind::BesselHighPass2:
      up();
      break;
    case FilterKind::LowPass2:
    case FilterKind::ProtoLowPass2:
    case FilterKind::BesselLowPass2:
      down();
      break;
    case FilterKind::AllPass2:
      // Below the set frequency the phase ends up at or under 0; above it 18 is added back. A
      // folded 5 becomes -13 below, but returns to 5 above, where a folded -5 becomes 13.
      for (int i = 0; i < kGridPoints; ++i) {
        if (out[i] > 0) out[i] -= 18;
        if (g.wHz[i] > c.frequency) out[i] += 18;
      }
      break;
    case FilterKind::LowShelf:
      // The direction follows the sign of the gain, and a shelf with zero gain is not shifted.
      if (c.gain > 0) down();
      else if (c.gain < 0) up();
      break;
    case FilterKind::HighShelf:
      if (c.gain > 0) up();
      else if (c.gain < 0) down();
      break;
    default:
      break;
  }
}

inline void SetFilterCurve(FilterCurve& c, double gain, double frequency, double q, FilterKind kind) {
  // The description must be complete before the evaluation reads it; phaseView is left as the
  // curve has it.
  c.gain = gain, c.frequency = frequency, c.q = q, c.kind = kind;
  scalar_eval::CalcCurve(c);
}

inline void SetSectionCurve(FilterCurve& c, double gain, double frequency, double q, FilterKind kind, float c1,
                            float c2) {
  // Stored first, because the call below already evaluates the curve.
  c.c1 = c1, c.c2 = c2;
  scalar_eval::SetFilterCurve(c, gain, frequency, q, kind);
}

// The high-pass or low-pass of a plot composed as ComposeCrossoverCurve does,
// every section evaluated the scalar way (the repeated section of a
// Linkwitz-Riley slope copied, as there); no marker.
inline void ComposeCrossoverCurve(Plot& plot, bool highPass, int slopeCode, double freq) {
  FilterCurve& result = plot.Curve(highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot);
  const int row = SlopeRow(slopeCode);
  if (row == 0) return scalar_eval::SetSectionCurve(result, 0, freq, 0.05, FilterKind::Flat, 0, 0);
  if (row == kFirstOrderRow)
    return scalar_eval::SetSectionCurve(result, 0, freq, 0.05,
                                        highPass ? FilterKind::ProtoHighPass1 : FilterKind::ProtoLowPass1, 1.0f, 0);
  const CrossoverSections sections = SlopeSections(highPass, slopeCode);
  for (int i = 0; i < Plot::kSectionSlots; ++i) {
    FilterCurve& c = plot.Curve(Plot::kFirstSectionSlot + i);
    const CrossoverSection& s = sections[i];
    // An unused section is made flat, so it adds 0 to the sum and leaves nothing from an earlier
    // slope in its slot.
    if (!s.live()) {
      scalar_eval::SetSectionCurve(c, 0, 1000, 0.05, FilterKind::Flat, 0, 0);
    } else if (i > 0 && sections[i - 1] == s) {
      // The slot before was filled in the previous pass of this loop, so its response is already
      // current.
      c = plot.Curve(Plot::kFirstSectionSlot + i - 1);
    } else {
      scalar_eval::SetSectionCurve(c, 0, freq, 0.05, s.kind, s.c1, s.c2);
    }
  }
  // Cascaded sections multiply, so their decibels add, and so do their phases. The sum is not
  // clamped again and can pass the limit that holds for one section.
  Response& sum = result.response;
  sum = plot.Curve(Plot::kFirstSectionSlot).response;
  for (int i = 1; i < Plot::kSectionSlots; ++i) {
    const Response& r = plot.Curve(Plot::kFirstSectionSlot + i).response;
    for (int p = 0; p < kGridPoints; ++p) sum[p] += r[p];
  }
  // The sum was written straight into the response, so the curve must not keep an earlier record
  // of what it was evaluated for.
  result.evaluatedFor.reset();
}

}  // namespace scalar_eval
