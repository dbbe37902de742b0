// A load with several channel pages built works their plots' curves out on
// the worker threads. The window is never shown, so nothing is painted and
// the ThreadSanitizer stage sees the load's own threads alone.

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "GuiTestSupport.h"
#include "controls/curves/ChannelCurves.h"
#include "controls/curves/Colours.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/EqEditor.h"

namespace {

// Every band, both filters and their slopes different from the round before.
void StoreRound(LUnitControl& u, int round) {
  const models::ModelParams& m = u.model();
  for (int c = 0; c < m.channels(); ++c) {
    for (int b = 0; b < 8; ++b)
      u.SetBand(c, b,
                EqBandRecord{static_cast<uint16_t>(40 + 30 * b + 3 * c + round), static_cast<uint16_t>(90 + 5 * b + round),
                             static_cast<uint8_t>(20 + b + round), static_cast<uint8_t>((b + c + round) % 7)},
                (b + round) % 5 == 4 ? 1 : 0);
    u.SetHighPass(c, static_cast<unsigned>(30 + 2 * c + round), static_cast<unsigned>((c + round) % 21));
    CrossoverRecord x = u.GetCrossover(c);
    x.lpFreq = static_cast<uint16_t>(260 - c - round);
    x.lpSlope = static_cast<uint8_t>((20 - c + round) % 21);
    u.SetLowPass(c, x);
  }
}

TEST(LoadCurves, EveryBuiltPageHoldsTheCurvesOfItsChannelAfterEachLoad) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);  // every channel page built
    for (int round = 0; round < 3; ++round) {
      {
        const UpdatingGuard updating = w->RaiseUpdating();
        StoreRound(w->Unit(), round);
      }
      w->LoadUnitToControls();
      for (int c = 0; c < m->channels(); ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(w->IsChannelPageBuilt(c));
        curves::Plot want(nullptr, ChannelColours(m->nIn));
        want.SetPhaseView(w->ChannelPlot(c)->GetViewMode());
        curves::ComputeChannelCurves(want, {w->editors.eq->ModelBands(c), w->editors.crossover->ModelFilter(c, true),
                                            w->editors.crossover->ModelFilter(c, false)});
        const curves::Plot& got = *w->ChannelPlot(c);
        for (int s = 0; s <= curves::Plot::kTotalSlot; ++s) {
          const curves::Response& a = got.Curve(s).response;
          EXPECT_EQ(std::memcmp(a.data(), std::as_const(want).Curve(s).response.data(), sizeof a), 0) << "slot " << s;
        }
      }
    }
  }
}

}  // namespace
