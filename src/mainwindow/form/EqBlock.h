#pragma once
// The parametric-EQ block of a channel page.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;

namespace form {

struct EqControls {
  QLabel* lbEqParam = nullptr;
  QLabel* lbEqFreq = nullptr;
  QLabel* lbEqBw = nullptr;
  QLabel* lbEqGain = nullptr;
  QLabel* lbEq = nullptr;

  void Resolve(ControlFinder& find);
};

void BuildEqBlock(const FormContext& ctx, QWidget* param, int c);

}  // namespace form
