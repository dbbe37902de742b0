// The page of one channel, block by block: the plot panel (title, key hint,
// EQ buttons, the response plot) and the parameter panel (gain, EQ and
// crossover blocks). Each block's controls are built in form/.

#include "controls/widgets/LGroupBox.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/form/ChannelPlotBlock.h"
#include "mainwindow/form/CrossoverBlock.h"
#include "mainwindow/form/EqBlock.h"
#include "mainwindow/form/GainBlock.h"

void TfmMain::BuildChannelPage(int c) {
  const form::FormContext ctx{model_, layout_};
  form::BuildChannelPlot(ctx, MakePlotPanel(c), c);
  LGroupBox* param = MakeParamPanel(c);
  form::BuildGainBlock(ctx, param, c);
  form::BuildEqBlock(ctx, param, c);
  form::BuildCrossoverBlock(ctx, param, c);
}
