// A band dragged across a response plot of the real window, with the left
// button held, while the simulated processor answers slowly over loopback
// TCP: on the wire there is never more than the band frame in flight and one
// waiting, and the processor ends with the band where the marker was left.

#include <gtest/gtest.h>

#include <QWindow>

#include "EditorRig.h"
#include "WindowParts.h"
#include "controls/curves/EqBandEntry.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/PlotMouseEditor.h"

using namespace e2e;

namespace {

// Mouse input as the window system delivers it, at a widget pixel of the plot.
QPoint InWindow(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
void Press(QWidget* w, QPoint p) {
  QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}
void Move(QWidget* w, QPoint p) { QTest::mouseMove(w->window()->windowHandle(), InWindow(w, p)); }
void Release(QWidget* w, QPoint p) {
  QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}

std::size_t PeqFrames(const std::deque<BSTM>& frames) {
  return static_cast<std::size_t>(
      std::count_if(frames.begin(), frames.end(), [](const BSTM& f) { return f[5] == cmd::CM_MCS_PEQ; }));
}

}  // namespace

class SlowProcessorDrag : public ::testing::TestWithParam<int> {};

TEST_P(SlowProcessorDrag, EndsWithTheProcessorsBandWhereTheMarkerWasLeft) {
  const models::ModelParams& m = models::Ht5533();
  SimOn sim(LinkKind::Net, m);
  Editor w = StartEditor(m, OptionsFor(sim));
  ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  ASSERT_TRUE(WaitFor([&] { return !sim.device.ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 5000));
  w->activateWindow();
  (void)QTest::qWaitForWindowActive(w.w.get());

  const int ch = m.nIn + 1;  // Out2
  const int band = 4;
  w->OpenPage(ch);
  LMyFFTDrawPhase* plot = w->Channel(ch).plot.fftDraw;
  MyPEQAllpass* table = w->Channel(ch).eq.peqPeq;
  const QRect page = plot->PlotPageRect();
  const int delay = GetParam();
  sim::Faults slow;
  slow.replyDelayMs = delay;
  sim.device.SetFaults(slow);
  sim.device.ClearLog();

  Press(plot, page.topLeft() + plot->GetBlockPos(band));
  ASSERT_EQ(w->editors.plotMouse->DraggedMarker(), band);
  // Across the plot and back, rising from -10 dB to +10 dB: 120 moves, and every tenth
  // one waits for the processor to have taken one more band frame than it had
  // before those ten, so the drag spans many slow replies. (The count is taken
  // before the ten: the newest of them may go out at once, while its move is
  // still being handled.)
  constexpr int kMoves = 120;
  QPoint at;
  std::size_t waits = 0, mostQueued = 0;
  std::size_t before = sim.device.ReceivedWithCode(cmd::CM_MCS_PEQ).size();
  for (int i = 1; i <= kMoves; ++i) {
    const double t = i / double(kMoves);
    const double across = t < 0.5 ? 2 * t : 2 - 2 * t;
    at = page.topLeft() + QPoint(static_cast<int>(page.width() * (0.3 + 0.65 * across)),
                                 static_cast<int>(page.height() * (0.8 - 0.6 * t)));
    Move(plot, at);
    devlink::LinkEngine& link = w->Session().OpenWorker()->Engine();
    const std::size_t queued = PeqFrames(link.QueuedFrames());
    EXPECT_LE(queued, 1u) << "move " << i;
    mostQueued = std::max(mostQueued, queued);
    if (i % 10 == 0) {
      ASSERT_TRUE(WaitFor([&] { return sim.device.ReceivedWithCode(cmd::CM_MCS_PEQ).size() > before; }, 5000));
      ++waits;
      before = sim.device.ReceivedWithCode(cmd::CM_MCS_PEQ).size();
    }
  }
  Release(plot, at);
  EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
  EXPECT_EQ(mostQueued, 1u) << "the drag outran the processor";

  // The band where the marker was left, in the window and in the processor.
  const EqBandRecord left{static_cast<uint16_t>(table->GetGainStep(band) + 120),
                          static_cast<uint16_t>(table->GetFreqStep(band) - eqentry::kMinFreqStep),
                          static_cast<uint8_t>(table->GetQStep(band)), 0};
  EXPECT_EQ(w->Unit().GetBand(ch, band), left);
  ASSERT_TRUE(WaitFor([&] {
    return sim.device.WithUnit([&](const LUnitControl& u) { return u.GetBand(ch, band); }) == left;
  }, 10000));
  ASSERT_TRUE(WaitFor([&] { return w->Session().OpenWorker() && w->Session().OpenWorker()->Engine().QueueLength() == 0; }, 10000));
  EXPECT_EQ(sim.device.WithUnit([&](const LUnitControl& u) { return u.GetBand(ch, band); }), left);
  EXPECT_TRUE(WaitFor([&] { return !Child<QTimer>(*w, "tmMouseEqCurve")->isActive(); }, 2000));
  const QPoint marker = page.topLeft() + plot->GetBlockPos(band);
  EXPECT_LE(std::abs(marker.x() - at.x()), 3);
  EXPECT_LE(std::abs(marker.y() - at.y()), 1);

  // Far fewer band frames reached the processor than there were moves: one
  // in flight, the newest waiting, every other one replaced.
  const std::size_t onWire = sim.device.ReceivedWithCode(cmd::CM_MCS_PEQ).size();
  EXPECT_LT(onWire, static_cast<std::size_t>(kMoves) / 2);
  EXPECT_GE(onWire, waits);
  RecordProperty("band_frames_on_wire", static_cast<int>(onWire));
  // Nothing of another band or channel was sent.
  for (const sim::Bytes& f : sim.device.ReceivedWithCode(cmd::CM_MCS_PEQ)) {
    EXPECT_EQ(f[6], ch);
    EXPECT_EQ(f[7], band);
  }
  w->SetExitConfirmed(1);
}

INSTANTIATE_TEST_SUITE_P(ReplyDelay, SlowProcessorDrag, ::testing::Values(25, 80),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "ms"; });
