#include "controls/curves/EqBandEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "comm/model/ValueEncodings.h"

namespace eqentry {

namespace {

bool Contains(const std::string& t, std::string_view part) { return t.find(part) != std::string::npos; }

// Every suffix found anywhere in the text drops the last characters: the user
// types the unit last, and a unit typed in the middle leaves a text that the
// character test then refuses ("1hz0" -> "1h").
void DropSuffixes(std::string& t, std::initializer_list<std::string_view> suffixes) {
  for (std::string_view s : suffixes)
    if (Contains(t, s)) t.resize(t.size() - s.size());
}

bool OnlyChars(std::string_view t, std::string_view allowed) {
  return std::all_of(t.begin(), t.end(), [&](char ch) {
    return (ch >= '0' && ch <= '9') || allowed.find(ch) != std::string_view::npos;
  });
}

// Frequency and Q boxes refuse the same texts.
bool IsUnsignedEntry(std::string_view t) {
  return !t.empty() && t != "." && t != "0" && OnlyChars(t, ".,") && std::count(t.begin(), t.end(), '.') <= 1;
}

}  // namespace

double FreqOfStep(int step) { return enc::IndexToFreq(step + enc::kFreqIndex1k); }

int FreqStepOf(double hz) {
  if (std::isinf(hz) && hz > 0) return kMaxFreqStep;
  const int index = enc::ClampInt(enc::FreqToIndex(hz).value_or(0), 0, enc::kMaxFreqIndex);
  return index - enc::kFreqIndex1k;
}

int QStepOf(double qStep) {
  if (std::isnan(qStep)) return 0;
  return static_cast<int>(std::clamp(std::trunc(qStep), 0.0, static_cast<double>(kMaxQStep)));
}

int GainStepOf(double db) {
  if (std::isnan(db)) return 0;
  return enc::ClampInt(enc::GainToCode(db) - enc::kEqGainZero, kMinGainStep, kMaxGainStep);
}

double QOfStep(int qStep) { return enc::QTable[enc::ClampInt(qStep, 0, kMaxQStep)]; }
double GainOfStep(int gainStep) { return gainStep * 0.1; }

std::string FreqStepText(int step) { return enc::FreqText(FreqOfStep(step)); }
std::string QStepText(int qStep) { return enc::QText(qStep); }
std::string GainStepText(int gainStep) { return enc::EqGainText(gainStep); }

double LeadingNumber(std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

int FreqToStepIndex(double f, bool kHz) {
  if (kHz) f *= 1000;
  if (std::isinf(f) && f > 0) return enc::kMaxFreqIndex;
  return enc::ClampInt(enc::FreqToIndex(f).value_or(0), 0, enc::kMaxFreqIndex);
}

std::optional<int> TypedFreqIndex(std::string_view text) {
  std::string t(text);
  DropSuffixes(t, {"HZ", "Hz", "hZ", "hz"});
  bool kHz = false;
  for (std::string_view k : {"k", "K"}) {
    if (Contains(t, k)) {
      t.pop_back();
      kHz = true;
    }
  }
  if (!IsUnsignedEntry(t)) return std::nullopt;
  return FreqToStepIndex(LeadingNumber(t), kHz);
}

std::optional<int> TypedQStep(std::string_view text) {
  if (!IsUnsignedEntry(text)) return std::nullopt;
  // Enter and leaving the box give the same step: the table ends at 0.4 and 128,
  // and a typed 0.0 must not reach the logarithm of 128 / Q.
  const double q = std::min(LeadingNumber(text), enc::kTopQ);
  if (q <= enc::QTable.front()) return 0;
  return enc::ClampInt(enc::QToCode(q).value_or(0), 0, kMaxQStep);
}

std::optional<int> TypedGainStep(std::string_view text) {
  std::string t(text);
  DropSuffixes(t, {"DB", "Db", "dB", "db"});
  if (t.empty() || t == "-" || t == "." || !OnlyChars(t, ".,-") || std::count(t.begin(), t.end(), '.') > 1 ||
      std::count(t.begin(), t.end(), '-') > 1 || t.back() == '.')
    return std::nullopt;
  // The processor steps in tenths: a second decimal is dropped, not rounded.
  if (const auto point = t.find('.'); point != std::string::npos && point + 2 < t.size()) t.resize(point + 2);
  const double db = std::clamp(LeadingNumber(t), -12.0, 12.0);
  // Single precision first, so 2.3 (22.999... × 10 in double) gives 23.
  return static_cast<int>(std::trunc(static_cast<float>(db * 10)));
}

}  // namespace eqentry
