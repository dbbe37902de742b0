// Putting the unit model into the controls. The pass raises the updating flag
// while it moves controls, so their handlers neither store nor send. It covers
// the controls the window has so far; each channel editor adds its block.

#include <QLabel>

#include "controls/widgets/LBmpButton.h"
#include "mainwindow/TfmMain.h"

namespace {

// Up to max bytes, cut at the first NUL; bytes are shown one character each.
QString TextOfBytes(const uint8_t* bytes, std::size_t max) {
  std::size_t n = 0;
  while (n < max && bytes[n] != 0) ++n;
  return QString::fromLatin1(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
}

}  // namespace

void TfmMain::LoadUnitToControls() {
  if (!UnitControl) return;
  {
    const UpdatingGuard updating(*this);

    // Preset label: "U%02d" for a user preset, "F%02d" otherwise.
    lbPstNum->setText(QStringLiteral("%1%2")
                          .arg(CurrentPreset >= 1 ? QLatin1Char('U') : QLatin1Char('F'))
                          .arg(CurrentPreset, 2, 10, QLatin1Char('0')));
    const PresetName name = UnitControl->GetPresetName();
    lbPstName->setText(TextOfBytes(name.data(), name.size()));

    for (const ChannelControls& c : Channels) {
      const ChannelName chName = UnitControl->GetChannelName(c.channel);
      if (c.rzbMenu) c.rzbMenu->setToolTip(TextOfBytes(chName.data(), chName.size()));

      const bool inverted = UnitControl->IsPolarityInverted(c.channel);
      const QString phase = GetLangText(inverted ? "SID_PHASE_ON" : "SID_PHASE_OFF");
      for (LBmpButton* b : {c.rzbPhase, c.rzbPhaseBackup}) {
        if (!b) continue;
        b->setDown(inverted);
        b->setText(phase);
      }
      const bool muted = UnitControl->IsMuted(c.channel);
      for (LBmpButton* b : {c.rzbMute, c.rzbMuteBackup}) {
        if (b) b->setDown(muted);
      }
    }
  }
}
