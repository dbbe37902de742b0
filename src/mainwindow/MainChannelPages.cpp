// The page of one channel, block by block: the plot panel (title, key hint,
// EQ buttons, the response plot) and the parameter panel (gain, EQ and
// crossover blocks). Each block's controls are built in form/.

#include "controls/widgets/LGroupBox.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/form/ChannelPlotBlock.h"
#include "mainwindow/form/CrossoverBlock.h"
#include "mainwindow/form/EqBlock.h"
#include "mainwindow/form/GainBlock.h"
#include "mainwindow/form/OverlayBlock.h"

void TfmMain::BuildChannelPage(int c) {
  const form::FormContext ctx{model_, layout_};
  LGroupBox* plot = MakePlotPanel(c);
  form::BuildChannelPlot(ctx, plot, c);
  form::BuildChannelOverlayButtons(ctx, plot, c);
  LGroupBox* param = MakeParamPanel(c);
  form::BuildGainBlock(ctx, param, c);
  form::BuildEqBlock(ctx, param, c);
  form::BuildCrossoverBlock(ctx, param, c);
}
