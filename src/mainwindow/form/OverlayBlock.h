#pragma once
// The overlay toggles: on every channel page a row of buttons, one for each
// other channel of the page's side, that lays that channel's total over the
// page's plot; on the Gain page one row for the inputs' plot and one for the
// outputs'. Each button carries the channel it shows as its tag and its name
// as its caption, written in that channel's colour.

#include <array>
#include <vector>

#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class LBmpButton;
class LGroupBox;

namespace form {

constexpr int kMaxSideChannels = 8;

// The place of a channel on its side: InA and Out1 are 0.
inline int SideIndex(const models::ModelParams& m, int c) { return m.isInput(c) ? c : c - m.nIn; }

struct OverlayControls {
  LGroupBox* rzgFftShowCh = nullptr;
  // vrbShowBInA ...: index = the shown channel's place on its side; null for
  // the page's own channel and past the side's channels.
  std::array<LBmpButton*, kMaxSideChannels> vrbShow{};

  LBmpButton* ShowButton(int sideIndex) const {
    return sideIndex >= 0 && sideIndex < kMaxSideChannels ? vrbShow[static_cast<std::size_t>(sideIndex)] : nullptr;
  }
  void Resolve(ControlFinder& find, const models::ModelParams& m, int c);
};

// The Gain page's two rows.
struct GainOverlayControls {
  LGroupBox* rzgFftShowChIn = nullptr;
  LGroupBox* rzgFftShowChOut = nullptr;
  // vrbShowAGain ..., vrbShow1Gain ...: index = channel.
  std::vector<LBmpButton*> vrbShow;

  LBmpButton* ShowButton(int c) const {
    return c >= 0 && static_cast<std::size_t>(c) < vrbShow.size() ? vrbShow[static_cast<std::size_t>(c)] : nullptr;
  }
};

// Channel c's row on its plot panel.
void BuildChannelOverlayButtons(const FormContext& ctx, QWidget* plotPanel, int c);
// The Gain page's rows on its plot panel; InA's and Out1's buttons are on.
GainOverlayControls BuildGainOverlayButtons(const FormContext& ctx, QWidget* plotPanel);

// A row's buttons: width, and the step from one to the next.
constexpr int kOverlayButtonWidth = 34;
constexpr int kOverlayButtonStep = 36;
// The width of a row of n buttons.
constexpr int OverlayRowWidth(int n) { return n * kOverlayButtonStep + 2; }

}  // namespace form
