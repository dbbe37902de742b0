#pragma once
// What a Plot needs of the response plot control it draws into. The plot
// widget implements it; tests record the calls.

#include "controls/curves/Colours.h"

namespace curves {

class PlotView {
 public:
  virtual ~PlotView() = default;

  // Adds or replaces the plot with this id (X = 0 .. n - 1); true when it existed.
  virtual bool FFTDraw(const double* y, int n, int id, TColor colour, int style) = 0;
  virtual bool RemovePlot(int id) = 0;
  // Marker n at level y and point index x. Shapes: 0 square, 1 circle, 2 "LPF", 3 "HPF".
  virtual void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) = 0;
  // What marker n's parameter text shows.
  virtual void SetBlockParameter(int n, double frequency, double gain, double q, int kind) = 0;
  // The selected band's text, its translucent fill and whether they show.
  virtual void DrawParam(int type, double gain, double x, float frequency, double q, TColor colour) = 0;
  virtual void DrawCurveFill(int type, const double* values, int n) = 0;
  virtual void SetCurveDisplay(bool on) = 0;
  // Brings the changes to the screen.
  virtual void UpdateCurvePage() = 0;
};

}  // namespace curves
