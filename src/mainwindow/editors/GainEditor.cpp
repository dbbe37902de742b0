/*
 * Keeps the two sets of gain, mute and polarity controls of a channel equal and passes each edit
 * to the unit model. An edit goes from the control's signal to a shared path that updates the twin
 * control, stores the value and then mirrors it to the controls of the link group. The gain
 * sliders report changes made by code as well as by the user, so the loading and mirroring of gain
 * depend on the host's updating flag to keep GainMoved from storing them again. The load steps go
 * the other way, from the model to the controls.
 */
#include "mainwindow/editors/GainEditor.h"

#include "comm/model/LUnitControl.h"
#include "comm/model/ValueEncodings.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"
#include "mainwindow/UpdatingGuard.h"

namespace {

// Expects a slider position, which starts at kGainMin, and not the stored word, which starts at 0.
QString GainText(int position) { return QString::fromStdString(enc::GainPositionText(position)); }

}  // namespace

GainEditor::GainEditor(EditorHost& host, QObject* parent) : QObject(parent), host_(host) {}

void GainEditor::Attach() {
  // The Gain page's strips; each channel page's block when it is built.
  for (const ChannelControls& cc : host_.Controls().channels) {
    // Only the Gain page's strip is connected here. The channel page's block has its own function,
    // so a page built later can be connected without connecting the strip a second time.
    const form::GainControls& g = cc.gain;
    if (g.isGainBackup)
      connect(g.isGainBackup, &LTrackBar::changed, this, [this, s = g.isGainBackup] { isGainBackupInAChange(s); });
    if (g.rzbMuteBackup)
      connect(g.rzbMuteBackup, &LBmpButton::clicked, this, [this, s = g.rzbMuteBackup] { rzbMuteBackupInAClick(s); });
    if (g.rzbPhaseBackup)
      connect(g.rzbPhaseBackup, &LBmpButton::clicked, this,
              [this, s = g.rzbPhaseBackup] { rzbPhaseBackupInAClick(s); });
    AttachPage(cc.channel);
  }
}

void GainEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const form::GainControls& g = cc->gain;
  // Each lambda hands its own control on as the sender, from which the handler finds the channel.
  if (g.isGain) connect(g.isGain, &LTrackBar::changed, this, [this, s = g.isGain] { isGainInAChange(s); });
  if (g.rzbMute) connect(g.rzbMute, &LBmpButton::clicked, this, [this, s = g.rzbMute] { rzbMuteInAClick(s); });
  if (g.rzbPhase) connect(g.rzbPhase, &LBmpButton::clicked, this, [this, s = g.rzbPhase] { rzbPhaseInAClick(s); });
}

QString GainEditor::PhaseCaption(bool inverted) const {
  return host_.GetLangText(inverted ? "SID_PHASE_ON" : "SID_PHASE_OFF");
}

// ---- load steps ----------------------------------------------------------------

void GainEditor::LoadGain(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const form::GainControls& g = cc->gain;
  // The stored word counts steps up from the lowest gain: word 0 is position kGainMin and word 10
  // is kGainMin + 10. GainMoved does the reverse.
  const int position = static_cast<int>(host_.Unit().GetGain(c)) + form::kGainMin;
  // Moving a slider raises its change signal, so without the caller's updating flag this load
  // would store and send the value it has just read.
  for (LTrackBar* s : {g.isGain, g.isGainBackup})
    if (s) s->setPosition(position);
  // The text of the position the slider took: a stored word out of range shows clamped.
  const int shown = g.isGain ? g.isGain->position() : enc::ClampInt(position, form::kGainMin, form::kGainMax);
  for (LEditBox* box : {g.cvdGain, g.cvdGainBackup})
    if (box) box->setText(GainText(shown));
}

void GainEditor::LoadPolarity(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const bool inverted = host_.Unit().IsPolarityInverted(c);
  for (LBmpButton* b : {cc->gain.rzbPhase, cc->gain.rzbPhaseBackup}) {
    if (!b) continue;
    b->setDown(inverted);
    b->setText(PhaseCaption(inverted));
  }
}

void GainEditor::LoadMute(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const bool muted = host_.Unit().IsMuted(c);
  for (LBmpButton* b : {cc->gain.rzbMute, cc->gain.rzbMuteBackup})
    if (b) b->setDown(muted);
}

// ---- gain ------------------------------------------------------------------------

void GainEditor::isGainInAChange(QObject* sender) { GainMoved(sender, false); }
void GainEditor::isGainBackupInAChange(QObject* sender) { GainMoved(sender, true); }

