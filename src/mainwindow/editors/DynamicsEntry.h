#pragma once
// Typed values of the compressor's and the gate's value boxes: the text as
// typed, checked and normalised by the rules of its kind, against the
// position and range of the control it sets. Kinds:
//   threshold     "-12.5dB"  the threshold slider, 0.5 dB a step
//   knee          "6dB"      the knee up-down, 1 dB a step
//   ratio         "1:4.0"    the ratio up-down: the first ratio not below it
//   milliseconds  "50ms"     an attack, release or hold slider (position = ms - 1)
// A text that passes a kind's character rules but reads as no number is
// invalid, like any other invalid text: the box shows the canonical text of
// the control's position again.

#include <QString>

#include <string>

namespace typed {

enum class DynamicsKind { Threshold, Knee, Ratio, Milliseconds };

struct DynamicsEntry {
  bool valid = false;    // the text gives a value
  bool changed = false;  // ... and it is not the control's present value
  int position = 0;      // the position the control takes (its present one unless valid and changed)
  std::string text;      // the canonical text of that position
  bool operator==(const DynamicsEntry&) const = default;
};

// `boxText` as the box holds it; `position`, `min`, `max` are the control's.
DynamicsEntry EnterDynamicsValue(DynamicsKind kind, const QString& boxText, int position, int min, int max);

// Canonical texts.
std::string ThresholdText(int position);        // "+20.0dB", "-12.5dB"
std::string KneeText(int knee);                 // "6dB"
std::string RatioText(int index, int limit);    // "1:4.0"; "Limit" at index `limit` (the up-down's max)
std::string MsText(int position);               // "50ms" (a typed entry's form)
std::string PaddedMsText(int position);         // " 50ms" (the compressor's load and mirror form)

}  // namespace typed
