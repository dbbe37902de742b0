#pragma once
// The upper panel of a channel page: its title, the key hint, the EQ buttons
// and the channel's response plot.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LMyFFTDrawPhase;

namespace form {

struct ChannelPlotControls {
  QLabel* lbFftChannel = nullptr;  // title: the channel shown
  QLabel* lbFftParam = nullptr;    // key hint
  LBmpButton* vrbEqBypass = nullptr;
  LBmpButton* vrbEqReset = nullptr;
  LBmpButton* vrbEqShowAll = nullptr;
  LMyFFTDrawPhase* fftDraw = nullptr;

  void Resolve(ControlFinder& find);
};

// The plot panel's content for channel c.
void BuildChannelPlot(const FormContext& ctx, QWidget* plotPanel, int c);

}  // namespace form
