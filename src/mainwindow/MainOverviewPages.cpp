// The overview pages: Gain (every channel side by side), Delay, Comp (every
// output), Gate (every input) and Matrix.

#include "mainwindow/BuildHelpers.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/TfmMain.h"

namespace {

QString Suffix(const models::ModelParams& m, int c) { return QString::fromStdString(m.channelSuffix(c)); }

}  // namespace

void TfmMain::BuildGainPage() {
  using namespace build;
  LGroupBox* plot = MakePlotPanel(QStringLiteral("Gain"));
  lbFftGainIn = Title(plot, QStringLiteral("lbFftGainIn"), QRect(15, 4, 200, 20));
  lbFftGainOut = Title(plot, QStringLiteral("lbFftGainOut"), QRect(553, 4, 200, 20));
  Panel(plot, QStringLiteral("plFftAreaGainIn"), layout::kGainInPlot, skin::kPlot);
  Panel(plot, QStringLiteral("plFftAreaGainOut"), layout::kGainOutPlot, skin::kPlot);

  // One strip a channel, inputs on the left, outputs on the right.
  LGroupBox* param = MakeParamPanel(QStringLiteral("Gain"));
  constexpr int kStrip = 80;
  constexpr int kStripGap = 4;
  const int outputsLeft = 12 + model_.nIn * (kStrip + kStripGap) + 24;
  lbGainInput = Title(param, QStringLiteral("lbGainInput"), QRect(12, 4, 200, 20));
  lbGainOutput = Title(param, QStringLiteral("lbGainOutput"), QRect(outputsLeft, 4, 200, 20));
  for (int c = 0; c < model_.channels(); ++c) {
    const QString sfx = Suffix(model_, c);
    const int left = model_.isInput(c) ? 12 + c * (kStrip + kStripGap)
                                       : outputsLeft + (c - model_.nIn) * (kStrip + kStripGap);
    LPanel* strip = Panel(param, QStringLiteral("plGainStrip") + sfx, QRect(left, 28, kStrip, 264), skin::kPanel);
    Title(strip, QStringLiteral("lbGainStrip") + sfx, QRect(2, 4, kStrip - 4, 18), sfx, Qt::AlignCenter, c);
    Button(strip, QStringLiteral("rzbMuteBackup") + sfx, QRect(6, 200, kStrip - 12, 24), QString(),
           skin::MuteButton(), 2, c);
    Button(strip, QStringLiteral("rzbPhaseBackup") + sfx, QRect(6, 230, kStrip - 12, 24), QString(),
           skin::ToggleButton(), 3, c);
  }
}

void TfmMain::BuildDelayPage() {
  using namespace build;
  LGroupBox* plot = MakePlotPanel(QStringLiteral("Delay"));
  lbFftDelayIn = Title(plot, QStringLiteral("lbFftDelayIn"), QRect(24, 4, 200, 20));
  lbFftDelayOut = Title(plot, QStringLiteral("lbFftDelayOut"), QRect(563, 4, 200, 20));
  Panel(plot, QStringLiteral("plFftDelayIn"), layout::kDelayInRow, skin::kPlot);
  Panel(plot, QStringLiteral("plFftDelayOut"), layout::kDelayOutRow, skin::kPlot);

  LGroupBox* param = MakeParamPanel(QStringLiteral("Delay"));
  lbDelayInput = Title(param, QStringLiteral("lbDelayInput"), QRect(12, 4, 200, 20));
  lbDelayOutput = Title(param, QStringLiteral("lbDelayOutput"), QRect(440, 4, 200, 20));
  LPanel* unit = Panel(param, QStringLiteral("plDelayUnit"), QRect(880, 28, 180, 120), skin::kPanel);
  lbDelayUnit = Title(unit, QStringLiteral("lbDelayUnit"), QRect(8, 6, 160, 20));
  // The three unit buttons form one group: exactly one is down.
  const QString names[3] = {QStringLiteral("rzbUnit0"), QStringLiteral("rzbUnit1"), QStringLiteral("rzbUnit2")};
  LBmpButton* units[3];
  for (int u = 0; u < 3; ++u) {
    units[u] = Button(unit, names[u], QRect(8 + u * 56, 40, 52, 28), QString(), skin::ToggleButton(), 0, u);
    units[u]->setGroupIndex(1);
  }
  rzbUnit0 = units[0];
  rzbUnit1 = units[1];
  rzbUnit2 = units[2];
  rzbUnit0->setDown(true);
}

void TfmMain::BuildCompPage() {
  using namespace build;
  LGroupBox* plot = MakePlotPanel(QStringLiteral("Comp"));
  lbCompName = Title(plot, QStringLiteral("lbCompName"), QRect(24, 4, 500, 20));
  Panel(plot, QStringLiteral("plCompPlot"), QRect(21, 26, 620, 252), skin::kPlot);

  // One column an output: its name, then a row a parameter.
  LGroupBox* param = MakeParamPanel(QStringLiteral("Comp"));
  constexpr int kColumn = 130;
  for (int o = 0; o < model_.nOut; ++o) {
    const int c = model_.nIn + o;
    const QString sfx = Suffix(model_, c);
    LPanel* col = Panel(param, QStringLiteral("plComp") + sfx, QRect(6 + o * (kColumn + 4), 8, kColumn, 282),
                        skin::kPanel);
    Title(col, QStringLiteral("lbComp") + sfx, QRect(4, 4, kColumn - 8, 20), sfx, Qt::AlignCenter, c);
    const char* rows[] = {"lbCompThreshold", "lbCompRatio", "lbCompAttack", "lbCompRelease", "lbCompKnee"};
    for (int r = 0; r < 5; ++r)
      Label(col, QString::fromLatin1(rows[r]) + sfx, QRect(6, 32 + r * 50, kColumn - 12, 18), QString(),
            Qt::AlignLeft | Qt::AlignVCenter, c);
  }
}

void TfmMain::BuildGatePage() {
  using namespace build;
  LGroupBox* plot = MakePlotPanel(QStringLiteral("Gate"));
  lbGateName = Title(plot, QStringLiteral("lbGateName"), QRect(24, 4, 500, 20));
  Panel(plot, QStringLiteral("plGatePlot"), QRect(21, 26, 620, 252), skin::kPlot);

  // One column an input.
  LGroupBox* param = MakeParamPanel(QStringLiteral("Gate"));
  constexpr int kColumn = 252;
  for (int c = 0; c < model_.nIn; ++c) {
    const QString sfx = Suffix(model_, c);
    LPanel* col = Panel(param, QStringLiteral("plGate") + sfx, QRect(10 + c * (kColumn + 10), 8, kColumn, 282),
                        skin::kPanel);
    Title(col, QStringLiteral("lbGate") + sfx, QRect(4, 4, kColumn - 8, 20), sfx, Qt::AlignCenter, c);
    const char* rows[] = {"lbGateThreshold", "lbGateAttack", "lbGateRelease", "lbGateHold"};
    for (int r = 0; r < 4; ++r)
      Label(col, QString::fromLatin1(rows[r]) + sfx, QRect(8, 36 + r * 60, 120, 18), QString(),
            Qt::AlignLeft | Qt::AlignVCenter, c);
  }
}

void TfmMain::BuildMatrixPage() {
  // The routing rows and chain labels arrive with the routing editor.
  MakePlotPanel(QStringLiteral("Matrix"));
  MakeParamPanel(QStringLiteral("Matrix"));
}
