// A band dragged in a response plot of the HT5533 window, offscreen, with
// every overlay of the page on: the cost of one drag step (the pointer event
// into the model, the band frame into the link engine behind an outstanding
// reply, the band and the total recomputed, the page's overlays brought up to
// date, the plot repainted), and what 500 steps put on the wire while one
// reply is outstanding.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "BenchLink.h"
#include "GuiTestSupport.h"
#include "comm/link/LinkEngine.h"
#include "comm/protocol/Commands.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/OverlayEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

namespace {

using benchlink::Ack;
using benchlink::QtThreadOwner;
using benchlink::WireRecorder;

// The HT5533 window on Out1's page, every channel's EQ set apart so every
// total and overlay has a shape, every overlay of the page on, and the link
// engine (fed by the window's sends) behind it.
struct DragRig {
  const models::ModelParams& m = models::Ht5533();
  std::shared_ptr<devlink::LinkEngine*> engine = std::make_shared<devlink::LinkEngine*>(nullptr);
  std::unique_ptr<TfmMain> w;
  int page = m.nIn;  // Out1
  int band = 4;
  LMyFFTDrawPhase* plot = nullptr;

  DragRig() {
    StartupOptions o = OfflineOptions();
    o.sendTap = [e = engine](const BSTM& frame, int append) {
      if (*e) (*e)->SendQueued(frame, append);
    };
    w = MakeEditor(m, o);
    w->show();
    {
      const UpdatingGuard updating = w->RaiseUpdating();
      for (int c = 0; c < m.channels(); ++c)
        for (int b = 0; b < 8; ++b)
          w->Unit().SetBand(c, b,
                                  {static_cast<uint16_t>(60 + (c * 17 + b * 29) % 120),
                                   static_cast<uint16_t>(20 + b * 35 + c), static_cast<uint8_t>(20 + c), 0},
                                  0);
    }
    w->LoadUnitToControls();
    w->OpenPage(page);
    for (LBmpButton* b : w->Channel(page).overlay.vrbShow)
      if (b) b->click();
    plot = w->Channel(page).plot.fftDraw;
    w->editors.plotMouse->SetDpiReader([] { return 96; });
    QApplication::processEvents();
  }
  QPointF Page(double fx, double fy) const {
    const QRect r = plot->PlotPageRect();
    return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height());
  }
  void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, plot->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(plot, &e);
  }
  void Press() {
    const QRect r = plot->PlotPageRect();
    Send(QEvent::MouseButtonPress, QPointF(r.topLeft() + plot->GetBlockPos(band)), Qt::LeftButton, Qt::LeftButton);
  }
  void MoveTo(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void Release(QPointF at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
  // The i-th place of a drag that sweeps the plot back and forth, up and down.
  QPointF Step(int i) const {
    const double t = (i % 200) / 200.0;
    const double across = t < 0.5 ? 2 * t : 2 - 2 * t;
    return Page(0.1 + 0.8 * across, 0.25 + 0.5 * ((i * 7) % 100) / 100.0);
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

// One drag step. Arg 0: the drag as it is, only the dragged channel's total
// changes, which no overlay of its own page shows. Arg 1: every overlay of the
// page changed as well, so each step copies and redraws all seven.
void BM_BandDragStep(benchmark::State& state) {
  DragRig rig;
  const bool everyOverlayDirty = state.range(0) != 0;
  QtThreadOwner owner;
  WireRecorder wire;
  devlink::LinkEngine link(devlink::LinkRules::For(devlink::LinkKind::Net, rig.m), wire, owner);
  link.SetReplyTimeout(600000);
  link.Open();
  *rig.engine = &link;  // the first move's frame stays outstanding
  rig.Press();
  std::vector<double> micros;
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rig.MoveTo(rig.Step(++i));
    rig.w->editors.plotMouse->tmMouseEqCurveTimer();
    if (everyOverlayDirty)
      for (int k = rig.m.nIn; k < rig.m.channels(); ++k)
        if (k != rig.page) rig.w->editors.overlay->MarkCurveDirty(k);
    rig.w->RefreshChannelOverlay(rig.page);
    rig.plot->repaint();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  rig.Release(rig.Step(i));
  *rig.engine = nullptr;
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1.0);
  state.counters["queued"] = static_cast<double>(link.QueueLength());
  link.Close();
  rig.w->SetExitConfirmed(1);
}
BENCHMARK(BM_BandDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5);

// 500 drag steps while the first band frame's reply is outstanding, then the
// replies until nothing is left: two band frames, the last with the final band.
void BM_BandDrag500StepsDuringOneReply(benchmark::State& state) {
  DragRig rig;
  const BSTM ack = Ack();
  long bandFrames = 0;
  bool lastIsFinal = true;
  for (auto _ : state) {
    state.PauseTiming();
    QtThreadOwner owner;
    WireRecorder wire;
    devlink::LinkEngine link(devlink::LinkRules::For(devlink::LinkKind::Net, rig.m), wire, owner);
    link.SetReplyTimeout(600000);
    link.Open();
    *rig.engine = &link;
    rig.Press();
    state.ResumeTiming();

    for (int i = 1; i <= 500; ++i) rig.MoveTo(rig.Step(i));
    rig.Release(rig.Step(500));
    benchlink::AnswerUntilIdle(link, wire, owner, ack);

    state.PauseTiming();
    *rig.engine = nullptr;
    link.Close();
    BSTM last;
    bandFrames = benchlink::FramesWithCode(wire, cmd::CM_MCS_PEQ, &last);
    const EqBandRecord final = rig.w->Unit().GetBand(rig.page, rig.band);
    lastIsFinal = lastIsFinal && last == BuildFrame(CM_MCS_PEQ(1, static_cast<unsigned>(rig.page),
                                                               static_cast<unsigned>(rig.band), final, 0));
    QApplication::processEvents();  // the redraw timer
    state.ResumeTiming();
  }
  state.counters["band_frames_on_wire"] = static_cast<double>(bandFrames);
  if (bandFrames > 2) state.SkipWithError("more than two band frames reached the wire");
  if (!lastIsFinal) state.SkipWithError("the last band frame does not carry the final band");
  rig.w->SetExitConfirmed(1);
}
BENCHMARK(BM_BandDrag500StepsDuringOneReply)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
