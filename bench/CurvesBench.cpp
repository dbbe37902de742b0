// Curve math: one 4096-point curve, and the recomputation of a whole channel.

#include <benchmark/benchmark.h>

#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/Plot.h"

using namespace curves;

namespace {

void BM_OneCurve(benchmark::State& state) {
  const bool phase = state.range(0) != 0;
  FilterCurve c;
  c.phaseView = phase;
  double gain = 6;
  for (auto _ : state) {
    SetFilterCurve(c, gain, 1000, 1.4, FilterKind::Peak);
    benchmark::DoNotOptimize(c.response.data());
    gain = gain > 11 ? -11 : gain + 0.1;  // never the same design twice in a row
  }
  state.SetLabel(phase ? "phase" : "magnitude");
}
BENCHMARK(BM_OneCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 9 EQ bands, the high-pass and low-pass at their costliest slopes (BW -48:
// four sections, BL -42: four, LK -48), and the total.
void BM_ChannelRecompute(benchmark::State& state) {
  const bool phase = state.range(0) != 0;
  Plot plot(nullptr, ChannelColours(4));
  plot.SetPhaseView(phase);
  double shift = 0;
  for (auto _ : state) {
    for (int n = 0; n < 9; ++n)
      SetFilterCurve(plot.Curve(n), 3 + shift, 40.0 * (n + 1) * (n + 1), 2.0, FilterKind::Peak);
    ComposeCrossoverCurve(plot, true, 18, 60 + shift);
    ComposeCrossoverCurve(plot, false, 20, 12000 + shift);
    plot.DrawTotalCurve(4);
    benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).response.data());
    shift = shift > 5 ? 0 : shift + 0.25;
  }
  state.SetLabel(phase ? "phase" : "magnitude");
}
BENCHMARK(BM_ChannelRecompute)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The common edit: one band changed, the total formed again.
void BM_BandEdit(benchmark::State& state) {
  Plot plot(nullptr, ChannelColours(4));
  double gain = 0;
  for (auto _ : state) {
    SetFilterCurve(plot.Curve(3), gain, 1000, 2.0, FilterKind::Peak);
    plot.DrawTotalCurve(4);
    benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).response.data());
    gain = gain > 11 ? -11 : gain + 0.1;
  }
}
BENCHMARK(BM_BandEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
