#pragma once
// The Gate page: the transfer-curve panel and one column an input.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;

namespace form {

// One input's column.
struct GateControls {
  QLabel* lbGateThreshold = nullptr;
  QLabel* lbGateAttack = nullptr;
  QLabel* lbGateRelease = nullptr;
  QLabel* lbGateHold = nullptr;

  void Resolve(ControlFinder& find);
};

// The controls of the page itself.
struct GatePageControls {
  QLabel* lbGateName = nullptr;
};

GatePageControls BuildGatePage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

}  // namespace form
