// One level reply on HT5533 handled and painted, with every meter of the page
// on show: the user-interface thread's time from the reply to the end of the
// paints it causes. The levels alternate, so every meter of the page changes
// each time ("Changing"), or stay ("Unchanged", where nothing may repaint).
// The counters give the meters painted per reply.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <cmath>

#include "comm/link/HidBackend.h"
#include "WindowParts.h"
#include "comm/protocol/LevelReply.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/TfmMain.h"

namespace {

// Finds no device and refuses to open one, so the window under test can't pick up real USB
// hardware plugged into the machine.
class NoHid : public devlink::HidBackend {
 public:
  std::vector<devlink::HidDeviceInfo> Enumerate(uint16_t, uint16_t) override { return {}; }
  std::unique_ptr<devlink::HidDevice> Open(const std::string&, devlink::HidOpenError& e) override {
    e = devlink::HidOpenError::NotFound;
    return nullptr;
  }
};

// Turns the level in dB into a linear amplitude, 10^(db/20), and repeats it in every slot, with
// the limiter byte last: -1 dB gives about 0.891 and -50 dB about 0.0032.
std::vector<uint8_t> Payload(float db, uint8_t limiters) {
  std::vector<uint8_t> p;
  const float v = std::pow(10.0f, db / 20.0f);
  for (int s = 0; s < levels::kSlots; ++s)
    for (uint8_t b : levels::EncodeSlot(v)) p.push_back(b);
  p.push_back(limiters);
  return p;
}

// Returning false lets the paint go on to the meter, so counting does not change the work being
// timed.
class PaintCount : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

struct Scene {
  std::unique_ptr<TfmMain> w;
  PaintCount counter;

  Scene() {
    StartupOptions o;
    o.networkAddress.clear();
    o.listSerialPorts = [] { return QStringList(); };
    o.hidBackend = std::make_shared<NoHid>();
    w = CreateEditor(models::Ht5533(), o);
    w->BuildAllPages();  // the meters of every channel page
    Child<QTimer>(*w, "tmStartConnect")->stop();
    w->show();
    {
      TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
      for (int c = w->model().nIn; c < w->model().channels(); ++c) w->Channel(c).comp.udCompRatio->setPosition(9);
    }
    w->Session().StartLevelPoll();
    for (LProgressBar* m : w->findChildren<LProgressBar*>()) m->installEventFilter(&counter);
  }
  void Show(int page) {
    w->OpenPage(page);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

// Built on first use, not at program start, because widgets need the QApplication that main makes
// first.
Scene& TheScene() {
  static Scene s;
  return s;
}

// The numbers are the benchmark arguments 0 to 4 and must keep the order of the names in Label.
int PageOf(int which) {
  const PageIndex& p = TheScene().w->pages();
  switch (which) {
    case 0: return p.Gain();
    case 1: return p.Comp();
    case 2: return p.Gate();
    case 3: return 0;               // InA
    default: return p.Comp() - 1;  // Out8
  }
}

void Label(benchmark::State& state) {
  static const char* names[] = {"Gain", "Comp", "Gate", "InA", "Out8"};
  state.SetLabel(names[state.range(0)]);
}

void BM_LevelReplyChanging(benchmark::State& state) {
  Scene& s = TheScene();
  s.Show(PageOf(static_cast<int>(state.range(0))));
  const std::vector<uint8_t> loud = Payload(-1, 0xFF), quiet = Payload(-50, 0);
  bool flip = false;
  s.counter.paints = 0;
  for (auto _ : state) {
    emit s.w->Session().levelsArrived(flip ? loud : quiet);
    QCoreApplication::processEvents();
    flip = !flip;
  }
  state.counters["meters painted"] =
      benchmark::Counter(static_cast<double>(s.counter.paints), benchmark::Counter::kAvgIterations);
  Label(state);
}
BENCHMARK(BM_LevelReplyChanging)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LevelReplyUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  s.Show(PageOf(static_cast<int>(state.range(0))));
  const std::vector<uint8_t> same = Payload(-12, 0xFF);
  emit s.w->Session().levelsArrived(same);
  Scene::Settle();
  s.counter.paints = 0;
  for (auto _ : state) {
    emit s.w->Session().levelsArrived(same);
    QCoreApplication::processEvents();
  }
  state.counters["meters painted"] =
      benchmark::Counter(static_cast<double>(s.counter.paints), benchmark::Counter::kAvgIterations);
  Label(state);
}
BENCHMARK(BM_LevelReplyUnchanged)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TheScene().w->SetExitConfirmed(1);
  TheScene().w->close();
  // The window goes while the application still stands; the static scene
  // would outlive it.
  TheScene().w.reset();
  return 0;
}
