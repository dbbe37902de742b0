#pragma once
// Conversions between what a user sees or types and the codes the unit model
// stores and the processor receives. Every place converts through these.
//
// Arithmetic is in long double (80-bit on x86) except where a step is rounded
// to double; conversions to int truncate unless a rounding rule is given.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace enc {

constexpr double kFreqStep = 1.023373891996775;  // 2^(1/30)
constexpr int kFreqIndex1k = 170;
constexpr int kMaxFreqIndex = 300;
constexpr float kSpeedOfSound = 343.5f;           // m/s
constexpr long double kMetresPerFoot = 0.304803706413069968L;  // 1 / 3.2808
constexpr long double kFeetPerMetre = 3.2808L;
constexpr double kQRatio = 1.0596;
constexpr double kTopQ = 128.0;
constexpr int kEqGainZero = 120;     // EQ gain code of 0 dB
constexpr int kMaxEqGainCode = 240;
constexpr int kMaxQIndex = 100;
constexpr int kGainWordZero = 280;   // channel gain word of 0 dB
constexpr int kMaxGainWord = 400;
constexpr int kMaxDelaySamples = 65280;
constexpr int kMaxCompRatio = 15;
constexpr int kMaxEqType = 6;
constexpr int kMaxSlope = 20;
constexpr int kSamplesPerMs = 96;

// Q of Q index 0..100.
extern const std::array<double, 101> QTable;
// Compressor ratio texts of ratio index 0..15.
extern const std::array<std::string_view, 16> RatioText;
// The ratio of each index as the transfer curve and a typed ratio use it;
// index 15 ("Limit") is the limiter, drawn flat above the knee.
extern const std::array<double, 16> RatioValue;

// True when the text is a plain decimal number: digits with at most one point
// and at least one digit. "", "." and "1.2.3" are refused.
bool IsNumericText(std::string_view text);
// The value of a text that IsNumericText accepts.
std::optional<double> ParseNumericText(std::string_view text);

// Delay in 96 kHz samples; unit 0 ms, 1 m, 2 ft; any other unit gives 0.
int DelayToSamples(double value, int unit);
// Q index of a Q; no value for Q <= 0 or a non-finite Q. Not clamped.
std::optional<int> QToCode(double q);
int GainToCode(double db);
// Frequency index of a frequency; no value for Hz <= 0 or non-finite. Not clamped.
std::optional<int> FreqToIndex(double hz);
double IndexToFreq(int index);
long double CodeToGain(int code);

// Text forms.
std::string FreqText(double hz);              // "19.7Hz", "1.00KHz"
std::string QText(int qIndex);                // "3.00" (index clamped)
std::string EqGainText(int gainStep);         // shortest form of step/10 + "dB"
double GainPositionDb(int position);          // slider position -280..120 to dB
std::string GainPositionText(int position);   // "+0.0dB", "-20.5dB"
std::string DelayText(int samples, int unit); // "1.000 ms", "0.358 m", "1.174 ft"
std::string_view CompRatioName(int ratio);    // clamped index into RatioText

// Locale-independent number texts: a point is always the decimal separator.
// FormatFixed(3.14159, 2, 4) == "3.14"; width pads with blanks on the left as %*.*f does.
std::string FormatFixed(long double value, int decimals, int width = 0);
// The leading decimal number of a text as C's strtod reads it in the "C" locale
// ("1,5" reads 1); no value when the text does not start with a number.
std::optional<double> LeadingNumber(std::string_view text);

// Clamp helpers for values that come from outside (processor, files).
constexpr int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace enc