void GainEditor::GainMoved(QObject* sender, bool backup) {
  // Stops changes that come from loading or from MirrorGainToLinkGroup, which both move sliders
  // while the flag is up.
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  const form::GainControls& g = cc->gain;
  // The sender's set must have its value box for the edit to go on, while the other set may be
  // absent altogether.
  LEditBox* ownBox = backup ? g.cvdGainBackup : g.cvdGain;
  LEditBox* twinBox = backup ? g.cvdGain : g.cvdGainBackup;
  LTrackBar* twin = backup ? g.isGain : g.isGainBackup;
  // A twin on a channel page not built yet is filled when the page is.
  if (!ownBox) return;

  // The nested run started by the twin sets this slider to the position it already has. The
  // recursion ends there only because an equal position raises no further change.
  const int p = slider->position();
  // The twin's own change runs this path first, for the same position.
  if (twin) twin->setPosition(p);
  const QString text = GainText(p);
  ownBox->setText(text);
  if (twinBox) twinBox->setText(text);
  // Turns the position back into a word counted from 0. This matches LoadGain as long as the
  // slider's minimum is kGainMin.
  host_.Unit().SetGain(cc->channel, static_cast<unsigned>(p - slider->min()));
  MirrorGainToLinkGroup(cc->channel, p);
}

// Touches controls only; the value was stored by the caller. The guard stays up until the function
// returns, so none of the slider moves below comes back through GainMoved.
void GainEditor::MirrorGainToLinkGroup(int ch, int position) {
  const UpdatingGuard updating = host_.RaiseUpdating();
  const QString text = GainText(position);
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) continue;
    const form::GainControls& g = cc->gain;
    for (LEditBox* box : {g.cvdGain, g.cvdGainBackup})
      if (box) box->setText(text);
    for (LTrackBar* s : {g.isGain, g.isGainBackup})
      if (s) s->setPosition(position);
  }
}

// ---- mute and polarity ----------------------------------------------------------

void GainEditor::rzbMuteInAClick(QObject* sender) { MuteToggled(sender, false); }
void GainEditor::rzbMuteBackupInAClick(QObject* sender) { MuteToggled(sender, true); }

void GainEditor::MuteToggled(QObject* sender, bool backup) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* button = qobject_cast<LBmpButton*>(sender);
  if (!cc || !button) return;
  LBmpButton* twin = backup ? cc->gain.rzbMute : cc->gain.rzbMuteBackup;
  // The handler does not toggle anything itself: the state the button has now is taken as the new
  // mute state and copied to the twin.
  const bool down = button->isDown();
  if (twin) twin->setDown(down);
  host_.Unit().SetMute(cc->channel, down ? 1 : 0);
  MirrorMuteToLinkGroup(cc->channel, down);
}

void GainEditor::MirrorMuteToLinkGroup(int ch, bool muted) {
  // No updating flag is raised here, as MuteToggled does not look at it. The loop relies on
  // setDown not raising the clicked signal.
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    for (LBmpButton* b : {cc->gain.rzbMute, cc->gain.rzbMuteBackup})
      if (b) b->setDown(muted);
  }
}

void GainEditor::rzbPhaseInAClick(QObject* sender) { PhaseToggled(sender, false); }
void GainEditor::rzbPhaseBackupInAClick(QObject* sender) { PhaseToggled(sender, true); }

void GainEditor::PhaseToggled(QObject* sender, bool backup) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* button = qobject_cast<LBmpButton*>(sender);
  if (!cc || !button) return;
  LBmpButton* twin = backup ? cc->gain.rzbPhase : cc->gain.rzbPhaseBackup;
  const bool down = button->isDown();
  // The caption states the polarity in words, so it has to change with the button's state on both
  // buttons, or the two would contradict each other.
  button->setText(PhaseCaption(down));
  if (twin) {
    twin->setDown(down);
    twin->setText(button->text());
  }
  host_.Unit().SetPolarity(cc->channel, down ? 1 : 0);
  MirrorPhaseToLinkGroup(cc->channel, down);
}

void GainEditor::MirrorPhaseToLinkGroup(int ch, bool inverted) {
  // Looked up once, as every channel of the group gets the same state and therefore the same text.
  const QString caption = PhaseCaption(inverted);
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    for (LBmpButton* b : {cc->gain.rzbPhase, cc->gain.rzbPhaseBackup}) {
      if (!b) continue;
      b->setDown(inverted);
      b->setText(caption);
    }
  }
}
