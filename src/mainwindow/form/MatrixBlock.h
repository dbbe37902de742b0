#pragma once
// The Matrix page: a row of signal-chain labels a channel, the routing
// buttons of each output and the box between the input and output columns
// in which the routing lines are drawn.

#include <array>

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LGroupBox;
class LMouseLabel;
class LPaintBox;

namespace form {

struct MatrixControls {
  QLabel* lbMatrixName = nullptr;        // fixed caption "InA"
  LMouseLabel* lbMatrixChName = nullptr; // the channel's name; opens the name dialog
  // Chain labels of every channel.
  LMouseLabel* lbMatrixGain = nullptr;
  LMouseLabel* lbMatrixPeq = nullptr;
  LMouseLabel* lbMatrixPhase = nullptr;
  LMouseLabel* lbMatrixDelay = nullptr;
  // Inputs only.
  LMouseLabel* lbMatrixHpLp = nullptr;
  LMouseLabel* lbMatrixGate = nullptr;
  // Outputs only.
  LMouseLabel* lbMatrixMute = nullptr;
  LMouseLabel* lbMatrixXover = nullptr;
  LMouseLabel* lbMatrixComp = nullptr;
  LGroupBox* rzgMatrix = nullptr;
  // The output's routing buttons, index = input.
  std::array<LBmpButton*, 4> rzbMatrix{};

  // Every chain label the channel has, the name label last.
  std::vector<LMouseLabel*> ChainLabels() const;
  void Resolve(ControlFinder& find, const models::ModelParams& model, int c);
};

struct MatrixPageControls {
  LPaintBox* pbMatrix = nullptr;
};

MatrixPageControls BuildMatrixPage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

// The routing button of input i on output channel c: "rzb" + letter + "MatrixOut" + digit.
QString RoutingButtonName(const models::ModelParams& model, int input, int c);

// The routing lines' geometry for a window extraHeight pixels taller than its
// base size: the line box's top on the page, and, from the box's top, where
// input i's lines start and where the lines to output j (side-relative) end.
// The channel rows are laid out on these, so every line meets its rows.
int MatrixBoxTop(int extraHeight);
int MatrixLineStartY(const models::ModelParams& model, int extraHeight, int input);
int MatrixLineEndY(const models::ModelParams& model, int extraHeight, int output);

}  // namespace form
