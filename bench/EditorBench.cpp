// The EQ editing paths through the real window (HT5533, Out1's page shown):
// one step of a band's slider (the value box, the band in the model, the
// frame handed to the link, the band and total recomputed, the plot
// repainted) and the magnitude/phase switch (every curve of the channel
// recomputed, the axis changed, the plot repainted). The page carries every
// overlay it can: the totals of the seven other outputs and the parameter
// texts of all markers. The window has its base size (1118 x 720), or the
// size EDITOR_BENCH_SIZE names ("1440x900"). Besides them, the load pass on
// a window whose channel pages are not built yet, as the program starts,
// and on one whose every page is built (made only when that case runs).

#include <benchmark/benchmark.h>

#include <QRadioButton>

#include <memory>
#include <vector>

#include "GuiTestSupport.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/editors/EqEditor.h"

namespace {

struct Window {
  std::shared_ptr<std::size_t> frames = std::make_shared<std::size_t>(0);
  std::unique_ptr<TfmMain> w;
  int c;

  Window() {
    StartupOptions o = OfflineOptions();
    o.sendTap = [frames = frames](const BSTM&, int) { ++*frames; };  // the frame is built and handed on
    w = MakeEditor(models::Ht5533(), o);
    c = w->model().nIn;  // Out1
    // Every output with bands in use and both filters at their steepest.
    {
      const UpdatingGuard updating = w->RaiseUpdating();
      for (int k = c; k < w->model().channels(); ++k) {
        for (int b = 0; b < 9; ++b)
          w->Unit().SetBand(k, b,
                                  EqBandRecord{static_cast<uint16_t>(60 + 15 * ((b + k) % 9)),
                                               static_cast<uint16_t>(25 + 32 * b), 30, static_cast<uint8_t>(b % 3)},
                                  0);
        w->Unit().SetHighPass(k, 60, 18);
        CrossoverRecord x = w->Unit().GetCrossover(k);
        x.lpFreq = 270, x.lpSlope = 20;
        w->Unit().SetLowPass(k, x);
      }
    }
    QSize size(TfmMain::kBaseWidth, TfmMain::kBaseHeight);
    const QStringList asked = qEnvironmentVariable("EDITOR_BENCH_SIZE").split(QLatin1Char('x'));
    if (asked.size() == 2) size = QSize(asked[0].toInt(), asked[1].toInt()).expandedTo(size);
    w->resize(size);
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    w->LoadUnitToControls();
    w->ShowPage(c);
    // The overlays: the other outputs' totals and every marker's text.
    curves::Plot& plot = *w->ChannelPlot((c));
    const auto colours = ChannelColours(w->model().nIn);
    for (int k = c + 1; k < w->model().channels(); ++k) {
      const int slot = curves::Plot::kFirstOverlaySlot + (k - c);
      plot.Curve(slot).response = w->ChannelPlot((k))->Curve(curves::Plot::kTotalSlot).response;
      plot.DrawCurve(slot, colours[static_cast<std::size_t>(k)]);
    }
    Control()->SetParameterDisplay(true);
    w->Channel(c).eq.rzbEq[4]->click();
    Control()->repaint();
  }
  LMyFFTDrawPhase* Control() const { return w->Channel(c).plot.fftDraw; }
};

// Built once in main, inside the application, and gone before it.
std::unique_ptr<Window> theWindow;
Window& TheWindow() { return *theWindow; }

void BM_EqSliderStep(benchmark::State& state) {
  Window& s = TheWindow();
  LTrackBar* gain = s.w->Channel(s.c).eq.isEqGain;
  const std::size_t before = *s.frames;
  for (auto _ : state) {
    // A step up a drag from -2 dB to +2 dB and back to its start.
    gain->setPosition(gain->position() >= 140 ? 100 : gain->position() + 1);
    s.w->editors.eq->tmEqCurveTimer();  // what the 1 ms timer runs
    s.Control()->repaint();
  }
  if (*s.frames - before != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a step sent no frame");
}
BENCHMARK(BM_EqSliderStep)->Unit(benchmark::kMicrosecond);

void BM_ViewSwitch(benchmark::State& state) {
  Window& s = TheWindow();
  QRadioButton* views[] = {s.w->Channel(s.c).plot.rbShowPhase, s.w->Channel(s.c).plot.rbShowGain};
  int next = 0;
  for (auto _ : state) {
    views[next]->click();
    s.Control()->repaint();
    next = 1 - next;
  }
  if (next == 1) views[1]->click();  // back to magnitude
}
BENCHMARK(BM_ViewSwitch)->Unit(benchmark::kMicrosecond);

// The whole load pass (LoadUnitToControls) on a window built as the program
// builds it: no channel page built, the Gain page on show. /1: every channel
// has bands in use and both filters on, and each round loads one of two
// programs that differ in every band and filter, as a read or a recall
// does; /2: the first of them loaded again and again; /0: the default
// program loaded again and again. Only the load itself is timed: the
// screen is not painted. BM_LoadWithEveryPageBuilt: the same after every
// page was built (each band table has its rows, each plot every curve).
struct LazyWindow {
  std::unique_ptr<TfmMain> w;
  std::vector<uint8_t> defaults;
  std::vector<uint8_t> programs[2];

  explicit LazyWindow(bool everyPage) {
    w = CreateEditor(models::Ht5533(), OfflineOptions());
    Child<QTimer>(*w, "tmStartConnect")->stop();
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    if (everyPage) w->BuildAllPages();
    const int channels = w->model().channels();
    defaults = w->Unit().Image();
    for (int p = 0; p < 2; ++p) {
      const UpdatingGuard updating = w->RaiseUpdating();
      for (int k = 0; k < channels; ++k) {
        for (int b = 0; b < 9; ++b)
          w->Unit().SetBand(k, b,
                            EqBandRecord{static_cast<uint16_t>(60 + 15 * ((b + k + p) % 9)),
                                         static_cast<uint16_t>(25 + 32 * b + 3 * p), static_cast<uint8_t>(30 + p),
                                         static_cast<uint8_t>((b + p) % 3)},
                            0);
        w->Unit().SetHighPass(k, static_cast<unsigned>(60 + p), p ? 10 : 18);
        CrossoverRecord x = w->Unit().GetCrossover(k);
        x.lpFreq = static_cast<uint16_t>(270 - p), x.lpSlope = static_cast<uint8_t>(p ? 15 : 20);
        w->Unit().SetLowPass(k, x);
      }
      programs[p] = w->Unit().Image();
    }
  }
};

std::unique_ptr<LazyWindow> theLazyWindow;
std::unique_ptr<LazyWindow> theBuiltWindow;

void Load(benchmark::State& state, LazyWindow& s) {
  const int64_t kind = state.range(0);
  int next = 0;
  for (auto _ : state) {
    s.w->Unit().SetImage(kind == 0 ? s.defaults : s.programs[kind == 1 ? next : 0]);
    s.w->LoadUnitToControls();
    next = 1 - next;
  }
}

void BM_LoadWithPagesNotBuilt(benchmark::State& state) {
  Load(state, *theLazyWindow);
  for (int c = 0; c < theLazyWindow->w->model().channels(); ++c)
    if (theLazyWindow->w->IsChannelPageBuilt(c)) state.SkipWithError("a channel page was built");
}
BENCHMARK(BM_LoadWithPagesNotBuilt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_LoadWithEveryPageBuilt(benchmark::State& state) {
  if (!theBuiltWindow) theBuiltWindow = std::make_unique<LazyWindow>(true);
  Load(state, *theBuiltWindow);
}
BENCHMARK(BM_LoadWithEveryPageBuilt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  EditorApplication app(argc, argv, QStringLiteral("editor benchmarks"));
  benchmark::Initialize(&argc, argv);
  theWindow = std::make_unique<Window>();
  theLazyWindow = std::make_unique<LazyWindow>(false);
  benchmark::RunSpecifiedBenchmarks();
  if (theBuiltWindow) theBuiltWindow->w->SetExitConfirmed(1);
  theBuiltWindow.reset();
  theLazyWindow->w->SetExitConfirmed(1);
  theLazyWindow.reset();
  theWindow->w->SetExitConfirmed(1);
  theWindow.reset();
  benchmark::Shutdown();
  return 0;
}
