/*
 * Builds a channel's gain, mute and polarity controls twice, as a block on its own page and as a
 * narrow strip on the Gain page, and looks both sets up again by name. The build functions name
 * each control by a prefix and the channel's suffix; the resolve functions ask for the same
 * prefixes, so a name has to change in both places. Inputs get a meter alone, outputs a lamp with
 * a shorter meter below it. All places are fixed pixels inside the parent, with no layout rule.
 */
#include "mainwindow/form/GainBlock.h"

#include "controls/widgets/LProgressBar.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/MeterBuild.h"

namespace form {

void GainControls::ResolveBlock(ControlFinder& find, bool output) {
  find(lbGainName, "lbGainName");
  find(lbGain, "lbGain");
  find(isGain, "isGain");
  find(cvdGain, "cvdGain");
  find(rzbMute, "rzbMute");
  find(rzbPhase, "rzbPhase");
  find(pbLevel, "pbLevel");
  // BuildGainBlock makes a lamp for outputs only; for an input the pointer is not looked up and
  // stays null.
  if (output) find(pbLimit, "pbLimit");
}

void GainControls::ResolveStrip(ControlFinder& find, bool output) {
  find(lbGainStrip, "lbGainStrip");
  find(isGainBackup, "isGainBackup");
  find(cvdGainBackup, "cvdGainBackup");
  find(rzbMuteBackup, "rzbMuteBackup");
  find(rzbPhaseBackup, "rzbPhaseBackup");
  find(pbLevelBackup, "pbLevelBackup");
  if (output) find(pbLimitBackup, "pbLimitBackup");
}

void BuildGainBlock(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  LGroupBox* gain = Group(param, ctx.Name("rzgGain", c), QRect(6, 6, 150, 288));
  Title(gain, ctx.Name("lbGainName", c), QRect(8, 6, 134, 20), ctx.Suffix(c), Qt::AlignCenter, c);
  Label(gain, ctx.Name("lbGain", c), QRect(8, 26, 64, 18), QString(), Qt::AlignCenter, c);
  // The slider on the left, the channel's level meter beside it; an output's
  // limiter lamp sits on top of its meter.
  Slider(gain, ctx.Name("isGain", c), QRect(22, 46, 36, 178), kGainMin, kGainMax, Qt::Vertical, kGainPageSize, c);
  // Both forms end at the same height: an input's meter at 30 + 199 = 229, an output's at 50 + 179
  // = 229, its lamp taking 26 to 48 above.
  if (ctx.model.isInput(c)) {
    BuildMeter(gain, ctx.Name("pbLevel", c), QRect(100, 30, 14, 199), MeterKind::Input, true, c);
  } else {
    BuildMeter(gain, ctx.Name("pbLimit", c), QRect(100, 26, 14, 22), MeterKind::Lamp, true, c);
    BuildMeter(gain, ctx.Name("pbLevel", c), QRect(100, 50, 14, 179), MeterKind::Output, true, c);
  }
  ValueBox(gain, ctx.Name("cvdGain", c), QRect(10, 234, 130, 22), QStringLiteral("+0.0dB"), true, c);
  Button(gain, ctx.Name("rzbMute", c), QRect(10, 260, 62, 24), QString(), skin::MuteButton(), 2, c);
  Button(gain, ctx.Name("rzbPhase", c), QRect(78, 260, 62, 24), QString(), skin::ToggleButton(), 1, c);
}

namespace {
constexpr int kStrip = 80;
constexpr int kStripGap = 4;
}  // namespace

// With four inputs this is 12 + 4 * 84 + 24 = 372. The last input's strip ends at 344, so 28
// pixels part the two groups instead of the usual 4.
int GainOutputsLeft(const models::ModelParams& m) { return 12 + m.nIn * (kStrip + kStripGap) + 24; }

void BuildGainStrip(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  // Outputs follow the inputs in the channel numbering, so nIn is taken off to get the place
  // within the group: with four inputs, channel 5 is the second output, at 372 + 84 = 456.
  const int left = ctx.model.isInput(c) ? 12 + c * (kStrip + kStripGap)
                                        : GainOutputsLeft(ctx.model) + (c - ctx.model.nIn) * (kStrip + kStripGap);
  LPanel* strip = Panel(param, ctx.Name("plGainStrip", c), QRect(left, 28, kStrip, 264), skin::kPanel);
  Title(strip, ctx.Name("lbGainStrip", c), QRect(2, 4, kStrip - 4, 18), ctx.Suffix(c), Qt::AlignCenter, c);
  Slider(strip, ctx.Name("isGainBackup", c), QRect(8, 26, 32, 132), kGainMin, kGainMax, Qt::Vertical,
         kGainPageSize, c);
  // The level meter beside the slider; an output's lamp on top of it.
  if (ctx.model.isInput(c)) {
    // As in the block, both forms share a lower edge: 32 + 122 and 44 + 110 are both 154.
    BuildMeter(strip, ctx.Name("pbLevelBackup", c), QRect(52, 32, 14, 122), MeterKind::Input, true, c);
  } else {
    BuildMeter(strip, ctx.Name("pbLimitBackup", c), QRect(52, 30, 14, 11), MeterKind::Lamp, true, c);
    BuildMeter(strip, ctx.Name("pbLevelBackup", c), QRect(52, 44, 14, 110), MeterKind::Output, true, c);
  }
  // The widths are taken from kStrip so that the controls stay centred: 3 + 74 + 3 and, for the
  // buttons, 6 + 68 + 6 make 80.
  ValueBox(strip, ctx.Name("cvdGainBackup", c), QRect(3, 164, kStrip - 6, 24), QStringLiteral("+0.0dB"), true, c);
  Button(strip, ctx.Name("rzbMuteBackup", c), QRect(6, 200, kStrip - 12, 24), QString(), skin::MuteButton(), 2, c);
  Button(strip, ctx.Name("rzbPhaseBackup", c), QRect(6, 230, kStrip - 12, 24), QString(), skin::ToggleButton(), 3,
         c);
}

}  // namespace form
