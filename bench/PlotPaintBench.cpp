// Repaint of a channel plot (1070 x 255) with the totals of every other output
// as overlays, eleven markers, all parameter texts and the selected band's fill.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "ResponsePlotScene.h"

namespace {

struct PaintScene {
  LMyFFTDrawPhase widget;
  curves::Plot plot{&widget, ChannelColours(scene::kInputs)};
  std::array<scene::Band, 9> bands = scene::Out1Bands();
  QImage image{1070, 255, QImage::Format_RGB32};

  PaintScene() {
    widget.UseResponsePlotSettings();
    widget.resize(1070, 255);
    scene::FillChannel(plot, bands, scene::kChannel);
    scene::DrawOverlays(plot, scene::OtherTotals());
    scene::ShowSelectedBand(plot, bands);
    widget.SetParameterDisplay(true);
    Render();
  }
  void Render() { widget.render(&image); }
};

// Nothing changed since the last paint.
void BM_RepaintUnchanged(benchmark::State& state) {
  PaintScene s;
  for (auto _ : state) s.Render();
}
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMicrosecond);

// A drag step: the selected band moved, its curve, the total, the marker and
// the fill drawn again (the curve math included).
void BM_RepaintAfterBandEdit(benchmark::State& state) {
  PaintScene s;
  double gain = 0;
  for (auto _ : state) {
    using namespace curves;
    scene::Band& b = s.bands[scene::kSelectedBand];
    b.gain = gain;
    SetFilterCurve(s.plot.Curve(scene::kSelectedBand), b.gain, b.hz, enc::QTable[b.qIndex], FilterKind::Peak);
    s.plot.DrawEqPoint(scene::kSelectedBand, static_cast<float>(b.gain), Plot::kShapeBand);
    scene::ShowSelectedBand(s.plot, s.bands);
    s.plot.DrawTotalCurve(scene::kChannel);
    s.Render();
    gain = gain > 11 ? -11 : gain + 0.5;
  }
}
BENCHMARK(BM_RepaintAfterBandEdit)->Unit(benchmark::kMicrosecond);

// Every cache stale: the axis changed (as the magnitude/phase switch does).
void BM_RepaintEverything(benchmark::State& state) {
  PaintScene s;
  double top = 18;
  for (auto _ : state) {
    s.widget.SetYMax(top);
    s.Render();
    top = top == 18 ? 18.5 : 18;
  }
}
BENCHMARK(BM_RepaintEverything)->Unit(benchmark::kMicrosecond);

}  // namespace
