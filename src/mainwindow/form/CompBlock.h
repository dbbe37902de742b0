#pragma once
// The Comp page: the transfer-curve panel and one column an output.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;

namespace form {

// One output's column.
struct CompControls {
  QLabel* lbCompRatio = nullptr;
  QLabel* lbCompThreshold = nullptr;
  QLabel* lbCompAttack = nullptr;
  QLabel* lbCompRelease = nullptr;
  QLabel* lbCompKnee = nullptr;

  void Resolve(ControlFinder& find);
};

// The controls of the page itself.
struct CompPageControls {
  QLabel* lbCompName = nullptr;
};

CompPageControls BuildCompPage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

}  // namespace form
