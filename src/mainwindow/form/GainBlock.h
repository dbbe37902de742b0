#pragma once
// Gain, mute and polarity of a channel: the gain block of its own page and its
// strip on the Gain page (the "Backup" twins).

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LEditBox;
class LProgressBar;
class LTrackBar;

namespace form {

struct GainControls {
  // Channel page.
  QLabel* lbGainName = nullptr;  // the block's title: the channel shown
  QLabel* lbGain = nullptr;      // "Gain"
  LTrackBar* isGain = nullptr;
  LEditBox* cvdGain = nullptr;   // read-only gain text
  LBmpButton* rzbMute = nullptr;
  LBmpButton* rzbPhase = nullptr;
  LProgressBar* pbLevel = nullptr;  // the channel's level meter
  LProgressBar* pbLimit = nullptr;  // outputs: the limiter lamp
  // Gain page.
  QLabel* lbGainStrip = nullptr;
  LTrackBar* isGainBackup = nullptr;
  LEditBox* cvdGainBackup = nullptr;
  LBmpButton* rzbMuteBackup = nullptr;
  LBmpButton* rzbPhaseBackup = nullptr;
  LProgressBar* pbLevelBackup = nullptr;
  LProgressBar* pbLimitBackup = nullptr;  // outputs

  // The channel page's block, and the strip on the Gain page.
  void ResolveBlock(ControlFinder& find, bool output);
  void ResolveStrip(ControlFinder& find, bool output);
};

// The gain block of channel c's page, in its parameter panel.
void BuildGainBlock(const FormContext& ctx, QWidget* param, int c);
// Channel c's strip on the Gain page's parameter panel.
void BuildGainStrip(const FormContext& ctx, QWidget* param, int c);

// Where the outputs' strips begin on the Gain page.
int GainOutputsLeft(const models::ModelParams& m);

// Gain slider range and page size, the same on both pages.
constexpr int kGainMin = -280;
constexpr int kGainMax = 120;
constexpr int kGainPageSize = 6;

}  // namespace form
