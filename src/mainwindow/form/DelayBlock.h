#pragma once
// The Delay page: a delay line a channel on the two black panels (marker,
// dashes, time label), a slider and value box a channel below them, and the
// unit buttons.

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LEditBox;
class LMarkerImage;
class LMouseLabel;
class LPanel;
class LTrackBar;

namespace form {

struct DelayControls {
  LTrackBar* isDelay = nullptr;
  LEditBox* cvdDelay = nullptr;
  LMarkerImage* imDelay = nullptr;
  LMouseLabel* lbDelayLine = nullptr;
  QLabel* lbFftDelayTime = nullptr;

  void Resolve(ControlFinder& find);
};

struct DelayPageControls {
  QLabel* lbFftDelayIn = nullptr;
  QLabel* lbFftDelayOut = nullptr;
  QLabel* lbDelayInput = nullptr;
  QLabel* lbDelayOutput = nullptr;
  QLabel* lbDelayUnit = nullptr;
  LPanel* plFftDelayIn = nullptr;
  LPanel* plFftDelayOut = nullptr;
  LBmpButton* rzbUnit0 = nullptr;
  LBmpButton* rzbUnit1 = nullptr;
  LBmpButton* rzbUnit2 = nullptr;
};

DelayPageControls BuildDelayPage(const FormContext& ctx, QWidget* plotPanel, QWidget* paramPanel);

constexpr int kMaxDelay = 65280;
// The marker's place on its line: it runs from kDelayLineStart to the line's
// width - 90 + kDelayLineStart.
constexpr int kDelayLineStart = 40;
constexpr int kDelayMarkerSize = 30;

}  // namespace form
