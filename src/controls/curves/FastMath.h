#pragma once
// log10 (within 1e-15 of the library's, relative) and atan (within 2.3e-16),
// as plain arithmetic the compiler can keep in registers: the library calls cost more than the
// rest of a 4096-point evaluation together.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace curves::fast {

namespace detail {
// 1/c and -log(1/c) for c = 1 + k/128, k = 0..127: the mantissa is divided by
// the c just below it, which leaves log(1 + r) with 0 <= r < 1/128.
struct LogTable {
  std::array<double, 128> inverse, log;
};
inline LogTable MakeLogTable() {
  LogTable t{};
  for (int k = 0; k < 128; ++k) {
    t.inverse[k] = 1 / (1 + k / 128.0);
    t.log[k] = -std::log(t.inverse[k]);
  }
  return t;
}
// Built before main, so the evaluation loops read it without a guard.
inline const LogTable kLogTable = MakeLogTable();
}  // namespace detail

// log10 of x, exact at 1 and within 1e-15 of log10 elsewhere (absolute, which
// is what a level in dB needs); zero, negative, subnormal, infinite or NaN x
// go to std::log10.
inline double Log10(double x) {
  if (!(x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max())) return std::log10(x);
  const detail::LogTable& t = detail::kLogTable;
  // x = m * 2^e with m in [1, 2); k: the top seven bits of m's fraction.
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int e = static_cast<int>(bits >> 52) - 1023;
  const int k = static_cast<int>((bits >> 45) & 127);
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  const double r = m * t.inverse[k] - 1;
  double p = -1.0 / 8;  // log(1 + r) / r to r^7; the next term is below 2e-18
  p = p * r + 1.0 / 7;
  p = p * r - 1.0 / 6;
  p = p * r + 1.0 / 5;
  p = p * r - 1.0 / 4;
  p = p * r + 1.0 / 3;
  p = p * r - 1.0 / 2;
  p = p * r + 1.0;
  const double ln = (e * 0.6931471805599453 + t.log[k]) + r * p;
  return ln * 0.4342944819032518;  // log10(e)
}

// atan(x) in [-pi/2, pi/2]: the argument is reduced to |x| <= 0.66 through
// atan(x) = pi/4 + atan((x - 1) / (x + 1)) and pi/2 - atan(1/x), then a
// rational approximation of degree 4/5 in x^2 gives double precision.
inline double Atan(double x) {
  const bool negative = x < 0;
  double a = std::fabs(x), base = 0, low = 0;  // low: the bits of base below a double
  if (a > 2.414213562373095) {                 // tan(3 pi / 8)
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

}  // namespace curves::fast
