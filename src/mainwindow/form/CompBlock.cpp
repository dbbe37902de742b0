#include "mainwindow/form/CompBlock.h"

#include "mainwindow/BuildHelpers.h"

namespace form {

void CompControls::Resolve(ControlFinder& find) {
  find(lbCompRatio, "lbCompRatio");
  find(lbCompThreshold, "lbCompThreshold");
  find(lbCompAttack, "lbCompAttack");
  find(lbCompRelease, "lbCompRelease");
  find(lbCompKnee, "lbCompKnee");
}

CompPageControls BuildCompPage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  using namespace build;
  CompPageControls page;
  page.lbCompName = Title(plot, QStringLiteral("lbCompName"), QRect(24, 4, 500, 20));
  Panel(plot, QStringLiteral("plCompPlot"), QRect(21, 26, 620, 252), skin::kPlot);

  // One column an output: its name, then a row a parameter.
  constexpr int kColumn = 130;
  for (int o = 0; o < ctx.model.nOut; ++o) {
    const int c = ctx.model.nIn + o;
    LPanel* col = Panel(param, ctx.Name("plComp", c), QRect(6 + o * (kColumn + 4), 8, kColumn, 282), skin::kPanel);
    Title(col, ctx.Name("lbComp", c), QRect(4, 4, kColumn - 8, 20), ctx.Suffix(c), Qt::AlignCenter, c);
    const char* rows[] = {"lbCompThreshold", "lbCompRatio", "lbCompAttack", "lbCompRelease", "lbCompKnee"};
    for (int r = 0; r < 5; ++r)
      Label(col, ctx.Name(rows[r], c), QRect(6, 32 + r * 50, kColumn - 12, 18), QString(),
            Qt::AlignLeft | Qt::AlignVCenter, c);
  }
  return page;
}

}  // namespace form
