#include "mainwindow/form/CrossoverBlock.h"

#include "mainwindow/BuildHelpers.h"

namespace form {

void CrossoverControls::Resolve(ControlFinder& find) {
  find(lbLowCutFreq, "lbLowCutFreq");
  find(lbLowCutSlop, "lbLowCutSlop");
  find(rzbLowCutBypass, "rzbLowCutBypass");
  find(lbHighCutFreq, "lbHighCutFreq");
  find(lbHighCutSlop, "lbHighCutSlop");
  find(rzbHighCutBypass, "rzbHighCutBypass");
}

void BuildCrossoverBlock(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  LGroupBox* xo = Group(param, ctx.Name("rzgCrossover", c), QRect(808, 6, 264, 288));
  Title(xo, ctx.Name("lbLowCutFreq", c), QRect(8, 8, 130, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(xo, ctx.Name("lbLowCutSlop", c), QRect(8, 62, 80, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Button(xo, ctx.Name("rzbLowCutBypass", c), QRect(166, 58, 88, 26), QString(), skin::ToggleButton(), 3, c);
  Title(xo, ctx.Name("lbHighCutFreq", c), QRect(8, 150, 130, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(xo, ctx.Name("lbHighCutSlop", c), QRect(8, 204, 80, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Button(xo, ctx.Name("rzbHighCutBypass", c), QRect(166, 200, 88, 26), QString(), skin::ToggleButton(), 4, c);
}

}  // namespace form
