#pragma once
// The logarithm and arctangent of the response evaluation, written without
// branches or table lookups: every step is arithmetic, a bit operation or a
// select, so a loop over the grid vectorises and runs several points at once.
// The library calls (and a scalar version with a table) cost more than the
// rest of a 4096-point evaluation together. Each needs one division.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace curves::fast {

namespace detail {

// x = 2^k m with m in [sqrt(1/2), sqrt(2)), for a positive normal x: the
// exponent field moved by the bits of sqrt(1/2) gives k; taking k back off
// x leaves m. Zero reads as 2^-1023 and infinity as 2^1024 (m = 1).
struct Split {
  double k, m;
};
inline Split SplitExponent(double x) {
  constexpr uint64_t kSqrtHalfBits = 0x3FE6A09E667F3BCDull;
  constexpr uint64_t kExponentMask = 0xFFF0000000000000ull;
  const uint64_t ix = std::bit_cast<uint64_t>(x);
  const uint64_t t = ix - kSqrtHalfBits;
  // k + 1024 is positive, so a logical shift reads it; it becomes a double
  // when laid into the mantissa of 2^52.
  const uint64_t kBiased = (t + (uint64_t{1024} << 52)) >> 52;
  return {std::bit_cast<double>(kBiased | 0x4330000000000000ull) - (4503599627370496.0 + 1024.0),
          std::bit_cast<double>(ix - (t & kExponentMask))};
}

// ln(n / d) for n, d in [sqrt(1/2), sqrt(2)): 2 atanh(s), s = (n - d) / (n + d),
// |s| < 1/3 (n - d is exact). A polynomial of degree 7 in s^2 fitted on
// [0, 1/9]; error below 5e-14, far below what a level in dB needs.
inline double LnOfMantissas(double n, double d) {
  const double s = (n - d) / (n + d);
  const double z = s * s;
  // Estrin's scheme: the powers of z in parallel, a short chain of FMAs.
  const double z2 = z * z, z4 = z2 * z2;
  const double p01 = 0.999999999999935168776 + 0.333333333407512316855 * z;
  const double p23 = 0.199999986101821476231 + 0.142858132033003629754 * z;
  const double p45 = 0.111076694013994333308 + 0.0915542799858168174337 * z;
  const double p67 = 0.0703271506612458541236 + 0.100409427061254645788 * z;
  return 2 * s * ((p01 + p23 * z2) + (p45 + p67 * z2) * z4);
}

constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;

}  // namespace detail

// log10 of a positive normal x (DBL_MIN .. DBL_MAX), within 3e-14 of the
// library's. Zero, subnormal, negative, infinite or NaN x give an
// unspecified finite value.
inline double Log10(double x) {
  const detail::Split a = detail::SplitExponent(x);
  const double ln = a.k * detail::kLn2Hi + (a.k * detail::kLn2Lo + detail::LnOfMantissas(a.m, 1.0));
  return ln * 0.43429448190325182765;  // 1 / ln 10
}

// The level of a power ratio num / den (two sums of squares, |B|^2 and
// |A|^2) in dB, 10 log10(num / den), kept within +-limit (1000 or less).
// The quotient is never formed: the exponents subtract and the mantissas go
// to one logarithm. A ratio that is not a number has no level (0): 0/0 and
// inf/inf come out as 0 by themselves (both read as the same power of two),
// a NaN sum is tested. Zero, subnormal and infinite sums read as about
// 2^-1023 and 2^1024, whose levels lie far outside the limit.
inline double LevelDb(double num, double den, double limit) {
  const detail::Split n = detail::SplitExponent(num);
  const detail::Split d = detail::SplitExponent(den);
  const double k = n.k - d.k;
  const double ln = k * detail::kLn2Hi + (k * detail::kLn2Lo + detail::LnOfMantissas(n.m, d.m));
  const double db = std::min(std::max(ln * 4.3429448190325182765, -limit), limit);  // 10 / ln 10
  return num == num && den == den ? db : 0.0;
}

// atan(y / x) in radians, the plain (folded, +-pi/2) arctangent of the
// ratio, within 3e-13 of the library's: +-pi/2 for x = 0, NaN for 0/0,
// inf/inf or a NaN argument. The quotient itself is never formed: the
// reduction atan(t) = pi/4 + atan((t - 1) / (t + 1)) or pi/2 - atan(1/t) is
// taken on |y| and |x|, which leaves an argument within tan(pi/8), then a
// polynomial fitted there.
inline double AtanOfRatio(double y, double x) {
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  // The steps of the reduction taken, as 0 or 1: (t - 1) / (t + 1) above
  // tan(pi/8), then -1 / t above tan(3 pi/8). Arithmetic on the steps in
  // place of nested choices keeps the vector code short.
  const bool big = ay > 2.414213562373095 * ax;
  const double mid = ay > 0.4142135623730950 * ax ? 1.0 : 0.0;
  const double steps = mid + (big ? 1.0 : 0.0);
  const double num = big ? -ax : ay - (mid != 0 ? ax : 0.0);  // a choice, not a product: inf * 0 is NaN
  const double den = big ? ay : ax + (mid != 0 ? ay : 0.0);
  const double base = steps * 0.7853981633974483;   // pi/4 a step
  const double low = steps * 3.061616997868383e-17;  // the bits pi/4 loses
  const double a = num / den;
  const double z = a * a;
  // atan(a) = a q(z), q of degree 7 fitted on z in [0, tan^2(pi/8)]; error
  // below 3e-13 (a millionth of a millionth of a degree). Estrin's scheme.
  const double z2 = z * z, z4 = z2 * z2;
  const double q01 = 0.999999999999270604669 - 0.333333332783841140438 * z;
  const double q23 = 0.199999931888678896409 - 0.142853912591338335768 * z;
  const double q45 = 0.111035349161176311992 - 0.0899321731312414472992 * z;
  const double q67 = 0.0697700549937758474509 - 0.0377017442462426398444 * z;
  const double r = a * ((q01 + q23 * z2) + (q45 + q67 * z2) * z4) + low + base;  // >= 0
  // The sign of y / x: the sign bits of y and x differ.
  const uint64_t sign = (std::bit_cast<uint64_t>(y) ^ std::bit_cast<uint64_t>(x)) & 0x8000000000000000ull;
  return std::bit_cast<double>(std::bit_cast<uint64_t>(r) | sign);
}

// A phase total (plot units, 36 a turn) moved by whole turns into -18..+18;
// a total on a limit stays there (18 + 36 k reads 18, -18 - 36 k reads -18),
// a non-finite one reads 0.
inline double WrapPhase(double t) {
  const double u = t + 18.0;
  double r = u - 36.0 * std::floor(u / 36.0);  // u's place within its turn
  r -= r >= 36.0 ? 36.0 : 0.0;
  r += r < 0.0 ? 36.0 : 0.0;
  double w = t > 18.0 && r == 0.0 ? 18.0 : r - 18.0;
  w = t >= -18.0 && t <= 18.0 ? t : w;
  return t - t == 0.0 ? w : 0.0;  // inf - inf and NaN are not 0
}

}  // namespace curves::fast
