/*
 * Turns a decoded level reply into meter steps and limiter lamps and puts them on every meter of
 * each channel. Show records each reading before it touches the meters, so that PageBuilt can
 * later fill a new page from the record without waiting for another reply. The Gate and Comp
 * editors are asked which channel their page shows, and that channel's reading also goes to the
 * page's own meter. A reset clears the record together with the meters.
 */
#include "mainwindow/editors/LevelMeters.h"

#include "comm/model/LUnitControl.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

// Meters may be null, because a page's controls do not exist until it is built; the callers rely
// on this check.
void Set(LProgressBar* meter, int position) {
  if (meter) meter->SetPosition(position);
}

}  // namespace

void LevelMeters::OnLevelReply(const std::vector<uint8_t>& payload) {
  // A payload that does not decode leaves the meters and the recorded readings as they were.
  if (const std::optional<levels::LevelReply> reply = levels::DecodeLevelReply(payload)) ShowLevels(*reply);
}

bool LevelMeters::AtOneToOne(const ChannelControls& cc) const {
  // Position 0 of the up-down and ratio code 0 both mean 1:1.0, so either source gives the same
  // answer.
  if (cc.comp.udCompRatio) return cc.comp.udCompRatio->position() == 0;
  // Loaded from the model, the up-down's position is its ratio code, and the
  // code is changed only from the Comp page.
  return host_.Unit().GetComp(cc.channel).ratio == 0;
}

void LevelMeters::ShowLevels(const levels::LevelReply& reply) {
  const models::ModelParams& m = host_.Model();
  for (const ChannelControls& cc : host_.Controls().channels) {
    const int c = cc.channel;
    // Controls can exist for channels the current model does not have; these would index past the
    // slots and the recorded readings.
    if (!m.isChannel(c)) continue;
    const float level = reply.slotLevels[static_cast<std::size_t>(levels::SlotOf(c, m.nIn))];
    if (m.isInput(c)) {
      Show(cc, levels::InputStep(level), 0);
      continue;
    }
    // A limiter at 1:1.0 does nothing to the signal: its lamps stay dark.
    const bool limiting = (reply.limiters >> (c - m.nIn)) & 1u;
    // The limiter bits count outputs from 0: with 4 inputs, channel 6 is bit 2. The lamp needs
    // both that bit and a ratio other than 1:1.0.
    Show(cc, levels::OutputStep(level), limiting && !AtOneToOne(cc) ? 1 : 0);
  }
}

void LevelMeters::Show(const ChannelControls& cc, int step, int lamp) {
  const models::ModelParams& m = host_.Model();
  const WindowControls& form = host_.Controls();
  const int c = cc.channel;
  // Both vectors are always sized together. New entries start at 0 and existing readings are kept,
  // so after the first call this normally changes nothing.
  steps_.resize(static_cast<std::size_t>(m.channels()), 0);
  lamps_.resize(static_cast<std::size_t>(m.channels()), 0);
  steps_[static_cast<std::size_t>(c)] = step;
  lamps_[static_cast<std::size_t>(c)] = lamp;
  if (m.isInput(c)) {
    Set(cc.gain.pbLevelBackup, step);
    Set(cc.gain.pbLevel, step);
    Set(cc.gate.pbLevelGate, step);
    // The page's detail meter belongs to whichever input is shown, so readings of the other inputs
    // must not reach it.
    if (c == gate_.ShownInput()) Set(form.gatePage.pbLevelGateIn, step);
    return;
  }
  Set(cc.comp.pbLevelComp, step);
  Set(cc.gain.pbLevelBackup, step);
  Set(cc.gain.pbLevel, step);
  Set(cc.comp.pbLimitComp, lamp);
  Set(cc.gain.pbLimitBackup, lamp);
  Set(cc.gain.pbLimit, lamp);
  if (c == comp_.ShownOutput()) {
    Set(form.compPage.pbLimitCompOut, lamp);
    Set(form.compPage.pbLevelCompOut, step);
  }
}

void LevelMeters::PageBuilt() {
  // Only the new page's meters: the others show these readings already. The
  // channel a page shows has not changed since the last reading, as only its
  // built page can choose another.
  const WindowControls& form = host_.Controls();
  for (const ChannelControls& cc : form.channels) {
    const auto c = static_cast<std::size_t>(cc.channel);
    // Nothing is recorded before the first reading or reset, so the page is left alone. The one
    // check covers lamps_ too, as it has the same length.
    if (c >= steps_.size()) continue;
    // Inputs and outputs need no separate paths here: Set skips controls a channel lacks, and the
    // lamp recorded for an input is 0.
    Set(cc.gate.pbLevelGate, steps_[c]);
    Set(cc.comp.pbLevelComp, steps_[c]);
    Set(cc.comp.pbLimitComp, lamps_[c]);
    if (cc.channel == gate_.ShownInput()) Set(form.gatePage.pbLevelGateIn, steps_[c]);
    if (cc.channel == comp_.ShownOutput()) {
      Set(form.compPage.pbLimitCompOut, lamps_[c]);
      Set(form.compPage.pbLevelCompOut, steps_[c]);
    }
  }
}

void LevelMeters::ResetLevelMeters() {
  const models::ModelParams& m = host_.Model();
  const WindowControls& form = host_.Controls();
  // Unlike the resize in Show, assign overwrites the old readings, so a page built after the reset
  // starts dark as well.
  steps_.assign(static_cast<std::size_t>(m.channels()), 0);
  lamps_.assign(static_cast<std::size_t>(m.channels()), 0);
  for (const ChannelControls& cc : form.channels) {
    for (LProgressBar* meter : {cc.gain.pbLevel, cc.gain.pbLevelBackup, cc.gate.pbLevelGate})
      Set(meter, 0);
    if (!m.isOutput(cc.channel)) continue;
    for (LProgressBar* meter :
         {cc.comp.pbLevelComp, cc.gain.pbLimit, cc.gain.pbLimitBackup, cc.comp.pbLimitComp})
      Set(meter, 0);
  }
  // The detail meters belong to the pages and not to a channel, so the loop above does not reach
  // them.
  Set(form.compPage.pbLevelCompOut, 0);
  Set(form.compPage.pbLimitCompOut, 0);
  Set(form.gatePage.pbLevelGateIn, 0);
}
