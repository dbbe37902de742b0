/*
 * Wires each channel's bypass button and magnitude/phase radio buttons and carries out their
 * clicks. A bypass click flips the pressed channel's bit in the unit model's mask, gives the whole
 * link group the same state, marks the plot and sends one command. A view click changes the plot's
 * mode first and then has the EQ and crossover editors recompute their curves, because those are
 * computed for the mode the plot is in. The axis, the band display and the repaint follow once the
 * curves are ready.
 */
#include "mainwindow/editors/EqViewEditor.h"

#include <QRadioButton>

#include "comm/model/CommandSink.h"
#include "comm/model/LUnitControl.h"
#include "comm/protocol/Commands.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/EqEditor.h"

namespace {

// The vertical axis of each view: grid lines, unit, label scale, limits.
struct Axis {
  int grid;
  const char* unit;
  double scale;
};
constexpr Axis kMagnitudeAxis{11, "dB", 1.0};
constexpr Axis kPhaseAxis{7, "", 10.0};  // +-18 units of 10 degrees: +-180
// Both views share these limits, and only the label scale differs: a curve value of 9 reads as 9
// dB in the magnitude view and as 90 degrees in the phase view.
constexpr double kAxisLimit = 18;

}  // namespace

EqViewEditor::EqViewEditor(EditorHost& host, EqEditor& eq, CrossoverEditor& crossover, QObject* parent)
    : QObject(parent), host_(host), eq_(eq), crossover_(crossover) {}

void EqViewEditor::Attach() {
  for (const ChannelControls& cc : host_.Controls().channels) AttachPage(cc.channel);
}

// Call this once for each built page: the connections are not unique, so a second call would run
// the bypass handler twice per click and undo the toggle.
void EqViewEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  if (LBmpButton* b = cc->plot.vrbEqBypass)
    connect(b, &LBmpButton::clicked, this, [this, b] { vrbEqBypassInAClick(b); });
  if (QRadioButton* r = cc->plot.rbShowGain)
    connect(r, &QRadioButton::clicked, this, [this, r] { rbShowGainInAClick(r); });
  if (QRadioButton* r = cc->plot.rbShowPhase)
    connect(r, &QRadioButton::clicked, this, [this, r] { rbShowPhaseInAClick(r); });
}

void EqViewEditor::DrawBypassMark(int c, bool on) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !cc->plot.fftDraw) return;
  LMyFFTDrawPhase* plot = cc->plot.fftDraw;
  // The mark is placed from the plot's size at this moment, a third across and a quarter down.
  plot->DrawTextA(plot->width() / 3, plot->height() / 4, kBypassSize, kBypassColour, QString::fromLatin1(kBypassFont),
                  on ? QString::fromLatin1(kBypassText) : QString());
}

void EqViewEditor::LoadEqBypassMark(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !cc->plot.vrbEqBypass) return;
  // Mask bits count from 0 within the inputs or within the outputs, not over all channels. With 4
  // inputs, channel 5 is the second output and uses bit 1.
  const int side = host_.Model().isInput(c) ? c : c - host_.Model().nIn;
  DrawBypassMark(c, (host_.Unit().GetEqBypassMask(c) >> side) & 1);
}

void EqViewEditor::vrbEqBypassInAClick(QObject* sender) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc || !cc->plot.fftDraw) return;
  const models::ModelParams& m = host_.Model();
  const int ch = cc->channel;
  const int b = m.isInput(ch) ? ch : ch - m.nIn;
  // The count of channels on the pressed side limits the group to bits that exist there: 4
  // channels keep bits 0 to 3. It has to stay below 32 for the shift to be defined.
  const int n = m.isInput(ch) ? m.nIn : m.nOut;
  // The pressed channel's own bit decides for its whole link group.
  const unsigned group = host_.Unit().GetLinkGroup(ch) & ((1u << n) - 1);
  unsigned mask = host_.Unit().GetEqBypassMask(ch);
  const bool on = !((mask >> b) & 1);
  // With group 0011, mask 0001 and channel bit 1 pressed, that bit is clear, so the new state is
  // on and the mask becomes 0011. A second press finds it set and clears both bits, whatever the
  // other members had before.
  mask = on ? (mask | group) : (mask & ~group);
  DrawBypassMark(ch, on);
  host_.Unit().SetEqBypassMask(ch, mask);
  cc->plot.fftDraw->update();
  // For the pressed channel alone, whatever the updating flag.
  CommandSink& commands = host_.Commands();
  // The command takes the channel index over inputs and outputs together, unlike the mask, which
  // uses the index within the side.
  commands.SendCommand(
      CM_MCS_CMD(commands.GetDeviceId(), cmd::CM_MCS_EQ_BYPASS, static_cast<unsigned>(ch), on ? 1u : 0u),
      cmd::kReplaceable);
}

void EqViewEditor::rbShowGainInAClick(QObject* sender) { SwitchView(sender, false); }
void EqViewEditor::rbShowPhaseInAClick(QObject* sender) { SwitchView(sender, true); }

void EqViewEditor::SwitchView(QObject* sender, bool phase) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc) return;
  const int ch = cc->channel;
  curves::Plot* plot = host_.ChannelPlot(ch);
  // Pressing the radio button of the view already shown stops here, which saves recomputing every
  // curve.
  if (!plot || plot->GetViewMode() == phase) return;  // already shown
  plot->SetPhaseView(phase);
  LMyFFTDrawPhase* control = cc->plot.fftDraw;
  MyPEQAllpass* table = cc->eq.peqPeq;
  QRadioButton* clicked = phase ? cc->plot.rbShowPhase : cc->plot.rbShowGain;
  QRadioButton* other = phase ? cc->plot.rbShowGain : cc->plot.rbShowPhase;
  if (!control || !table || !cc->rzgFft || !clicked || !other) return;
  form::SetViewColour(clicked, form::kShownViewColour);
  form::SetViewColour(other, form::kOtherViewColour);

  // Every curve of the channel in the new view.
  eq_.RefreshEqCurves(control);
  // These refreshes only replace curve data; the screen is brought up to date once, by
  // UpdateCurvePage below.
  crossover_.RefreshLowCutCurve(control);
  crossover_.RefreshHighCutCurve(control);

  const Axis& axis = phase ? kPhaseAxis : kMagnitudeAxis;
  control->SetNumHorzGrid(axis.grid);
  control->SetYLabel(QString::fromLatin1(axis.unit));
  control->SetYLabelScale(axis.scale);
  control->SetYMax(kAxisLimit);
  control->SetYMin(-kAxisLimit);

  const int n = table->GetNowIndex();
  // The type comes from BandType and not straight from the table, since the table may show no type
  // for a stored code it cannot name.
  plot->ShowBandParam(eq_.BandType(ch, n), n, static_cast<float>(table->GetGainValue(n)),
                      static_cast<float>(table->GetQValue(n)), true);
  // The plot brings its page to the screen; the radio buttons repaint with
  // their new colours by themselves, so the panel around them is left alone
  // (repainting all of it doubled the cost of a switch).
  control->UpdateCurvePage();
  host_.MarkCurveDirty(ch);
  host_.RefreshChannelOverlay(ch);
}
