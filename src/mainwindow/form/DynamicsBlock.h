#pragma once
// What the Comp and Gate pages are both built of: in the plot panel the
// transfer-curve plot under the title of the channel shown and, keeping to
// the panel's right edge, the meter strip (the shown channel's meter with its
// dB scale, then one narrow panel a channel); in the parameter panel one
// column a channel under its name in bold, with a control and a value box a
// parameter. Each page gives its names, sizes and parameters.

#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

#include "mainwindow/form/FormContext.h"
#include "mainwindow/form/MeterBuild.h"

class QLabel;
class QWidget;
class LPanel;
class LProgressBar;
class LXYPlot;

namespace form {

// One parameter of a column: its caption, its control (a slider, or an
// up-down when `upDown` is set), its value box with the text it starts with,
// and the control's range and page step.
struct DynamicsParamSpec {
  const char* caption;
  const char* control;
  const char* box;
  const char* initial;
  bool upDown;
  int min, max, page;
};

// ---- the plot

struct TransferPlotSpec {
  const char* title;         // its place (24, 4, W - titleShorter, 20)
  int titleShorter;
  const char* plot;          // its place (plotLeft, 26, W - plotNarrower, H - 490)
  int plotLeft, plotNarrower;
  std::vector<QPointF> startLine;  // the points shown until the first load draws a channel's curve
  QPointF startMarker;
};
struct TransferPlot {
  QLabel* title = nullptr;
  LXYPlot* plot = nullptr;
};
TransferPlot BuildTransferPlot(const FormContext& ctx, QWidget* plotPanel, const TransferPlotSpec& plan);

// The transfer plot's two channels: the curve and the threshold marker.
void SetUpTransferPlot(LXYPlot* plot);

// ---- the meter strip

struct MeterStripSpec {
  const char* page;  // "Comp": plLevelCompOut, lbHeadCompOut, ..., plLevelCompOut1, lbLevelCompOut1, ...
  const char* side;  // "Out": the shown channel's controls end so
  QString headText;  // the shown channel's name until one is drawn
  int firstChannel, channels;
  MeterKind kind;
  int channelPitch, channelWidth;  // a channel's panel, from the right edge
  int detailWidth, detailGap;      // the shown channel's panel, left of them
  int detailBarLeft, channelBarLeft;
  int barTop, barHeight;  // the bars' top and height at the base size (they grow with the window)
  bool lamps;             // a limiter lamp over every bar, at lampTop
  int lampTop;
  QStringList scaleTexts;
};
struct MeterStrip {
  LPanel* detail = nullptr;
  QLabel* head = nullptr;
  LProgressBar* level = nullptr;
  LProgressBar* lamp = nullptr;  // null without lamps
};
MeterStrip BuildMeterStrip(const FormContext& ctx, QWidget* plotPanel, const MeterStripSpec& plan);

// ---- a channel's column

// The column's panel ("pl" + page + suffix) at `place` and, over it, the
// channel's name ("lb" + page + suffix) in bold, nameHeight high.
LPanel* BuildChannelColumn(const FormContext& ctx, QWidget* paramPanel, const char* page, int c, const QRect& place,
                           int nameHeight);

}  // namespace form
