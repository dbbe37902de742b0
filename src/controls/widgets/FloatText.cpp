/*
 * Formats a double as text with a point whatever the locale. FloatToText settles NaN and the
 * infinities first, then has ToDecimal round to significant digits and reads the resulting
 * exponent to choose between Fixed and Scientific. StripZeros and GroupThousands finish the text.
 */
#include "controls/widgets/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxPrecision = 18;

// value = mantissa digits d.ddd x 10^exponent, rounded to `precision` digits.
struct Decimal {
  bool negative = false;
  std::string digits;  // precision digits, no point
  int exponent = 0;
};

Decimal ToDecimal(double v, int precision) {
  // Written without the locale: the point is always '.'.
  char buf[64];
  // to_chars writes no terminator, so one byte is held back for it. The precision must be at least
  // 1, which FloatToText ensures.
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, precision - 1);
  *r.ptr = 0;
  Decimal d;
  const char* p = buf;
  if (*p == '-') d.negative = true, ++p;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

std::string StripZeros(std::string s) {
  // Without a point the zeros are part of the number: "100" must not become "1".
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Exponent(int e, int digits, bool alwaysSign) {
  char buf[16];
  // Pads with leading zeros: exponent 5 with 4 digits gives "0005", with 0 digits "5".
  std::snprintf(buf, sizeof buf, "%0*d", std::clamp(digits, 0, 4), std::abs(e));
  std::string out = "E";
  if (e < 0) out += '-';
  else if (alwaysSign) out += '+';
  return out + buf;
}

std::string Scientific(const Decimal& d, bool stripZeros, int expDigits, bool alwaysSign) {
  std::string m = d.digits.substr(0, 1);
  if (d.digits.size() > 1) m += "." + d.digits.substr(1);
  if (stripZeros) m = StripZeros(m);
  return (d.negative ? "-" : "") + m + Exponent(d.exponent, expDigits, alwaysSign);
}

std::string Fixed(double v, int decimals) {
  // The largest double has 309 integer digits; a sign, the point and 18 decimals still fit.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, kMaxPrecision));
  return std::string(buf, r.ptr);
}

std::string GroupThousands(const std::string& s) {
  const size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
  size_t end = s.find('.');
  if (end == std::string::npos) end = s.size();
  std::string out = s.substr(end);
  // Builds from the right, and n counts the digits placed, so no comma can lead: "-1234567.5"
  // becomes "-1,234,567.5".
  for (size_t i = end, n = 0; i > start; --i, ++n) {
    if (n && n % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), s[i - 1]);
  }
  return s.substr(0, start) + out;
}

}  // namespace

std::string FloatToText(double value, FloatFormat format, int precision, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  precision = std::clamp(precision, 1, kMaxPrecision);
  // Zero would otherwise fall under the 0.00001 test below and come out as scientific.
  if (value == 0 && format == FloatFormat::General) return "0";
  const Decimal d = ToDecimal(value, precision);
  switch (format) {
    case FloatFormat::General: {
      // Precision 5 turns 12.5 (exponent 1) into three decimals, "12.500", which is stripped to
      // "12.5".
      if (d.exponent + 1 > precision || std::fabs(value) < 0.00001) return Scientific(d, true, digits, false);
      // Fixed from the rounded digits, so a value rounding up (99999.7 to 1E5) is seen.
      return StripZeros(Fixed(value, std::max(0, precision - 1 - d.exponent)));
    }
    case FloatFormat::Exponent:
      return Scientific(d, false, digits, true);
    case FloatFormat::Fixed:
    case FloatFormat::Currency:
    case FloatFormat::Number: {
      // Too many integer digits for the precision: 123456 at precision 5 becomes "1.2346E5".
      if (d.exponent >= precision) return Scientific(d, true, 0, false);
      const std::string s = Fixed(value, digits);
      return format == FloatFormat::Number ? GroupThousands(s) : s;
    }
  }
  return {};
}
