// Curve math: one 4096-point curve, and the recomputation of a whole channel,
// each beside the scalar evaluation the editor ran before (the baseline, in
// tests/support/ScalarEvaluation.h), on the same designs in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ScalarEvaluation.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/Evaluation.h"
#include "controls/curves/Plot.h"

using namespace curves;

namespace {

const char* const kBuildNames[] = {"narrow", "avx2", "avx512"};

// Runs the editor's loops in the build the benchmark's second argument names
// (0 narrow, 1 AVX2 and FMA, 2 AVX-512); false when the processor has not got it.
bool UseBuild(benchmark::State& state) {
  const auto build = static_cast<EvaluationBuild>(state.range(1));
  if (UseEvaluationBuild(build)) return true;
  state.SkipWithError("this processor cannot run that build");
  return false;
}

// The evaluation under test: the editor's own, or the scalar baseline.
struct Fast {
  static void SetFilterCurve(FilterCurve& c, double g, double f, double q, FilterKind k) {
    curves::SetFilterCurve(c, g, f, q, k);
  }
  static void Compose(Plot& p, bool hp, int slope, double f) { curves::ComposeCrossoverCurve(p, hp, slope, f); }
};
struct Scalar {
  static void SetFilterCurve(FilterCurve& c, double g, double f, double q, FilterKind k) {
    scalar_eval::SetFilterCurve(c, g, f, q, k);
  }
  static void Compose(Plot& p, bool hp, int slope, double f) { scalar_eval::ComposeCrossoverCurve(p, hp, slope, f); }
};

template <typename Eval>
void BM_OneCurve(benchmark::State& state) {
  const bool phase = state.range(0) != 0;
  if (!UseBuild(state)) return;
  FilterCurve c;
  c.phaseView = phase;
  double gain = 6;
  for (auto _ : state) {
    Eval::SetFilterCurve(c, gain, 1000, 1.4, FilterKind::Peak);
    benchmark::DoNotOptimize(c.response.data());
    gain = gain > 11 ? -11 : gain + 0.1;  // never the same design twice in a row
  }
  state.SetLabel(std::string(phase ? "phase " : "magnitude ") + kBuildNames[state.range(1)]);
}
// Arguments: view (0 magnitude, 1 phase), build of the editor's loops (the
// scalar baseline has one build; its sums and totals run in the widest).
BENCHMARK_TEMPLATE(BM_OneCurve, Scalar)->Args({0, 2})->Args({1, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OneCurve, Fast)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// 9 EQ bands, the high-pass at "BW -48" (four sections) and the low-pass at
// "LK -48" (two sections, each twice), and the total: every curve of an
// output channel at its costliest, each step with new values (nothing kept).
template <typename Eval>
void Recompute(Plot& plot, double shift) {
  for (int n = 0; n < 9; ++n)
    Eval::SetFilterCurve(plot.Curve(n), 3 + shift, 40.0 * (n + 1) * (n + 1), 2.0, FilterKind::Peak);
  Eval::Compose(plot, true, 18, 60 + shift);
  Eval::Compose(plot, false, 20, 12000 + shift);
  plot.DrawTotalCurve(4);
}

// Largest difference of the two evaluations' totals over a sweep of the
// benchmark's designs, in dB or in degrees.
double WorstDeviation(bool phase) {
  Plot fast(nullptr, ChannelColours(4)), slow(nullptr, ChannelColours(4));
  fast.SetPhaseView(phase);
  slow.SetPhaseView(phase);
  double worst = 0;
  for (double shift = 0; shift <= 5; shift += 0.25) {
    Recompute<Fast>(fast, shift);
    Recompute<Scalar>(slow, shift);
    for (int i = 0; i < kGridPoints; ++i)
      worst = std::max(worst, std::fabs(fast.Curve(Plot::kTotalSlot).response[i] -
                                        slow.Curve(Plot::kTotalSlot).response[i]));
  }
  return phase ? worst * 10 : worst;  // plot units are 10 degrees
}

template <typename Eval>
void BM_ChannelRecompute(benchmark::State& state) {
  const bool phase = state.range(0) != 0;
  if (!UseBuild(state)) return;
  const double worst = WorstDeviation(phase);
  if (worst > (phase ? 0.01 : 0.001)) state.SkipWithError("the evaluations differ");
  Plot plot(nullptr, ChannelColours(4));
  plot.SetPhaseView(phase);
  double shift = 0;
  for (auto _ : state) {
    Recompute<Eval>(plot, shift);
    benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).response.data());
    shift = shift > 5 ? 0 : shift + 0.25;
  }
  state.counters["worst_dev"] = worst;  // dB or degrees, fast against scalar
  state.SetLabel(std::string(phase ? "phase " : "magnitude ") + kBuildNames[state.range(1)]);
}
BENCHMARK_TEMPLATE(BM_ChannelRecompute, Scalar)->Args({0, 2})->Args({1, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ChannelRecompute, Fast)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// The common edit: one band changed, the total formed again.
void BM_BandEdit(benchmark::State& state) {
  UseEvaluationBuild(EvaluationBuild::Widest);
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
