// The traffic trace of the real window against the simulated processor, on
// every kind of link: the link makes its lines only while the trace window is
// shown, and the lines a worker has left in the window's queue go nowhere
// once that worker, or the whole window, is gone.

#include <gtest/gtest.h>

#include <QListWidget>

#include <chrono>
#include <string>
#include <thread>

#include "EditorRig.h"
#include "WindowParts.h"
#include "dialogs/TfmHidData.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const char* WritePrefix(LinkKind kind) {
  switch (kind) {
    case LinkKind::Usb: return "USB W 00  ";
    case LinkKind::Net: return "NET W ";
    case LinkKind::Serial: return "COM W ";
  }
  return "";
}

int LinesStartingWith(const TfmMain& w, const char* prefix) {
  int n = 0;
  for (int i = 0; i < Child<TfmHidData>(w, "fmHidData")->hbHidData->count(); ++i)
    n += Child<TfmHidData>(w, "fmHidData")->hbHidData->item(i)->text().startsWith(QLatin1String(prefix));
  return n;
}

// Without running the window's event loop (so nothing posted is taken up),
// until the worker has left something in the window's queue.
bool SomethingQueued(const TfmMain& w) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (w.Session().LinkOwner()->PendingTasks() == 0)
    if (std::chrono::steady_clock::now() >= end) return false;
    else std::this_thread::sleep_for(1ms);
  return true;
}

class Trace : public ::testing::TestWithParam<LinkKind> {
 protected:
  void SetUp() override {
    w = StartEditor(models::Ht5522(), OptionsFor(sim));
    ASSERT_TRUE(WaitFor([&] { return w->Session().State() == SessionState::Ready; })) << SessionStateName(w->Session().State());
  }
  void KeepAlive() { w->SendCommand(CM_MCS_CMD(1, cmd::CM_MCS_KEEP_ALIVE), cmd::kAppend); }
  SimOn sim{GetParam(), models::Ht5522()};
  Editor w;
};

TEST_P(Trace, TheLinkMakesLinesOnlyWhileTheTraceIsShown) {
  ASSERT_NE(w->Session().OpenWorker(), nullptr);
  EXPECT_FALSE(w->Session().OpenWorker()->Engine().TraceEnabled()) << "nobody looks";
  w->Session().PauseLevelPoll();
  Child<TfmHidData>(*w, "fmHidData")->show();
  EXPECT_TRUE(w->Session().OpenWorker()->Engine().TraceEnabled());
  KeepAlive();
  const QString keepAlive = QString::fromLatin1(WritePrefix(GetParam())) + QStringLiteral("10 02 00 01 01 12 10 03 ");
  ASSERT_TRUE(WaitFor([&] {
    for (int i = 0; i < Child<TfmHidData>(*w, "fmHidData")->hbHidData->count(); ++i)
      if (Child<TfmHidData>(*w, "fmHidData")->hbHidData->item(i)->text().startsWith(keepAlive)) return true;
    return false;
  }, 5000));
  Child<TfmHidData>(*w, "fmHidData")->hide();
  EXPECT_FALSE(w->Session().OpenWorker()->Engine().TraceEnabled());
  // A new worker starts as the trace window stands.
  Child<TfmHidData>(*w, "fmHidData")->show();
  switch (GetParam()) {
    case LinkKind::Net: w->ConnectNet(); break;
    case LinkKind::Serial: w->ConnectCom(QString::fromStdString(sim.pty->SlavePath())); break;
    case LinkKind::Usb: w->ConnectUsb(); break;
  }
  ASSERT_NE(w->Session().OpenWorker(), nullptr);
  EXPECT_TRUE(w->Session().OpenWorker()->Engine().TraceEnabled());
}

TEST_P(Trace, LinesLeftByAClosedWorkerAreDropped) {
  w->Session().PauseLevelPoll();
  Child<TfmHidData>(*w, "fmHidData")->show();
  ASSERT_TRUE(WaitFor([&] { return w->LinkIdle(); }, 5000));
  ASSERT_TRUE(WaitFor([&] { return w->Session().LinkOwner()->PendingTasks() == 0; }, 5000));
  const int before = LinesStartingWith(*w, WritePrefix(GetParam()));
  KeepAlive();
  ASSERT_TRUE(SomethingQueued(*w));
  w->Session().CloseLink();
  ASSERT_TRUE(WaitFor([&] { return w->Session().LinkOwner()->PendingTasks() == 0; }, 5000));
  EXPECT_EQ(LinesStartingWith(*w, WritePrefix(GetParam())), before) << "no line of a worker that is gone";
}

TEST_P(Trace, TheWindowMayCloseWithLinesLeftInItsQueue) {
  w->Session().PauseLevelPoll();
  Child<TfmHidData>(*w, "fmHidData")->show();
  ASSERT_TRUE(WaitFor([&] { return w->LinkIdle(); }, 5000));
  for (int i = 0; i < 3; ++i) KeepAlive();
  ASSERT_TRUE(SomethingQueued(*w));
  w->SetExitConfirmed(1);
  w.w.reset();
  // Whatever was posted is gone with the window; the loop runs on without it
  // (a late delivery would be caught by the address sanitizer).
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(w.w, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryLink, Trace, ::testing::Values(LinkKind::Net, LinkKind::Serial, LinkKind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

}  // namespace
}  // namespace e2e
