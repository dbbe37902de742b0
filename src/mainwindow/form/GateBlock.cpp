#include "mainwindow/form/GateBlock.h"

#include "mainwindow/BuildHelpers.h"

namespace form {

void GateControls::Resolve(ControlFinder& find) {
  find(lbGateThreshold, "lbGateThreshold");
  find(lbGateAttack, "lbGateAttack");
  find(lbGateRelease, "lbGateRelease");
  find(lbGateHold, "lbGateHold");
}

GatePageControls BuildGatePage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  using namespace build;
  GatePageControls page;
  page.lbGateName = Title(plot, QStringLiteral("lbGateName"), QRect(24, 4, 500, 20));
  Panel(plot, QStringLiteral("plGatePlot"), QRect(21, 26, 620, 252), skin::kPlot);

  // One column an input.
  constexpr int kColumn = 252;
  for (int c = 0; c < ctx.model.nIn; ++c) {
    LPanel* col = Panel(param, ctx.Name("plGate", c), QRect(10 + c * (kColumn + 10), 8, kColumn, 282), skin::kPanel);
    Title(col, ctx.Name("lbGate", c), QRect(4, 4, kColumn - 8, 20), ctx.Suffix(c), Qt::AlignCenter, c);
    const char* rows[] = {"lbGateThreshold", "lbGateAttack", "lbGateRelease", "lbGateHold"};
    for (int r = 0; r < 4; ++r)
      Label(col, ctx.Name(rows[r], c), QRect(8, 36 + r * 60, 120, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  }
  return page;
}

}  // namespace form
