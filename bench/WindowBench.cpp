// The main window's own costs, offscreen: putting a whole program into the
// HT5533 window, painting a channel page, switching between two channel
// pages, and what a gain drag puts on the wire while a reply is outstanding
// (the real window feeding the real link engine).

#include <benchmark/benchmark.h>

#include <QApplication>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchLink.h"
#include "GuiTestSupport.h"
#include "comm/link/LinkEngine.h"
#include "comm/model/Names.h"
#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LTrackBar.h"

namespace {

// Two programs that differ in every control of every channel.
std::vector<uint8_t> Program(const models::ModelParams& m, int variant) {
  struct Quiet : UnitHost {
    uint8_t GetDeviceId() const override { return 1; }
    bool IsUpdating() const override { return true; }
    void SendCommand(const LCmd&, int) override {}
    void MarkCurveDirty(int) override {}
  } host;
  LUnitControl u(m, host);
  for (int c = 0; c < m.channels(); ++c) {
    const unsigned k = static_cast<unsigned>(c + 1 + variant * 13);
    u.SetGain(c, (k * 37) % 401);
    u.SetMute(c, (k + variant) % 2);
    u.SetPolarity(c, k % 3 == 0);
    u.SetDelay(c, (k * 4111) % 65281);
    u.StoreChannelName(c, MakeChannelName("Chan " + std::to_string(k)));
    if (m.isOutput(c)) u.SetRoute(c, k & ((1u << m.nIn) - 1));
  }
  u.SetDelayUnit(static_cast<unsigned>(variant % 3));
  return u.Image();
}

std::unique_ptr<TfmMain> ShownWindow(const models::ModelParams& m, const StartupOptions& o = OfflineOptions()) {
  auto w = MakeEditor(m, o);
  w->show();
  QApplication::processEvents();
  return w;
}

void BM_LoadUnitToControls(benchmark::State& state) {
  const models::ModelParams& m = models::Ht5533();
  auto w = ShownWindow(m);
  const std::vector<uint8_t> programs[] = {Program(m, 0), Program(m, 1)};
  int n = 0;
  for (auto _ : state) {
    w->Unit().SetImage(programs[n++ & 1]);
    w->LoadUnitToControls();
  }
  QApplication::processEvents();
}
BENCHMARK(BM_LoadUnitToControls)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The same with the repaint it causes: what the user waits for on the Gain
// page (every channel's strip shows).
void BM_LoadUnitToControlsAndRepaint(benchmark::State& state) {
  const models::ModelParams& m = models::Ht5533();
  auto w = ShownWindow(m);
  const std::vector<uint8_t> programs[] = {Program(m, 0), Program(m, 1)};
  int n = 0;
  for (auto _ : state) {
    w->Unit().SetImage(programs[n++ & 1]);
    w->LoadUnitToControls();
    w->repaint();
  }
}
BENCHMARK(BM_LoadUnitToControlsAndRepaint)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A channel page painted again, its plot and parameter panels whole: what a
// page costs on the screen after a load or a switch (the panels' frames and
// every control on them).
void BM_RepaintChannelPage(benchmark::State& state) {
  const models::ModelParams& m = models::Ht5533();
  auto w = ShownWindow(m);
  w->OpenPage(0);
  QApplication::processEvents();
  QWidget* panels[] = {w->findChild<QWidget*>(QStringLiteral("rzgFftInA")),
                       w->findChild<QWidget*>(QStringLiteral("rzgParamInA"))};
  for (auto _ : state) {
    for (QWidget* p : panels) p->update();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_RepaintChannelPage)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_PageSwitchBetweenTwoChannelPages(benchmark::State& state) {
  const models::ModelParams& m = models::Ht5533();
  auto w = ShownWindow(m);
  LBmpButton* pages[] = {w->Channel(1).rzbMenu, w->Channel(m.nIn + 2).rzbMenu};  // InB, Out3
  int n = 0;
  for (auto _ : state) pages[n++ & 1]->click();
  QApplication::processEvents();
}
BENCHMARK(BM_PageSwitchBetweenTwoChannelPages)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// --- a gain drag through the window into the link engine

using benchlink::Ack;
using benchlink::QtThreadOwner;
using benchlink::WireRecorder;

void BM_GainDragWhileAReplyIsOutstanding(benchmark::State& state) {
  const models::ModelParams& m = models::Ht5533();
  auto engine = std::make_shared<devlink::LinkEngine*>(nullptr);
  StartupOptions o = OfflineOptions();
  o.sendTap = [engine](const BSTM& frame, int append) {
    if (*engine) (*engine)->SendQueued(frame, append);
  };
  auto w = ShownWindow(m, o);
  LTrackBar* slider = w->Channel(0).gain.isGain;
  constexpr int kPositions = 200;
  const BSTM ack = Ack();
  long gainFrames = 0;
  bool lastIsFinal = true;
  for (auto _ : state) {
    state.PauseTiming();
    slider->setPosition(-280);  // offline: the engine is not there yet
    QtThreadOwner owner;
    WireRecorder wire;
    devlink::LinkEngine link(devlink::LinkRules::For(devlink::LinkKind::Net, m), wire, owner);
    link.SetReplyTimeout(10000);
    link.Open();
    *engine = &link;
    state.ResumeTiming();

    // The first position goes out at once; every later one waits behind it.
    int final = -280;
    for (int i = 1; i <= kPositions; ++i) slider->setPosition(final = -280 + 2 * i);
    benchlink::AnswerUntilIdle(link, wire, owner, ack);

    state.PauseTiming();
    *engine = nullptr;
    link.Close();
    BSTM last;
    gainFrames = benchlink::FramesWithCode(wire, cmd::CM_MCS_GAIN, &last);
    lastIsFinal = lastIsFinal && last == BuildFrame(CM_MCS_GAIN(1, 0, static_cast<unsigned>(final + 280)));
    state.ResumeTiming();
  }
  state.counters["gain_frames_on_wire"] = static_cast<double>(gainFrames);
  if (gainFrames > 2) state.SkipWithError("more than two gain frames reached the wire");
  if (!lastIsFinal) state.SkipWithError("the last gain frame does not carry the final position");
}
BENCHMARK(BM_GainDragWhileAReplyIsOutstanding)->Unit(benchmark::kMillisecond);

}  // namespace
