/*
 * Turns text typed into a compressor or gate value box into a control position and the canonical
 * text to show for it. The entry function trims the text, strips the unit and hands the rest to
 * the rule of its kind, which checks the characters, reads a number, clamps it and maps it to a
 * position. Text that fails the checks or reads as no number comes back as not valid, with the
 * present position and its text. No state is kept between calls and no control is touched, so
 * applying the result is left to the caller.
 */
#include "mainwindow/editors/DynamicsEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "comm/model/ValueEncodings.h"
#include "mainwindow/editors/TypedText.h"

namespace typed {

namespace {

const std::vector<std::string_view> kDb{"dB", "DB", "db", "Db"};
const std::vector<std::string_view> kMs{"ms", "Ms", "mS", "MS"};

// An empty string passes, so the callers test for empty text first.
bool Only(const std::string& s, std::string_view allowed) {
  return std::all_of(s.begin(), s.end(), [&](char ch) {
    return (ch >= '0' && ch <= '9') || allowed.find(ch) != std::string_view::npos;
  });
}

std::size_t Count(const std::string& s, char ch) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), ch)); }

// A plain number with an optional sign in front.
std::optional<double> SignedNumber(std::string_view s) {
  double sign = 1;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    if (s.front() == '-') sign = -1;
    s.remove_prefix(1);
  }
  const std::optional<double> v = PlainNumber(s);
  if (!v) return std::nullopt;
  return sign * *v;
}

// The threshold and knee rules: the number a text reads after its first
// decimal has decided whether it is kept (above 5), dropped (below 5) or the
// text kept whole (5).
std::optional<double> DecibelNumber(std::string s) {
  if (s.empty() || s == "-" || s == ".") return std::nullopt;
  if (!Only(s, ".-+") || Count(s, '.') > 1 || Count(s, '-') > 1) return std::nullopt;
  const std::size_t point = s.find('.');
  if (point != std::string::npos) {
    if (point + 1 >= s.size()) return std::nullopt;
    // The text is cut before it is read: "12.74" becomes "12.7", "12.34" becomes "12", and "12.57"
    // stays whole.
    const char d = s[point + 1];
    if (d > '5') s.erase(point + 2);
    else if (d < '5') s.erase(point);
  }
  return SignedNumber(s);
}

DynamicsEntry Unchanged(int position, std::string text) { return {false, false, position, std::move(text)}; }

DynamicsEntry Threshold(const std::string& stripped, int position, int min, int max) {
  const std::optional<double> x = DecibelNumber(stripped);
  if (!x) return Unchanged(position, ThresholdText(position));
  // The text's own limits, in floating point, so a huge number cannot overflow.
  const double twice = 2.0 * std::clamp(*x, -90.0, 20.0);
  // Truncation goes toward zero: "-12.7" doubles to -25.4 and, if the range allows, gives position
  // -25, shown as "-12.5dB".
  const int p = std::clamp(static_cast<int>(std::trunc(twice)), min, max);
  return {true, twice != position, p, ThresholdText(p)};
}

DynamicsEntry Knee(const std::string& stripped, int position, int min, int max) {
  const std::optional<double> x = DecibelNumber(stripped);
  if (!x) return Unchanged(position, KneeText(position));
  const double v = std::clamp(*x, 0.0, 12.0);
  // Whole steps only, cut and not rounded: "6.7" gives 6.
  const int p = std::clamp(static_cast<int>(std::trunc(v)), min, max);
  return {true, v != position, p, KneeText(p)};
}

DynamicsEntry Ratio(const std::string& trimmed, const std::string& stripped, int position, int min, int max) {
  // The answer for every refusal below. The word "Limit" typed in is refused too, since letters
  // fail the character check, and the position stays.
  const DynamicsEntry none = Unchanged(position, RatioText(position, max));
  const std::string& s = stripped;
  if (s.empty() || s == ":" || s == ".") return none;
  if (!Only(s, ":.") || Count(s, '.') > 1 || Count(s, ':') > 1) return none;
  std::string_view number = s;
  if (s.find(':') != std::string::npos) {
    // "1:" and the ratio; a ratio written so carries no unit ("1:4dB").
    if (s.size() < 2 || s[0] != '1' || s[1] != ':' || s != trimmed) return none;
    number.remove_prefix(2);
  }
  if (!number.empty() && number.back() == '.') return none;
  const std::optional<double> x = PlainNumber(number);
  if (!x) return none;
  // A number above every table entry keeps this start value and so selects the control's maximum,
  // shown as "Limit".
  int index = max;
  for (int i = 0; i < static_cast<int>(enc::RatioValue.size()); ++i) {
    if (*x <= enc::RatioValue[static_cast<std::size_t>(i)]) {
      index = i;
      break;
    }
  }
  const int p = std::clamp(index, min, max);
  return {true, p != position, p, RatioText(p, max)};
}

DynamicsEntry Milliseconds(const std::string& stripped, int position, int min, int max) {
  const std::optional<double> x = PlainNumber(stripped);
  if (!x) return Unchanged(position, MsText(position));
  // The clamp is in milliseconds, one above the positions, and comes before the cast so that a
  // huge number cannot overflow. With positions 0 to 99, "250" becomes 100 ms, position 99.
  const double n = std::clamp(std::trunc(*x), static_cast<double>(min) + 1, static_cast<double>(max) + 1);
  const int p = static_cast<int>(n) - 1;
  return {true, n != position + 1, p, MsText(p)};
}

}  // namespace

DynamicsEntry EnterDynamicsValue(DynamicsKind kind, const QString& boxText, int position, int min, int max) {
  const std::string trimmed = Trimmed(boxText);
  switch (kind) {
    case DynamicsKind::Threshold: return Threshold(StripSuffixes(trimmed, kDb, 2), position, min, max);
    case DynamicsKind::Knee: return Knee(StripSuffixes(trimmed, kDb, 2), position, min, max);
    case DynamicsKind::Ratio: return Ratio(trimmed, StripSuffixes(trimmed, kDb, 2), position, min, max);
    case DynamicsKind::Milliseconds: return Milliseconds(StripSuffixes(trimmed, kMs, 2), position, min, max);
  }
  // Reached only for a kind that is none of the enumerators.
  return Unchanged(position, {});
}

std::string ThresholdText(int position) {
  // Zero takes the plus sign as well: "+0.0dB".
  return (position >= 0 ? "+" : "") + enc::FormatFixed(position * 0.5L, 1) + "dB";
}

std::string KneeText(int knee) { return std::to_string(knee) + "dB"; }

std::string RatioText(int index, int limit) {
  // Tested before the name lookup, so an index at or past the limit never reaches it.
  if (index >= limit) return "Limit";
  return "1:" + std::string(enc::CompRatioName(index));
}

std::string MsText(int position) { return std::to_string(position + 1) + "ms"; }

std::string PaddedMsText(int position) {
  char buf[24];
  // Padding to three characters keeps values up to 999 equally wide: position 49 gives " 50ms",
  // position 99 "100ms".
  std::snprintf(buf, sizeof buf, "%3dms", position + 1);
  return buf;
}

}  // namespace typed
