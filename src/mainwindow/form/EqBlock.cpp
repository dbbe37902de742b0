#include "mainwindow/form/EqBlock.h"

#include "mainwindow/BuildHelpers.h"

namespace form {

void EqControls::Resolve(ControlFinder& find) {
  find(lbEqParam, "lbEqParam");
  find(lbEqFreq, "lbEqFreq");
  find(lbEqBw, "lbEqBw");
  find(lbEqGain, "lbEqGain");
  find(lbEq, "lbEq");
}

void BuildEqBlock(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  LGroupBox* eq = Group(param, ctx.Name("rzgEq", c), QRect(162, 6, 640, 288));
  Title(eq, ctx.Name("lbEqParam", c), QRect(8, 8, 300, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, ctx.Name("lbEq", c), QRect(8, 30, 624, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Panel(eq, ctx.Name("plEqTable", c), QRect(8, 50, 624, 164), skin::kValueBox);
  Label(eq, ctx.Name("lbEqFreq", c), QRect(8, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, ctx.Name("lbEqBw", c), QRect(220, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, ctx.Name("lbEqGain", c), QRect(430, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
}

}  // namespace form
