#pragma once
// The crossover block of a channel page: high-pass ("LowCut") and low-pass
// ("HighCut").

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;

namespace form {

struct CrossoverControls {
  QLabel* lbLowCutFreq = nullptr;
  QLabel* lbLowCutSlop = nullptr;
  LBmpButton* rzbLowCutBypass = nullptr;
  QLabel* lbHighCutFreq = nullptr;
  QLabel* lbHighCutSlop = nullptr;
  LBmpButton* rzbHighCutBypass = nullptr;

  void Resolve(ControlFinder& find);
};

void BuildCrossoverBlock(const FormContext& ctx, QWidget* param, int c);

}  // namespace form
