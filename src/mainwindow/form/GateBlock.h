#pragma once
// The Gate page: the transfer-curve plot of the input shown with that input's
// meter beside it, every input's meter, and one column an input with its
// threshold, attack, release and hold sliders and a value box for each (built
// of DynamicsBlock's parts).

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LEditBox;
class LMouseLabel;
class LPanel;
class LProgressBar;
class LTrackBar;
class LXYPlot;

namespace form {

// One input's column and its meter on the page.
struct GateControls {
  LMouseLabel* lbGate = nullptr;  // the input's name over its column
  QLabel* lbGateThreshold = nullptr;
  QLabel* lbGateAttack = nullptr;
  QLabel* lbGateRelease = nullptr;
  QLabel* lbGateHold = nullptr;
  LTrackBar* isGateThreshold = nullptr;
  LTrackBar* isGateAttack = nullptr;
  LTrackBar* isGateRelease = nullptr;
  LTrackBar* isGateHold = nullptr;
  LEditBox* cvdGateThreshold = nullptr;
  LEditBox* cvdGateAttack = nullptr;
  LEditBox* cvdGateRelease = nullptr;
  LEditBox* cvdGateHold = nullptr;
  LProgressBar* pbLevelGate = nullptr;  // pbLevelGateInA

  void Resolve(ControlFinder& find);
};

// The controls of the page itself.
struct GatePageControls {
  QLabel* lbGateName = nullptr;    // over the plot: the input shown
  LXYPlot* ipGate = nullptr;       // its transfer curve
  LPanel* plLevelGateIn = nullptr; // the meter of the input shown, with its scale
  QLabel* lbHeadGateIn = nullptr;
  LProgressBar* pbLevelGateIn = nullptr;
};

GatePageControls BuildGatePage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

}  // namespace form
