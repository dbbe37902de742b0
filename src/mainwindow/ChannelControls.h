#pragma once
// The controls of one channel, found once by their names (prefix + "InA",
// "Out1", ...) after the window is built. A family handler takes the channel
// from the sender's tag and reaches the siblings through this struct; a name
// that was not found leaves its pointer null and is listed in `missing`, and
// the handlers test `complete` (or the pointer) before they touch a sibling.
//
// The channel editors add their sliders, value boxes and tables here as they
// arrive.

#include <QString>
#include <QStringList>

#include "models/ModelParams.h"

class QLabel;
class QWidget;
class LBmpButton;
class LGroupBox;

struct ChannelControls {
  int channel = -1;
  QString suffix;  // "InA", "Out1"

  // Page: its button and its two panels.
  LBmpButton* rzbMenu = nullptr;
  LGroupBox* rzgFft = nullptr;
  LGroupBox* rzgParam = nullptr;

  // Plot panel of the channel page.
  QLabel* lbFftChannel = nullptr;
  QLabel* lbFftParam = nullptr;
  LBmpButton* vrbEqShowAll = nullptr;
  LBmpButton* vrbEqReset = nullptr;
  LBmpButton* vrbEqBypass = nullptr;

  // Gain block of the channel page and its twins on the Gain page.
  QLabel* lbGainName = nullptr;
  QLabel* lbGain = nullptr;
  LBmpButton* rzbMute = nullptr;
  LBmpButton* rzbPhase = nullptr;
  LBmpButton* rzbMuteBackup = nullptr;
  LBmpButton* rzbPhaseBackup = nullptr;

  // EQ block.
  QLabel* lbEqParam = nullptr;
  QLabel* lbEqFreq = nullptr;
  QLabel* lbEqBw = nullptr;
  QLabel* lbEqGain = nullptr;
  QLabel* lbEq = nullptr;

  // Crossover block: high-pass ("LowCut") and low-pass ("HighCut").
  QLabel* lbLowCutFreq = nullptr;
  QLabel* lbLowCutSlop = nullptr;
  LBmpButton* rzbLowCutBypass = nullptr;
  QLabel* lbHighCutFreq = nullptr;
  QLabel* lbHighCutSlop = nullptr;
  LBmpButton* rzbHighCutBypass = nullptr;

  // Gate page column (inputs only).
  QLabel* lbGateThreshold = nullptr;
  QLabel* lbGateAttack = nullptr;
  QLabel* lbGateRelease = nullptr;
  QLabel* lbGateHold = nullptr;

  // Comp page column (outputs only).
  QLabel* lbCompRatio = nullptr;
  QLabel* lbCompThreshold = nullptr;
  QLabel* lbCompAttack = nullptr;
  QLabel* lbCompRelease = nullptr;
  QLabel* lbCompKnee = nullptr;

  QStringList missing;  // names that were looked for and not found
  bool complete() const { return channel >= 0 && missing.isEmpty(); }

  // Finds every control of channel c of the model under root.
  static ChannelControls Resolve(const QWidget& root, const models::ModelParams& model, int c);
};
