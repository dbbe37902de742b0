#pragma once
// The Comp page: the transfer-curve plot of the output shown with that
// output's meter and lamp beside it, every output's meter and lamp, and one
// column an output with its threshold, attack and release sliders, its ratio
// and knee up-downs and a value box for each (built of DynamicsBlock's parts).

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LEditBox;
class LMouseLabel;
class LPanel;
class LProgressBar;
class LTrackBar;
class LUpDown;
class LXYPlot;

namespace form {

// One output's column and its meter on the page.
struct CompControls {
  LMouseLabel* lbComp = nullptr;  // the output's name over its column
  QLabel* lbCompRatio = nullptr;
  QLabel* lbCompThreshold = nullptr;
  QLabel* lbCompAttack = nullptr;
  QLabel* lbCompRelease = nullptr;
  QLabel* lbCompKnee = nullptr;
  LTrackBar* isCompThreshold = nullptr;
  LTrackBar* isCompAttack = nullptr;
  LTrackBar* isCompRelease = nullptr;
  LUpDown* udCompRatio = nullptr;
  LUpDown* udCompKnee = nullptr;
  LEditBox* cvdCompThreshold = nullptr;
  LEditBox* cvdCompAttack = nullptr;
  LEditBox* cvdCompRelease = nullptr;
  LEditBox* cvdCompRatio = nullptr;
  LEditBox* cvdCompKnee = nullptr;
  LProgressBar* pbLevelComp = nullptr;  // pbLevelCompOut1
  LProgressBar* pbLimitComp = nullptr;  // pbLimitCompOut1

  void Resolve(ControlFinder& find);
};

// The controls of the page itself.
struct CompPageControls {
  QLabel* lbCompName = nullptr;     // over the plot: the output shown
  LXYPlot* ipComp = nullptr;        // its transfer curve
  LPanel* plLevelCompOut = nullptr; // the meter of the output shown, with its scale
  QLabel* lbHeadCompOut = nullptr;
  LProgressBar* pbLevelCompOut = nullptr;
  LProgressBar* pbLimitCompOut = nullptr;
};

CompPageControls BuildCompPage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

}  // namespace form
