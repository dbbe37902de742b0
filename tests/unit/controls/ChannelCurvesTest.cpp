// A channel's curves worked out on worker threads, several plots side by
// side, and drawn afterwards equal bit for bit, and draw for draw, what the
// plot forms and draws one part after another on one thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ChannelCases.h"
#include "RecordingView.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/ChannelCurves.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/CurveWorkers.h"

using namespace curves;
using channel_cases::Bands;
using channel_cases::Cases;

namespace {

// Passed to ChannelColours for each plot here, so compared plots share one set of colours.
constexpr int kInputs = 4;

// One part after another, as a page's plot was always drawn: each band and
// its marker, each filter and its marker, then the total.
void DrawPartByPart(Plot& plot, const ChannelSettings& s, int ch) {
  // Bands beyond the plot's band slots are ignored. The case with 12 bands relies on this limit,
  // and ComputeChannelCurves has to drop the same ones for the plots to agree.
  for (std::size_t n = 0; n < s.bands.size() && n < static_cast<std::size_t>(Plot::kBandSlots); ++n) {
    const BandSetting& b = s.bands[n];
    SetBandCurve(plot.Curve(static_cast<int>(n)), b.type, b.bypassed, b.gain, b.hz, b.q);
    plot.DrawEqPoint(static_cast<int>(n), static_cast<float>(b.gain), Plot::kShapeBand);
  }
  ComposeCrossoverCurve(plot, true, s.highPass.slopeCode, s.highPass.hz);
  ComposeCrossoverCurve(plot, false, s.lowPass.slopeCode, s.lowPass.hz);
  // The total comes last because it sums the curves set before it.
  plot.DrawTotalCurve(ch);
}

// memcmp is stricter than comparing doubles: 0.0 and -0.0 count as different, and a NaN matches
// only the same bit pattern. The description and evaluatedFor are compared too, so a plot with the
// right values but stale bookkeeping also fails.
void ExpectSamePlots(const Plot& got, const Plot& want) {
  for (int slot = 0; slot < Plot::kFirstOverlaySlot; ++slot) {
    const FilterCurve& g = got.Curve(slot);
    const FilterCurve& w = want.Curve(slot);
    EXPECT_EQ(std::memcmp(g.response.data(), w.response.data(), sizeof g.response), 0) << "slot " << slot;
    EXPECT_EQ(g.Description(), w.Description()) << "slot " << slot;
    EXPECT_EQ(g.evaluatedFor, w.evaluatedFor) << "slot " << slot;
  }
}

void ExpectSameDraws(const RecordingView& got, const RecordingView& want) {
  EXPECT_EQ(got.calls, want.calls);
  // The size checks are ASSERTs because the loops index both lists; a failure leaves this helper,
  // not the calling test.
  ASSERT_EQ(got.drawn.size(), want.drawn.size());
  for (std::size_t i = 0; i < got.drawn.size(); ++i) {
    EXPECT_EQ(got.drawn[i].id, want.drawn[i].id);
    EXPECT_EQ(got.drawn[i].colour, want.drawn[i].colour);
    EXPECT_EQ(std::memcmp(got.drawn[i].y.data(), want.drawn[i].y.data(), want.drawn[i].y.size() * sizeof(double)), 0);
  }
  ASSERT_EQ(got.blocks.size(), want.blocks.size());
  for (std::size_t i = 0; i < got.blocks.size(); ++i) {
    const auto& g = got.blocks[i];
    const auto& w = want.blocks[i];
    EXPECT_TRUE(g.y == w.y && g.x == w.x && g.colour == w.colour && g.n == w.n && g.hidden == w.hidden &&
                g.shape == w.shape)
        << "marker " << i;
  }
  ASSERT_EQ(got.parameters.size(), want.parameters.size());
  for (std::size_t i = 0; i < got.parameters.size(); ++i) {
    const auto& g = got.parameters[i];
    const auto& w = want.parameters[i];
    EXPECT_TRUE(g.n == w.n && g.frequency == w.frequency && g.gain == w.gain && g.q == w.q && g.kind == w.kind)
        << "parameter " << i;
  }
}

TEST(ChannelCurves, WorkedOutSideBySideEqualsPartByPartBitForBit) {
  const std::vector<channel_cases::Case> cases = Cases();
  const int n = static_cast<int>(cases.size());
  CurveWorkers workers(3);
  for (bool phase : {false, true}) {
    SCOPED_TRACE(phase ? "phase" : "magnitude");
    // Both vectors get their full size at once, since each Plot keeps a pointer to its view and
    // growth would move the views.
    std::vector<RecordingView> wantViews(cases.size()), gotViews(cases.size());
    std::vector<std::unique_ptr<Plot>> want, got;
    for (int i = 0; i < n; ++i) {
      want.push_back(std::make_unique<Plot>(&wantViews[i], ChannelColours(kInputs)));
      got.push_back(std::make_unique<Plot>(&gotViews[i], ChannelColours(kInputs)));
      want.back()->SetPhaseView(phase);
      got.back()->SetPhaseView(phase);
    }
    // Twice: the second batch finds curves, caches and totals of the first,
    // each plot given the settings of another case.
    for (int round = 0; round < 2; ++round) {
      // The second round shifts the cases by five: with 29 cases, plot 0 gets case 5 and plot 27
      // gets case (27 + 5) % 29 = 3. The explicit return type hands out a reference into cases;
      // without it the lambda would return a copy.
      const auto settings = [&](int i) -> const ChannelSettings& { return cases[(i + round * 5) % n].settings; };
      for (int i = 0; i < n; ++i) {
        wantViews[i].Clear();
        gotViews[i].Clear();
        DrawPartByPart(*want[i], settings(i), i % 12);
      }
      // Each job writes only to its own plot, so the jobs need no lock between them. Run returns
      // once the whole batch is finished, which makes the reads below valid.
      workers.Run(n, [&](int i) { ComputeChannelCurves(*got[i], settings(i)); });
      // Worked out means summed too: the window's thread only draws.
      for (int i = 0; i < n; ++i) {
        // This has to be checked before DrawChannelCurves, because a total summed only while
        // drawing would go unnoticed afterwards.
        const Response& total = std::as_const(*got[i]).Curve(Plot::kTotalSlot).response;
        EXPECT_EQ(std::memcmp(total.data(), std::as_const(*want[i]).Curve(Plot::kTotalSlot).response.data(), sizeof total), 0) << i;
      }
      for (int i = 0; i < n; ++i) DrawChannelCurves(*got[i], settings(i), true, i % 12);
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[(i + round * 5) % n].name + ", round " + std::to_string(round));
        ExpectSamePlots(*got[i], *want[i]);
        ExpectSameDraws(gotViews[i], wantViews[i]);
      }
    }
  }
}

