#pragma once
// The upper panel of a channel page: its title, the key hint, the view
// switch, the EQ buttons and the channel's response plot.

#include "controls/curves/Colours.h"
#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class QRadioButton;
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
  // The plot's view: magnitude ("Mag", selected at start) or phase.
  QRadioButton* rbShowGain = nullptr;
  QRadioButton* rbShowPhase = nullptr;

  void Resolve(ControlFinder& find);
};

// The plot panel's content for channel c.
void BuildChannelPlot(const FormContext& ctx, QWidget* plotPanel, int c);

// The caption colour of the view shown (yellow) and of the other (silver).
constexpr TColor kShownViewColour = 0x00FFFF;
constexpr TColor kOtherViewColour = 0xC0C0C0;
void SetViewColour(QRadioButton* radio, TColor colour);

}  // namespace form
