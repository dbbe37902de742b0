#pragma once
// The crossover block of a channel page: high-pass ("LowCut") and low-pass
// ("HighCut"), each with its frequency slider and text, its slope selector
// and its bypass button.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LComboBox;
class LEditBox;
class LTrackBar;

namespace form {

// Slider range and page size; the selector item a new window shows ("LK -48").
constexpr int kCrossoverFreqMax = 300, kCrossoverFreqPage = 15;
constexpr int kFirstSlopeShown = 19;

// One of the two filters.
struct CrossoverFilter {
  QLabel* title = nullptr;
  QLabel* slopeCaption = nullptr;
  LTrackBar* freq = nullptr;
  LEditBox* text = nullptr;
  LComboBox* slope = nullptr;
  LBmpButton* bypass = nullptr;  // down: bypassed

  bool complete() const { return freq && text && slope && bypass; }
};

struct CrossoverControls {
  QLabel* lbLowCutFreq = nullptr;
  QLabel* lbLowCutSlop = nullptr;
  LTrackBar* isLowCutFreq = nullptr;
  LEditBox* cvdLowCutFreq = nullptr;
  LComboBox* rzcLowCutSlop = nullptr;
  LBmpButton* rzbLowCutBypass = nullptr;
  QLabel* lbHighCutFreq = nullptr;
  QLabel* lbHighCutSlop = nullptr;
  LTrackBar* isHighCutFreq = nullptr;
  LEditBox* cvdHighCutFreq = nullptr;
  LComboBox* rzcHighCutSlop = nullptr;
  LBmpButton* rzbHighCutBypass = nullptr;

  // The high-pass (low cut) or the low-pass (high cut).
  CrossoverFilter Filter(bool highPass) const {
    return highPass ? CrossoverFilter{lbLowCutFreq, lbLowCutSlop, isLowCutFreq, cvdLowCutFreq, rzcLowCutSlop,
                                      rzbLowCutBypass}
                    : CrossoverFilter{lbHighCutFreq, lbHighCutSlop, isHighCutFreq, cvdHighCutFreq, rzcHighCutSlop,
                                      rzbHighCutBypass};
  }
  void Resolve(ControlFinder& find);
};

void BuildCrossoverBlock(const FormContext& ctx, QWidget* param, int c);

}  // namespace form