TEST(ChannelCurves, WithoutBandMarkersOnlyTheFiltersAndTheTotalAreDrawn) {
  RecordingView view;
  Plot plot(&view, ChannelColours(kInputs));
  const ChannelSettings s{Bands(9, 1), {10, 80}, {15, 4000}};
  ComputeChannelCurves(plot, s);
  EXPECT_TRUE(view.calls.empty());  // working out draws nothing
  DrawChannelCurves(plot, s, false, 3);
  // The nine bands leave no markers when the flag is false, so the two blocks belong to the
  // filters, high-pass first.
  ASSERT_EQ(view.blocks.size(), 2u);
  EXPECT_EQ(view.blocks[0].n, Plot::kHighPassSlot);
  EXPECT_EQ(view.blocks[1].n, Plot::kLowPassSlot);
  ASSERT_EQ(view.drawn.size(), 1u);
  EXPECT_EQ(view.drawn[0].id, Plot::kTotalSlot);
}

TEST(CurveWorkers, RunsEveryJobOnceWhateverTheThreadsAndBatches) {
  // With 0 helpers the jobs still have to run, so a batch may not depend on a helper thread being
  // there.
  for (int helpers : {0, 1, 3, 8}) {
    CurveWorkers workers(helpers);
    // One CurveWorkers serves all these batches. Going from 200 jobs down to 3 would reveal a
    // count or index left over from the larger batch, and 0 checks that an empty batch returns.
    for (int count : {0, 1, 2, 5, 200, 3}) {
      // Atomics can be neither copied nor moved, so the vector is built at its final size.
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      std::vector<int> written(static_cast<std::size_t>(count), 0);  // plain: the caller reads it after Run
      workers.Run(count, [&](int i) {
        runs[static_cast<std::size_t>(i)].fetch_add(1);
        written[static_cast<std::size_t>(i)] = i + 1;
      });
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << helpers << " helpers, " << count << " jobs, job " << i;
        EXPECT_EQ(written[static_cast<std::size_t>(i)], i + 1);
      }
    }
  }
}

// Two jobs throw but Run can pass on only one exception. Every job, the failing ones included,
// must still have run exactly once by then, so an error does not cancel the rest of the batch.
TEST(CurveWorkers, AFailingJobReachesTheCallerOnceTheOthersHaveRun) {
  CurveWorkers workers(3);
  std::vector<std::atomic<int>> runs(64);
  EXPECT_THROW(workers.Run(64,
                           [&](int i) {
                             runs[static_cast<std::size_t>(i)].fetch_add(1);
                             if (i == 7 || i == 40) throw std::runtime_error("job failed");
                           }),
               std::runtime_error);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
  // The workers go on with the next batch.
  std::atomic<int> total{0};
  // This batch must not rethrow anything kept from the failed one, such as the second of its two
  // exceptions.
  workers.Run(10, [&](int) { total.fetch_add(1); });
  EXPECT_EQ(total.load(), 10);
}

}  // namespace
