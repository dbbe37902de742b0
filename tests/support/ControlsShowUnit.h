#pragma once
// Checks that the window's gain, mute, polarity, delay, routing and name
// controls show what a unit model holds, as the load defines it: every value
// as its control clamped it, the texts of the positions the controls took, a
// stored delay unit outside 0..2 shown as ms, routing confined to the inputs.

#include <gtest/gtest.h>

#include <algorithm>

#include "comm/model/LUnitControl.h"
#include "comm/model/Names.h"
#include "comm/model/ValueEncodings.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "mainwindow/TfmMain.h"

inline void ExpectControlsShow(const TfmMain& w, const LUnitControl& unit) {
  const models::ModelParams& m = w.model();
  const int shownUnit = unit.GetDelayUnit() <= 2 ? unit.GetDelayUnit() : 0;
  const form::DelayPageControls& page = w.Controls().delayPage;
  LBmpButton* units[] = {page.rzbUnit0, page.rzbUnit1, page.rzbUnit2};
  for (int u = 0; u < 3; ++u) EXPECT_EQ(units[u]->isDown(), u == shownUnit) << "unit button " << u;
  for (int c = 0; c < m.channels(); ++c) {
    SCOPED_TRACE(m.channelSuffix(c));
    const ChannelControls& cc = w.Channel(c);
    // Gain on both pages.
    const int gain = std::clamp(static_cast<int>(unit.GetGain(c)) - 280, -280, 120);
    const QString gainText = QString::fromStdString(enc::GainPositionText(gain));
    EXPECT_EQ(cc.gain.isGain->position(), gain);
    EXPECT_EQ(cc.gain.isGainBackup->position(), gain);
    EXPECT_EQ(cc.gain.cvdGain->text(), gainText);
    EXPECT_EQ(cc.gain.cvdGainBackup->text(), gainText);
    // Mute and polarity on both pages.
    const bool muted = unit.IsMuted(c);
    const bool inverted = unit.IsPolarityInverted(c);
    EXPECT_EQ(cc.gain.rzbMute->isDown(), muted);
    EXPECT_EQ(cc.gain.rzbMuteBackup->isDown(), muted);
    EXPECT_EQ(cc.gain.rzbPhase->isDown(), inverted);
    EXPECT_EQ(cc.gain.rzbPhaseBackup->isDown(), inverted);
    const QString phase = w.GetLangText(inverted ? "SID_PHASE_ON" : "SID_PHASE_OFF");
    EXPECT_EQ(cc.gain.rzbPhase->text(), phase);
    EXPECT_EQ(cc.gain.rzbPhaseBackup->text(), phase);
    // Delay: slider, texts, marker, dashes.
    const int delay = std::min(static_cast<int>(unit.GetDelay(c)), 65280);
    const QString delayText = QString::fromStdString(enc::DelayText(delay, shownUnit));
    EXPECT_EQ(cc.delay.isDelay->position(), delay);
    EXPECT_EQ(cc.delay.cvdDelay->text(), delayText);
    EXPECT_EQ(cc.delay.lbFftDelayTime->text(), delayText);
    const int left = delay * (cc.delay.lbDelayLine->width() - 90) / 65280 + 40;
    EXPECT_EQ(cc.delay.imDelay->x(), left);
    EXPECT_EQ(cc.delay.lbFftDelayTime->x(), left + 30);
    EXPECT_EQ(cc.delay.lbDelayLine->text(), QString((left - 40) / 6, QLatin1Char('-')));
    // Name on the Matrix page and the page button's hint.
    const QString name = QString::fromLatin1(NameBytes(unit.GetChannelName(c)));
    EXPECT_EQ(cc.matrix.lbMatrixChName->text(), name);
    EXPECT_EQ(cc.rzbMenu->toolTip(), name);
    // Routing of an output.
    if (m.isOutput(c)) {
      const unsigned mask = unit.GetRouteMask(c);
      for (int i = 0; i < m.nIn; ++i)
        EXPECT_EQ(cc.matrix.rzbMatrix[static_cast<std::size_t>(i)]->isDown(), ((mask >> i) & 1) != 0) << "input " << i;
    }
  }
}

// A program unlike the default in every control of these blocks: each
// channel its own gain, delay and name, some muted, some inverted, the
// outputs fed from other inputs, the delay unit metres.
inline void MakeEveryControlDiffer(LUnitControl& unit) {
  const models::ModelParams& m = unit.model();
  for (int c = 0; c < m.channels(); ++c) {
    unit.SetGain(c, static_cast<unsigned>((37 * c + 11) % 401));
    unit.SetMute(c, c % 2);
    unit.SetPolarity(c, c % 3 == 0 ? 1 : 0);
    unit.SetDelay(c, static_cast<unsigned>(1000 * c + 123));
    unit.StoreChannelName(c, MakeChannelName(c == 0 ? "Vocal Mc" : "Ch " + std::to_string(c)));
    if (m.isOutput(c)) unit.SetRoute(c, static_cast<unsigned>(((c - m.nIn) * 5 + 3) & ((1 << m.nIn) - 1)));
  }
  unit.SetDelayUnit(1);
}
