#include "comm/model/ValueEncodings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace enc {

const std::array<double, 101> QTable = {
    0.4,  0.42, 0.45, 0.47, 0.5,  0.53, 0.56, 0.59, 0.63, 0.67, 0.71, 0.75, 0.79, 0.84, 0.89,
    0.94, 1.0,  1.06, 1.12, 1.19, 1.26, 1.3,  1.4,  1.5,  1.6,  1.7,  1.8,  1.9,  2.0,  2.1,
    2.2,  2.4,  2.5,  2.7,  2.8,  3.0,  3.2,  3.4,  3.6,  3.8,  4.0,  4.2,  4.5,  4.8,  5.0,
    5.3,  5.7,  6.0,  6.3,  6.7,  7.1,  7.6,  8.0,  8.5,  9.0,  9.5,  10.1, 10.7, 11.3, 12.0,
    12.7, 13.5, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0, 20.0, 21.0, 23.0, 24.0, 25.0, 27.0, 29.0,
    30.0, 32.0, 34.0, 36.0, 38.0, 40.0, 43.0, 45.0, 48.0, 51.0, 54.0, 57.0, 60.0, 64.0, 68.0,
    72.0, 76.0, 81.0, 85.0, 91.0, 96.0, 102.0, 108.0, 114.0, 121.0, 128.0};

const std::array<std::string_view, 16> RatioText = {"1.0", "1.1", "1.3", "1.5", "1.7", "2.0",
                                                    "2.5", "3.0", "3.5", "4.0", "5.0", "6.0",
                                                    "8.0", "10",  "20",  "Limit"};

const std::array<double, 16> RatioValue = {1.0, 1.1, 1.3, 1.5, 1.7, 2.0,  2.5,  3.0,
                                           3.5, 4.0, 5.0, 6.0, 8.0, 10.0, 20.0, 20.1};

bool IsNumericText(std::string_view text) {
  int digits = 0, points = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      ++digits;
    } else if (ch == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::optional<double> ParseNumericText(std::string_view text) {
  if (!IsNumericText(text)) return std::nullopt;
  return LeadingNumber(text);
}

std::string FormatFixed(long double value, int decimals, int width) {
  char buf[80];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::optional<double> LeadingNumber(std::string_view text) {
  // from_chars takes no leading '+' and no leading '.' without a digit before it
  // is fine; a sign and digits with at most one point and an exponent are read.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double v = 0;
  const char* first = text.data() + i;
  const auto r = std::from_chars(first, text.data() + text.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr == first) return std::nullopt;
  return negative ? -v : v;
}

int DelayToSamples(double value, int unit) {
  const long double v = value;
  const long double c = static_cast<long double>(kSpeedOfSound);
  long double samples;
  switch (unit) {
    case 0: samples = v * 96; break;
    case 1: samples = v * 96 * 1000 / c; break;
    case 2: samples = v * 96 * 1000 / c * kMetresPerFoot; break;
    default: return 0;
  }
  if (!std::isfinite(samples) || samples > 1e9L || samples < -1e9L) return samples < 0 ? -1000000000 : 1000000000;
  return static_cast<int>(samples);
}

namespace {
// First digit after the decimal point once c is written with 15 significant digits.
int FirstFractionDigit15(double c) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(c), std::chars_format::scientific, 14);
  *r.ptr = 0;  // d.dddddddddddddde±XX
  const int exponent = std::atoi(buf + 17);
  const int digitIndex = exponent + 1;  // mantissa digit that stands right after the point
  if (digitIndex < 0) return 0;          // 0.0x..: first fraction digit is 0
  if (digitIndex > 14) return 0;         // no fractional digits at 15 significant digits
  const int pos = digitIndex == 0 ? 0 : digitIndex + 1;  // skip the '.' after digit 0
  return buf[pos] - '0';
}
}  // namespace

