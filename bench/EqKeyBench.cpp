// The EQ band step by the keys on the frequency box, key to frame: the real
// HT5533 window on Out1's page, connected on loopback TCP to the simulated
// processor answering at once, with the level poll running as it does while
// connected. Each step is a key press sent to the box; it ends when the
// processor has received the band frame. The same is timed for a band marker
// dragged by one step in the plot. Both are set against the bare round trip
// of a band frame (a plain client of a second simulated processor, measured
// in the same run) and against their bound of 3 round trips + 2 ms.
//   eq_key_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "SimRig.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "mainwindow/editors/PlotMouseEditor.h"

namespace {

using simrig::Clock;

std::unique_ptr<simrig::Window> theWindow;
std::unique_ptr<simrig::BareLink> theBare;

constexpr int kBand = 4;
constexpr int kSteps = 200;

struct Rig {
  simrig::Window& b;
  int c;
  Rig(simrig::Window& b) : b(b), c(b.w().model().nIn) {}
  TfmMain& w() { return b.w(); }
  const form::EqControls& eq() { return w().Channel(c).eq; }
  LMyFFTDrawPhase* plot() { return w().Channel(c).plot.fftDraw; }

  void Prepare() {
    w().OpenPage(c);
    eq().rzbEq[kBand]->click();  // band 5 selected, the frequency box has the focus
    w().Session().StartLevelPoll();
    b.Until([this] { return w().LinkIdle(); }, 2000);
  }
  // The band frames the processor has received so far.
  std::size_t BandFrames() const { return b.device().ReceivedWithCode(cmd::CM_MCS_PEQ).size(); }
  // When the processor received the band frame after `count` others.
  Clock::time_point BandFrameTime(std::size_t count) const {
    const auto log = b.device().Received();
    const auto times = b.device().ReceiveTimes();
    std::size_t seen = 0;
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i][5] == cmd::CM_MCS_PEQ && seen++ == count) return times[i];
    return Clock::time_point{};
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void Report(benchmark::State& state, const std::vector<double>& micros, double rtt) {
  const double bound = 3 * rtt * 1e6 + 2000;
  state.counters["min_us"] = Percentile(micros, 0);
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1);
  state.counters["rtt_us"] = rtt * 1e6;
  state.counters["bound_us"] = bound;
  state.counters["over_bound"] =
      static_cast<double>(std::count_if(micros.begin(), micros.end(), [&](double m) { return m > bound; }));
}

// Runs `step` kSteps times, each until the processor has its band frame,
// with a few milliseconds of the event loop between steps so that they fall
// anywhere in the level poll's period.
template <typename Step>
std::vector<double> Time(Rig& rig, Step step) {
  std::mt19937 random(7);
  std::vector<double> micros;
  for (int i = 0; i < kSteps; ++i) {
    const std::size_t before = rig.BandFrames();
    const auto start = Clock::now();
    step(i);
    if (!rig.b.Until([&] { return rig.BandFrames() > before; }, 2000)) break;
    micros.push_back(std::chrono::duration<double, std::micro>(rig.BandFrameTime(before) - start).count());
    const auto pause = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10000)(random));
    rig.b.Until([&] { return Clock::now() >= pause; }, 20);
  }
  return micros;
}

void BM_EqKeyStepKeyToFrame(benchmark::State& state) {
  if (!theWindow->ok() || !theBare->ok()) return state.SkipWithError("no connection");
  Rig rig(*theWindow);
  rig.Prepare();
  QWidget* box = rig.eq().cvdEqFreq;
  for (auto _ : state) {
    const double rtt = theBare->RoundTrip(CM_MCS_PEQ(1, 4, kBand, rig.w().Unit().GetBand(rig.c, kBand), 0));
    rig.w().Session().StartLevelPoll();
    // Right, then left: the band moves back and forth one frequency step.
    const auto micros = Time(rig, [&](int i) {
      QKeyEvent press(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      QApplication::sendEvent(box, &release);
    });
    if (micros.size() != kSteps) return state.SkipWithError("a key step sent no band frame");
    Report(state, micros, rtt);
  }
}

void BM_BandDragStepMoveToFrame(benchmark::State& state) {
  if (!theWindow->ok() || !theBare->ok()) return state.SkipWithError("no connection");
  Rig rig(*theWindow);
  rig.Prepare();
  LMyFFTDrawPhase* plot = rig.plot();
  rig.w().editors.plotMouse->SetDpiReader([] { return 96; });
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, plot->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(plot, &e);
  };
  for (auto _ : state) {
    const double rtt = theBare->RoundTrip(CM_MCS_PEQ(1, 4, kBand, rig.w().Unit().GetBand(rig.c, kBand), 0));
    rig.w().Session().StartLevelPoll();
    const QRect r = plot->PlotPageRect();
    QPointF at = QPointF(r.topLeft() + plot->GetBlockPos(kBand));
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // A few pixels right, then back: each move is a new frequency.
    const auto micros = Time(rig, [&](int i) {
      at += QPointF(i % 2 ? -6 : 6, 0);
      send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    });
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    if (micros.size() != kSteps) return state.SkipWithError("a drag step sent no band frame");
    Report(state, micros, rtt);
  }
}

void Register() {
  for (auto* b : {benchmark::RegisterBenchmark("BM_EqKeyStepKeyToFrame", BM_EqKeyStepKeyToFrame),
                  benchmark::RegisterBenchmark("BM_BandDragStepMoveToFrame", BM_BandDragStepMoveToFrame)})
    simrig::WithMinMax(b)->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  theWindow = std::make_unique<simrig::Window>();
  theBare = std::make_unique<simrig::BareLink>();
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theWindow.reset();
  theBare.reset();
  return 0;
}
