// The page of one channel: the plot panel (title, key hint, EQ buttons, the
// response plot's place) and the parameter panel (gain, EQ and crossover
// blocks). The channel editors put their sliders, value boxes and the band
// table into these blocks.

#include "mainwindow/BuildHelpers.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/TfmMain.h"

void TfmMain::BuildChannelPage(int c) {
  using namespace build;
  const QString sfx = QString::fromStdString(model_.channelSuffix(c));
  const auto N = [&](const char* prefix) { return QString::fromLatin1(prefix) + sfx; };

  LGroupBox* plot = MakePlotPanel(sfx);
  Title(plot, N("lbFftChannel"), QRect(12, 4, 60, 20), sfx, Qt::AlignLeft | Qt::AlignVCenter, c);
  QLabel* hint = Label(plot, N("lbFftParam"), QRect(80, 4, 520, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  hint->setStyleSheet(QStringLiteral("color: #9aa6b3;"));
  Button(plot, N("vrbEqBypass"), QRect(layout::kEqBypassLeft, 2, 76, 22), QString(), skin::PageButton(), 0, c);
  Button(plot, N("vrbEqReset"), QRect(layout::kEqResetLeft, 2, 72, 22), QString(), skin::PageButton(), 0, c);
  Button(plot, N("vrbEqShowAll"), QRect(layout::kEqShowAllLeft, 2, 96, 22), QString(), skin::ToggleButton(), 1, c);
  Panel(plot, N("plFftArea"), layout::kChannelPlot, skin::kPlot);

  LGroupBox* param = MakeParamPanel(sfx);

  LGroupBox* gain = Group(param, N("rzgGain"), QRect(6, 6, 150, 288));
  Title(gain, N("lbGainName"), QRect(8, 8, 134, 20), sfx, Qt::AlignCenter, c);
  Label(gain, N("lbGain"), QRect(8, 30, 134, 18), QString(), Qt::AlignCenter, c);
  Button(gain, N("rzbMute"), QRect(10, 250, 62, 28), QString(), skin::MuteButton(), 2, c);
  Button(gain, N("rzbPhase"), QRect(78, 250, 62, 28), QString(), skin::ToggleButton(), 1, c);

  LGroupBox* eq = Group(param, N("rzgEq"), QRect(162, 6, 640, 288));
  Title(eq, N("lbEqParam"), QRect(8, 8, 300, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, N("lbEq"), QRect(8, 30, 624, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Panel(eq, N("plEqTable"), QRect(8, 50, 624, 164), skin::kValueBox);
  Label(eq, N("lbEqFreq"), QRect(8, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, N("lbEqBw"), QRect(220, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, N("lbEqGain"), QRect(430, 222, 60, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);

  LGroupBox* xo = Group(param, N("rzgCrossover"), QRect(808, 6, 264, 288));
  Title(xo, N("lbLowCutFreq"), QRect(8, 8, 130, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(xo, N("lbLowCutSlop"), QRect(8, 62, 80, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Button(xo, N("rzbLowCutBypass"), QRect(166, 58, 88, 26), QString(), skin::ToggleButton(), 3, c);
  Title(xo, N("lbHighCutFreq"), QRect(8, 150, 130, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(xo, N("lbHighCutSlop"), QRect(8, 204, 80, 18), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Button(xo, N("rzbHighCutBypass"), QRect(166, 200, 88, 26), QString(), skin::ToggleButton(), 4, c);
}