std::optional<int> QToCode(double q) {
  if (!(q > 0) || !std::isfinite(q)) return std::nullopt;
  const double ratio = 128.0 / q;
  double c = static_cast<double>(std::log(static_cast<long double>(ratio)) /
                                 std::log(static_cast<long double>(kQRatio)));
  if (!std::isfinite(c) || std::fabs(c) > 1e6) return std::nullopt;
  // Half up at the first decimal, judged on the 15-digit decimal form.
  const int digit = FirstFractionDigit15(c);
  if (digit >= 5) c = c + 1;
  return static_cast<int>(100 - std::trunc(c));
}

int GainToCode(double db) {
  const double g = static_cast<double>(static_cast<long double>(db) * 10);
  if (!std::isfinite(g) || std::fabs(g) > 1e6) return g < 0 ? kEqGainZero - 1000000 : kEqGainZero + 1000000;
  return static_cast<int>(std::trunc(g)) + kEqGainZero;
}

std::optional<int> FreqToIndex(double hz) {
  if (!(hz > 0) || !std::isfinite(hz)) return std::nullopt;
  // Only the argument in kHz is held as a double; the logarithm, the division
  // and the offset stay in long double until t itself is rounded. Rounding the
  // logarithm instead moves frequencies within ~1e-14 of a half step by one.
  double khz = static_cast<double>(static_cast<long double>(hz) * 0.001L);
  // The smallest subnormals underflow to 0 in kHz; keep a (far negative) index.
  if (khz == 0) khz = std::numeric_limits<double>::denorm_min();
  static const long double lnStep = std::log(static_cast<long double>(kFreqStep));
  const double t = static_cast<double>(std::log(static_cast<long double>(khz)) / lnStep + kFreqIndex1k);
  const double i = std::trunc(t);
  return static_cast<int>(t - i > 0.5 ? i + 1 : i);  // an exact half rounds down
}

namespace {

double FreqFromPower(int index) {
  return static_cast<double>(1000.0L * std::pow(static_cast<long double>(kFreqStep), index - 170));
}

}  // namespace

double IndexToFreq(int index) {
  // A load converts every band and filter; the long double power costs far
  // more than the lookup of the same value.
  static const std::array<double, kMaxFreqIndex + 1> table = [] {
    std::array<double, kMaxFreqIndex + 1> t{};
    for (int i = 0; i <= kMaxFreqIndex; ++i) t[static_cast<std::size_t>(i)] = FreqFromPower(i);
    return t;
  }();
  return index >= 0 && index <= kMaxFreqIndex ? table[static_cast<std::size_t>(index)] : FreqFromPower(index);
}

long double CodeToGain(int code) { return (code - kEqGainZero) * 0.1L; }

std::string FreqText(double hz) {
  if (hz < 1000) return FormatFixed(hz, 1, 4) + "Hz";
  return FormatFixed(hz / 1000, 2, 4) + "KHz";
}

std::string QText(int qIndex) { return FormatFixed(QTable[ClampInt(qIndex, 0, kMaxQIndex)], 2, 3); }

std::string EqGainText(int gainStep) {
  // Formatted from the integer step so no binary fraction shows through.
  const int a = std::abs(gainStep);
  std::string s = gainStep < 0 ? "-" : "";
  s += std::to_string(a / 10);
  if (a % 10) s += "." + std::to_string(a % 10);
  return s + "dB";
}

double GainPositionDb(int position) {
  if (position >= 0) return position * 0.1;
  const double v = -position;
  return -(v <= 200 ? v * 0.1 : (v - 200) * 0.5 + 20);
}

std::string GainPositionText(int position) {
  const double db = GainPositionDb(position);
  return (position >= 0 ? "+" : "-") + FormatFixed(position >= 0 ? db : -db, 1, 3) + "dB";
}

std::string DelayText(int samples, int unit) {
  const long double p = samples;
  const long double c = static_cast<long double>(kSpeedOfSound);
  switch (unit) {
    case 1: return FormatFixed(p * c / 96 * 0.001L, 3, 4) + " m";
    case 2: return FormatFixed(p * c / 96 * kFeetPerMetre * 0.001L, 3, 4) + " ft";
    default: return FormatFixed(p / 96, 3, 4) + " ms";
  }
}

std::string_view CompRatioName(int ratio) { return RatioText[ClampInt(ratio, 0, kMaxCompRatio)]; }

}  // namespace enc
