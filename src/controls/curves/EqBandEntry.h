#pragma once
// Values of one EQ band as the band table holds them (steps) and the rules by
// which typed text becomes a step. No Qt here, so the rules are tested alone.
//
// Steps: frequency -170..130 (1000 Hz × 2^(step/30), step = frequency index - 170),
// Q 0..100 (index into enc::QTable), gain -120..120 (tenths of a dB).
//
// Typed texts are taken one byte per character (the table hands over Latin-1,
// with '?' for anything else), so "drop the last two characters" counts the
// characters the user sees.

#include <optional>
#include <string>
#include <string_view>

namespace eqentry {

constexpr int kMinFreqStep = -170;
constexpr int kMaxFreqStep = 130;
constexpr int kMaxQStep = 100;
constexpr int kMinGainStep = -120;
constexpr int kMaxGainStep = 120;
constexpr int kMaxTypedLength = 7;  // characters a user may type into a band box

// Frequency of a step: 1000 × 1.023373891996775^step.
double FreqOfStep(int step);
// Nearest frequency step of a frequency, within the band range; 0 Hz, below or
// not a number gives the lowest step.
int FreqStepOf(double hz);
// Q step given as a real number (truncated toward zero), within 0..100.
int QStepOf(double qStep);
// Gain step of a gain in dB: trunc(dB × 10), within -12..12 dB.
int GainStepOf(double db);

double QOfStep(int qStep);        // enc::QTable entry, step clamped
double GainOfStep(int gainStep);  // gainStep × 0.1

// Texts a band box shows for a step: "19.7Hz", "1.00KHz"; "0.71"; "-3.5dB".
std::string FreqStepText(int step);
std::string QStepText(int qStep);
std::string GainStepText(int gainStep);

// The number a text starts with, read as C reads a decimal number (locale-free):
// it stops at the first character that cannot continue it, so "1,5" reads as 1.
// A text that starts with no number reads as 0.
double LeadingNumber(std::string_view text);

// Frequency index 0..300 of a typed frequency (in kHz when kHz is set):
// nearest index, an exact half rounds down, 0 Hz or below gives 0.
int FreqToStepIndex(double f, bool kHz);

// Typed text to a value; no value when the text is refused (the box then shows
// the stored value again).
//  frequency: "Hz" and "k" suffixes, digits, point and comma; "0" refused, "0.0" is index 0.
std::optional<int> TypedFreqIndex(std::string_view text);
//  Q: digits, point and comma; at or below 0.4 gives step 0, above 128 step 100.
std::optional<int> TypedQStep(std::string_view text);
//  gain: "dB" suffix, digits, point, comma and one minus; one decimal kept, within ±12 dB.
std::optional<int> TypedGainStep(std::string_view text);

}  // namespace eqentry
