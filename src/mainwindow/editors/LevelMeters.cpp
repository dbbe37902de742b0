#include "mainwindow/editors/LevelMeters.h"

#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

void Set(LProgressBar* meter, int position) {
  if (meter) meter->SetPosition(position);
}

}  // namespace

void LevelMeters::OnLevelReply(const std::vector<uint8_t>& payload) {
  if (const std::optional<levels::LevelReply> reply = levels::DecodeLevelReply(payload)) ShowLevels(*reply);
}

void LevelMeters::ShowLevels(const levels::LevelReply& reply) {
  const models::ModelParams& m = host_.Model();
  const WindowControls& form = host_.Controls();
  const int gateShown = gate_.ShownInput();
  const int compShown = comp_.ShownOutput();
  for (const ChannelControls& cc : form.channels) {
    const int c = cc.channel;
    if (!m.isChannel(c)) continue;
    const float level = reply.slotLevels[static_cast<std::size_t>(levels::SlotOf(c, m.nIn))];
    if (m.isInput(c)) {
      const int step = levels::InputStep(level);
      Set(cc.gain.pbLevelBackup, step);
      Set(cc.gain.pbLevel, step);
      Set(cc.gate.pbLevelGate, step);
      if (c == gateShown) Set(form.gatePage.pbLevelGateIn, step);
      continue;
    }
    const int o = c - m.nIn;
    const int step = levels::OutputStep(level);
    Set(cc.comp.pbLevelComp, step);
    Set(cc.gain.pbLevelBackup, step);
    Set(cc.gain.pbLevel, step);
    // A limiter at 1:1.0 does nothing to the signal: its lamps stay dark.
    const bool limiting = (reply.limiters >> o) & 1u;
    const int lamp = limiting && cc.comp.udCompRatio && cc.comp.udCompRatio->position() != 0 ? 1 : 0;
    Set(cc.comp.pbLimitComp, lamp);
    Set(cc.gain.pbLimitBackup, lamp);
    Set(cc.gain.pbLimit, lamp);
    if (c == compShown) {
      Set(form.compPage.pbLimitCompOut, lamp);
      Set(form.compPage.pbLevelCompOut, step);
    }
  }
}

void LevelMeters::ResetLevelMeters() {
  const models::ModelParams& m = host_.Model();
  const WindowControls& form = host_.Controls();
  for (const ChannelControls& cc : form.channels) {
    for (LProgressBar* meter : {cc.gain.pbLevel, cc.gain.pbLevelBackup, cc.gate.pbLevelGate})
      Set(meter, 0);
    if (!m.isOutput(cc.channel)) continue;
    for (LProgressBar* meter :
         {cc.comp.pbLevelComp, cc.gain.pbLimit, cc.gain.pbLimitBackup, cc.comp.pbLimitComp})
      Set(meter, 0);
  }
  Set(form.compPage.pbLevelCompOut, 0);
  Set(form.compPage.pbLimitCompOut, 0);
  Set(form.gatePage.pbLevelGateIn, 0);
}
