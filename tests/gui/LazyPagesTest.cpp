// A channel page, and the Comp, Delay, Matrix and Gate pages, are built when
// first shown. A window whose pages are built that late shows every page
// exactly as a window whose pages were all built at once, whatever happened
// before the page was first shown: a load of new values, a link, a language
// switch, a resize. The Gain page's overlays of channels whose pages are not
// built yet are the same too, and so is the order in which Tab visits a
// page's controls, what an edit on a page built late does, and what its
// level meters and limiter lamps show.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "comm/model/LUnitControl.h"
#include "comm/model/Names.h"
#include "comm/protocol/LevelReply.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/LevelMeters.h"
#include "mainwindow/editors/MatrixEditor.h"

namespace {

// The window as the program builds it: no page built but those shown.
std::unique_ptr<TfmMain> MakeLazyEditor(const models::ModelParams& model) {
  auto w = CreateEditor(model, OfflineOptions());
  Child<QTimer>(*w, "tmStartConnect")->stop();
  return w;
}

void ShowAt(TfmMain& w, QSize size) {
  w.resize(size);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

QImage Picture(TfmMain& w) { return w.grab().toImage(); }

// The controls Tab visits on the page shown, in order, by name.
QStringList TabOrder(TfmMain& w) {
  QStringList names;
  for (QWidget* f = w.nextInFocusChain(); f && f != &w; f = f->nextInFocusChain())
    if (f->isVisibleTo(&w) && (f->focusPolicy() & Qt::TabFocus) && f->isEnabled()) names << f->objectName();
  return names;
}

// What every control of a page's two panels shows, control by control in
// the order they were made: its place, whether it shows, and its value.
QStringList PageState(TfmMain& w, int page) {
  QStringList out;
  const QString name = QString::fromStdString(PageName(w.model(), page));
  for (const char* panel : {"rzgFft", "rzgParam"}) {
    auto* root = w.findChild<QWidget*>(QLatin1String(panel) + name);
    if (!root) {
      out << QStringLiteral("no ") + QLatin1String(panel) + name;
      continue;
    }
    for (QWidget* c : root->findChildren<QWidget*>()) {
      const QRect g = c->geometry();
      QString line = QStringLiteral("%1 %2,%3 %4x%5 %6%7")
                         .arg(c->objectName())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(c->isVisibleTo(&w) ? QStringLiteral("shown") : QStringLiteral("hidden"))
                         .arg(c->isEnabled() ? QString() : QStringLiteral(" off"));
      if (auto* t = qobject_cast<LTrackBar*>(c)) line += QStringLiteral(" at %1").arg(t->position());
      else if (auto* u = qobject_cast<LUpDown*>(c)) line += QStringLiteral(" at %1").arg(u->position());
      else if (auto* e = qobject_cast<QLineEdit*>(c)) line += QStringLiteral(" '%1'").arg(e->text());
      else if (auto* b = qobject_cast<LBmpButton*>(c))
        line += QStringLiteral(" '%1' %2 hint '%3'").arg(b->text(), b->isDown() ? "down" : "up", b->toolTip());
      else if (auto* l = qobject_cast<QLabel*>(c)) line += QStringLiteral(" '%1' font %2").arg(l->text(), l->font().toString());
      else if (auto* p = qobject_cast<LProgressBar*>(c)) line += QStringLiteral(" lit %1").arg(p->GetPosition());
      else if (auto* x = qobject_cast<LXYPlot*>(c))
        for (int i = 0; i < 2; ++i)
          for (const QPointF& pt : x->Points(i)) line += QStringLiteral(" %1:%2,%3").arg(i).arg(pt.x()).arg(pt.y());
      out << line;
    }
  }
  return out;
}

// The first control of an overview page that Tab visits.
QString FirstControl(const models::ModelParams& m, int page) {
  const PageIndex p(m);
  if (page == p.Delay()) return QStringLiteral("isDelayInA");
  if (page == p.Matrix()) return QStringLiteral("rzbAMatrixOut1");
  if (page == p.Gate()) return QStringLiteral("isGateThresholdInA");
  return QStringLiteral("isCompThresholdOut1");
}

bool IsOverviewPage(const models::ModelParams& m, int page) {
  const PageIndex p(m);
  return page == p.Comp() || page == p.Delay() || page == p.Matrix() || page == p.Gate();
}

// Values unlike the defaults on every channel: bands, crossover, gain,
// polarity, mute, the EQ bypass, delay and its unit, compressor and gate,
// routing and names.
void StoreOtherValues(TfmMain& w) {
  LUnitControl& u = w.Unit();
  const models::ModelParams& m = w.model();
  u.SetDelayUnit(2);
  for (int c = 0; c < m.channels(); ++c) {
    u.SetDelay(c, static_cast<unsigned>(2100 * c + 77));
    u.StoreChannelName(c, MakeChannelName("Name " + std::to_string(c)));
    if (m.isInput(c)) {
      u.SetGate(c, GateRecord{static_cast<uint16_t>(30 + c), static_cast<uint16_t>(200 + 3 * c),
                              static_cast<uint16_t>(15 + c), static_cast<uint16_t>(90 + 7 * c)});
    } else {
      const int o = c - m.nIn;
      u.SetComp(c, CompRecord{static_cast<uint8_t>(2 + o), static_cast<uint8_t>(o % 3), static_cast<uint16_t>(20 + 30 * o),
                              static_cast<uint16_t>(150 + 100 * o), static_cast<uint16_t>(100 + 9 * o)});
      u.SetRoute(c, static_cast<unsigned>(1 + (o % ((1 << m.nIn) - 1))));
    }
    for (int b = 0; b < 3; ++b) {
      EqBandRecord r;
      r.freq = static_cast<uint16_t>(60 + 40 * b + 7 * c);
      r.gain = static_cast<uint16_t>(60 + 30 * b + 5 * c);
      r.q = static_cast<uint8_t>(10 + 9 * b);
      r.type = static_cast<uint8_t>((b + c) % 7);
      u.SetBand(c, b, r, b == 2 ? 1 : 0);
    }
    u.SetHighPass(c, static_cast<unsigned>(40 + 3 * c), 3);
    u.SetGain(c, static_cast<unsigned>(200 + 9 * c));
    u.SetPolarity(c, c % 2);
    u.SetMute(c, c % 3 == 0 ? 1 : 0);
  }
  u.SetEqBypassMask(m.nIn, 0b10);
  w.LoadUnitToControls();
}

// InA leads InB, Out1 leads Out2 and Out3.
void LinkChannels(TfmMain& w) {
  LUnitControl& u = w.Unit();
  const int o = w.model().nIn;
  u.SetLink(0, 0b011);
  u.SetLink(1, 0);
  u.SetLink(o, 0b00111);
  u.SetLink(o + 1, 0);
  u.SetLink(o + 2, 0);
  w.LoadUnitToControls();
}

// The pages not built yet are built in the language now shown.
void SwitchToChinese(TfmMain& w) { Child<QAction>(w, "ChineseSimplified")->trigger(); }

// What the unit model holds of the overview pages' blocks.
QStringList OverviewValues(TfmMain& w) {
  LUnitControl& u = w.Unit();
  const models::ModelParams& m = w.model();
  QStringList out{QStringLiteral("unit %1").arg(u.GetDelayUnit())};
  for (int c = 0; c < m.channels(); ++c) {
    QString line = QStringLiteral("%1 delay %2 route %3 name '%4'")
                       .arg(c)
                       .arg(u.GetDelay(c))
                       .arg(u.GetRouteMask(c))
                       .arg(QString::fromLatin1(NameBytes(u.GetChannelName(c))));
    if (m.isInput(c)) {
      const GateRecord g = u.GetGate(c);
      line += QStringLiteral(" gate %1 %2 %3 %4").arg(g.attack).arg(g.release).arg(g.hold).arg(g.threshold);
    } else {
      const CompRecord r = u.GetComp(c);
      line += QStringLiteral(" comp %1 %2 %3 %4 %5").arg(r.ratio).arg(r.knee).arg(r.attack).arg(r.release).arg(r.threshold);
    }
    out << line;
  }
  return out;
}

// An edit on an overview page, by the page's own controls (the first channel
// of its side, which leads a group after linking).
void EditOverviewPage(TfmMain& w, int page) {
  const PageIndex p(w.model());
  if (page == p.Delay()) {
    Child<LTrackBar>(w, "isDelayInA")->setPosition(30000);
    Child<LBmpButton>(w, "rzbUnit1")->click();
  } else if (page == p.Matrix()) {
    Child<LBmpButton>(w, "rzbBMatrixOut1")->click();
  } else if (page == p.Gate()) {
    auto* threshold = Child<LTrackBar>(w, "isGateThresholdInA");
    threshold->setPosition(threshold->min() + 25);
  } else {
    auto* threshold = Child<LTrackBar>(w, "isCompThresholdOut1");
    threshold->setPosition(threshold->min() + 40);
    // The curve follows once the burst of moves has ended.
    auto* timer = w.editors.comp->findChild<QTimer*>(QStringLiteral("tmCompDisp"));
    ASSERT_TRUE(timer);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
  }
}

struct Scenario {
  const char* name;
  std::function<void(TfmMain&)> before;  // run on both windows before any page is shown
  QSize size;
  bool lastPageFirst = false;  // the pages opened from the last to the first (else the first to the last)
};

class LazyPages : public ::testing::TestWithParam<const models::ModelParams*> {};

TEST_P(LazyPages, EveryPageShowsAsIfBuiltWithTheWindow) {
  const models::ModelParams& m = *GetParam();
  const Scenario scenarios[] = {
      {"fresh", [](TfmMain&) {}, QSize(1118, 720)},
      {"after a load", StoreOtherValues, QSize(1118, 720)},
      {"after linking", LinkChannels, QSize(1118, 720)},
      {"after a language switch", SwitchToChinese, QSize(1118, 720)},
      {"after a resize", [](TfmMain& w) { w.resize(1300, 900); }, QSize(1300, 900)},
      {"the overview pages before the channel pages", [](TfmMain&) {}, QSize(1118, 720), true},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    auto eager = MakeEditor(m);  // every page built at once
    auto lazy = MakeLazyEditor(m);
    ShowAt(*eager, QSize(1118, 720));
    ShowAt(*lazy, QSize(1118, 720));
    for (TfmMain* w : {eager.get(), lazy.get()}) s.before(*w);
    for (TfmMain* w : {eager.get(), lazy.get()}) {
      w->resize(s.size);
      QTest::qWait(0);
    }
    for (int c = 0; c < m.channels(); ++c) EXPECT_FALSE(lazy->IsChannelPageBuilt(c)) << c;
    for (int p = m.channels(); p < m.channels() + 5; ++p) {
      if (IsOverviewPage(m, p)) {
        EXPECT_FALSE(lazy->IsPageBuilt(p)) << p;
      }
    }
    // The Gain page first: its overlays take channels no page of which is built.
    std::vector<int> order{m.channels() + 2};
    for (int p = 0; p < m.channels() + 5; ++p)
      if (p != m.channels() + 2) order.push_back(p);
    if (s.lastPageFirst) std::reverse(order.begin() + 1, order.end());
    for (int page : order) {
      SCOPED_TRACE(page);
      eager->OpenPage(page);
      lazy->OpenPage(page);
      ASSERT_EQ(lazy->ShownPage(), page);
      EXPECT_TRUE(Picture(*lazy) == Picture(*eager));
      const QStringList order = TabOrder(*lazy);
      EXPECT_EQ(order, TabOrder(*eager));
      if (IsOverviewPage(m, page)) {
        EXPECT_EQ(PageState(*lazy, page), PageState(*eager, page));
        // And the page built late acts as the other: attached to its
        // editor, its edits stored and shown on the group.
        for (TfmMain* w : {eager.get(), lazy.get()}) EditOverviewPage(*w, page);
        EXPECT_EQ(OverviewValues(*lazy), OverviewValues(*eager));
        EXPECT_EQ(PageState(*lazy, page), PageState(*eager, page));
        EXPECT_TRUE(Picture(*lazy) == Picture(*eager));
      }
      // A page's controls come where they came when the window made them:
      // after the page-button row, before the preset bar.
      if (IsOverviewPage(m, page)) {
        const int row = order.indexOf(QStringLiteral("rzbMenuLink"));
        const int bar = order.indexOf(QStringLiteral("bStore"));
        const int i = order.indexOf(FirstControl(m, page));
        EXPECT_TRUE(row >= 0 && i > row && i < bar) << FirstControl(m, page).toStdString() << " at " << i;
      }
      if (page < m.channels()) {
        const int row = order.indexOf(QStringLiteral("rzbMenuLink"));
        const int bar = order.indexOf(QStringLiteral("bStore"));
        ASSERT_TRUE(row >= 0 && bar > row);
        const QString own = QString::fromStdString(m.channelSuffix(lazy->Unit().GetLinkLeader(page)));
        for (const char* name : {"isGain", "rzbMute", "isEqFreq", "isLowCutFreq", "vrbEqReset"}) {
          const int i = order.indexOf(QLatin1String(name) + own);
          EXPECT_TRUE(i > row && i < bar) << name << " at " << i;
        }
      }
    }
    for (int p = m.channels(); p < m.channels() + 5; ++p) EXPECT_TRUE(lazy->IsPageBuilt(p)) << p;
    for (int c = 0; c < m.channels(); ++c) {
      // Followers show their leaders' panels; the others are built now.
      if (lazy->Unit().GetLinkLeader(c) != c) continue;
      EXPECT_TRUE(lazy->IsChannelPageBuilt(c)) << c;
      EXPECT_TRUE(lazy->Channel(c).complete()) << lazy->Channel(c).missing.join(' ').toStdString();
    }
  }
}

TEST_P(LazyPages, TotalsOfPagesNotBuiltAreTheLoadedOnes) {
  // The Gain page and the overlays read every channel's total: while its page
  // is not built it is computed from the model as its table would hold it.
  const models::ModelParams& m = *GetParam();
  auto eager = MakeEditor(m);
  auto lazy = MakeLazyEditor(m);
  StoreOtherValues(*eager);
  StoreOtherValues(*lazy);
  for (int c = 0; c < m.channels(); ++c) {
    ASSERT_FALSE(lazy->IsChannelPageBuilt(c));
    const auto& want = eager->ChannelPlot(c)->Curve(curves::Plot::kTotalSlot).response;
    const auto& got = lazy->ChannelPlot(c)->Curve(curves::Plot::kTotalSlot).response;
    EXPECT_TRUE(want == got) << c;
  }
}

// The slots of a channel plot and what its control draws, compared bit for bit.
bool SameBits(const curves::Response& a, const curves::Response& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}
void ExpectSamePlot(TfmMain& eager, TfmMain& lazy, int c) {
  const curves::Plot& want = *eager.ChannelPlot(c);
  const curves::Plot& got = *lazy.ChannelPlot(c);
  EXPECT_EQ(got.GetViewMode(), want.GetViewMode());
  for (int s = 0; s < curves::Plot::kFirstOverlaySlot; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(got.Curve(s).Description() == want.Curve(s).Description());
    EXPECT_TRUE(got.Curve(s).evaluatedFor == want.Curve(s).evaluatedFor);
    EXPECT_TRUE(SameBits(got.Curve(s).response, want.Curve(s).response));
  }
  LMyFFTDrawPhase* wantControl = eager.Channel(c).plot.fftDraw;
  LMyFFTDrawPhase* gotControl = lazy.Channel(c).plot.fftDraw;
  ASSERT_TRUE(wantControl && gotControl);
  ASSERT_EQ(gotControl->PlotIds(), wantControl->PlotIds());
  for (int id : wantControl->PlotIds()) {
    SCOPED_TRACE(id);
    EXPECT_EQ(gotControl->PlotColour(id), wantControl->PlotColour(id));
    const std::vector<double>& a = *gotControl->PlotValues(id);
    const std::vector<double>& b = *wantControl->PlotValues(id);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0);
  }
  for (int n = 0; n <= curves::Plot::kLowPassSlot; ++n) EXPECT_EQ(gotControl->GetBlockPos(n), wantControl->GetBlockPos(n)) << n;
}

TEST_P(LazyPages, APageBuiltAfterALoadHoldsTheCurvesOfOneBuiltAtOnce) {
  // Until its page is built a channel's plot keeps its total alone (for the
  // overlays); built, the page computes every band and filter curve, and they
  // are those of a page built with the window, in both views.
  const models::ModelParams& m = *GetParam();
  auto eager = MakeEditor(m);
  auto lazy = MakeLazyEditor(m);
  ShowAt(*eager, QSize(1118, 720));
  ShowAt(*lazy, QSize(1118, 720));
  // The program as it starts: every channel flat, so no plot of a page not
  // built, nor the Gain page's copies of their totals, holds a curve; the
  // Gain page draws its first input and output flat all the same.
  for (int c = 0; c < m.channels() + 2; ++c) {
    const curves::Plot& plot = c < m.channels() ? *lazy->ChannelPlot(c) : *lazy->GainPagePlot(c > m.channels());
    for (int s = 0; s < curves::Plot::kCount; ++s) EXPECT_FALSE(plot.HasOwnCurve(s)) << c << " " << s;
  }
  for (const char* name : {"fftDrawGainIn", "fftDrawGainOut"}) {
    LMyFFTDrawPhase* control = Child<LMyFFTDrawPhase>(*lazy, name);
    const int id = std::string(name) == "fftDrawGainIn" ? 0 : m.nIn;
    ASSERT_EQ(control->PlotIds(), std::vector<int>{id}) << name;
    const std::vector<double>& y = *control->PlotValues(id);
    EXPECT_EQ(y.size(), static_cast<std::size_t>(curves::kGridPoints));
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == 0; })) << name;
  }
  for (TfmMain* w : {eager.get(), lazy.get()}) {
    const UpdatingGuard updating = w->RaiseUpdating();
    for (int c = 0; c < m.channels(); ++c) {
      CrossoverRecord x = w->Unit().GetCrossover(c);
      x.lpFreq = static_cast<uint16_t>(250 - 4 * c);
      x.lpSlope = static_cast<uint8_t>(c % 2 ? 20 : 15);  // Linkwitz-Riley: repeated sections
      w->Unit().SetLowPass(c, x);
    }
  }
  StoreOtherValues(*eager);
  StoreOtherValues(*lazy);
  for (int c = 0; c < m.channels(); ++c) {
    SCOPED_TRACE(c);
    ASSERT_FALSE(lazy->IsChannelPageBuilt(c));
    const curves::Plot& plot = *lazy->ChannelPlot(c);
    for (int s = 0; s < curves::Plot::kCount; ++s) EXPECT_EQ(plot.HasOwnCurve(s), s == curves::Plot::kTotalSlot) << s;
    EXPECT_TRUE(SameBits(plot.Curve(curves::Plot::kTotalSlot).response,
                         eager->ChannelPlot(c)->Curve(curves::Plot::kTotalSlot).response));
  }
  for (int c = 0; c < m.channels(); ++c) {
    SCOPED_TRACE(c);
    eager->OpenPage(c);
    lazy->OpenPage(c);
    ASSERT_TRUE(lazy->IsChannelPageBuilt(c));
    ExpectSamePlot(*eager, *lazy, c);
    for (TfmMain* w : {eager.get(), lazy.get()}) QTest::mouseClick(w->Channel(c).plot.rbShowPhase, Qt::LeftButton);
    ASSERT_TRUE(lazy->ChannelPlot(c)->GetViewMode());
    ExpectSamePlot(*eager, *lazy, c);
  }
  // A load with the pages built and in the phase view: the same again.
  StoreOtherValues(*eager);
  StoreOtherValues(*lazy);
  for (int c = 0; c < m.channels(); ++c) ExpectSamePlot(*eager, *lazy, c);
}

TEST_P(LazyPages, AnEditOnTheGainPageReachesAPageBuiltLater) {
  const models::ModelParams& m = *GetParam();
  auto lazy = MakeLazyEditor(m);
  const int out = m.nIn;
  // The Gain page's strip moves, mutes and inverts a channel whose page is not built.
  Child<LTrackBar>(*lazy, "isGainBackupOut1")->setPosition(-37);
  Child<LBmpButton>(*lazy, "rzbMuteBackupOut1")->click();
  Child<LBmpButton>(*lazy, "rzbPhaseBackupOut1")->click();
  EXPECT_EQ(lazy->Unit().GetGain(out), static_cast<unsigned>(-37 + 280));
  EXPECT_TRUE(lazy->Unit().IsMuted(out));
  EXPECT_TRUE(lazy->Unit().IsPolarityInverted(out));
  ASSERT_FALSE(lazy->IsChannelPageBuilt(out));
  lazy->OpenPage(out);
  const ChannelControls& cc = lazy->Channel(out);
  ASSERT_TRUE(cc.complete());
  EXPECT_EQ(cc.gain.isGain->position(), -37);
  EXPECT_EQ(cc.gain.cvdGain->text(), QStringLiteral("-3.7dB"));
  EXPECT_TRUE(cc.gain.rzbMute->isDown());
  EXPECT_TRUE(cc.gain.rzbPhase->isDown());
  // And the page's own controls now move the strip's.
  cc.gain.isGain->setPosition(12);
  EXPECT_EQ(Child<LTrackBar>(*lazy, "isGainBackupOut1")->position(), 12);
  EXPECT_EQ(lazy->Unit().GetGain(out), static_cast<unsigned>(12 + 280));
}

TEST_P(LazyPages, TheMetersAndLampsOfAPageBuiltLateShowTheLastReadings) {
  // Readings arrive while the Comp and Gate pages are not built; a page built
  // then shows what the other meters show, and follows the next readings.
  // After going offline it is dark.
  const models::ModelParams& m = *GetParam();
  struct Case {
    const char* name;
    bool offlineBeforeShown;
  };
  for (const Case& k : {Case{"readings", false}, Case{"readings, then offline", true}}) {
    SCOPED_TRACE(k.name);
    auto eager = MakeEditor(m);
    auto lazy = MakeLazyEditor(m);
    ShowAt(*eager, QSize(1118, 720));
    ShowAt(*lazy, QSize(1118, 720));
    levels::LevelReply first;
    for (int s = 0; s < levels::kSlots; ++s) first.slotLevels[static_cast<std::size_t>(s)] = 0.04f * static_cast<float>(s + 1);
    first.limiters = 0xff;
    for (TfmMain* w : {eager.get(), lazy.get()}) {
      // Every output's compressor past 1:1.0 but the second's, whose lamps stay dark.
      for (int o = 0; o < m.nOut; ++o) {
        CompRecord r = w->Unit().GetComp(m.nIn + o);
        r.ratio = o == 1 ? 0 : static_cast<uint8_t>(3 + o);
        w->Unit().SetComp(m.nIn + o, r);
      }
      w->LoadUnitToControls();
      w->editors.levels->ShowLevels(first);
      if (k.offlineBeforeShown) w->editors.levels->ResetLevelMeters();
    }
    ASSERT_FALSE(lazy->IsPageBuilt(PageIndex(m).Comp()));
    ASSERT_FALSE(lazy->IsPageBuilt(PageIndex(m).Gate()));
    // The Gain page's lamps read the ratio from the unit model meanwhile.
    for (int o = 0; o < m.nOut; ++o) {
      const std::string lamp = "pbLimitBackup" + m.channelSuffix(m.nIn + o);
      EXPECT_EQ(Child<LProgressBar>(*lazy, lamp.c_str())->GetPosition(), k.offlineBeforeShown || o == 1 ? 0 : 1) << lamp;
      EXPECT_EQ(Child<LProgressBar>(*lazy, lamp.c_str())->GetPosition(),
                Child<LProgressBar>(*eager, lamp.c_str())->GetPosition())
          << lamp;
    }
    levels::LevelReply next;
    for (int s = 0; s < levels::kSlots; ++s) next.slotLevels[static_cast<std::size_t>(s)] = 0.5f / static_cast<float>(s + 1);
    next.limiters = 0b0101;
    for (int page : {PageIndex(m).Comp(), PageIndex(m).Gate()}) {
      SCOPED_TRACE(page);
      for (TfmMain* w : {eager.get(), lazy.get()}) w->OpenPage(page);
      EXPECT_EQ(PageState(*lazy, page), PageState(*eager, page));
      EXPECT_TRUE(Picture(*lazy) == Picture(*eager));
      for (TfmMain* w : {eager.get(), lazy.get()}) w->editors.levels->ShowLevels(next);
      EXPECT_EQ(PageState(*lazy, page), PageState(*eager, page));
      EXPECT_TRUE(Picture(*lazy) == Picture(*eager));
    }
    // Something is lit, so that the comparisons above compared something.
    EXPECT_GT(Child<LProgressBar>(*lazy, "pbLevelGateInA")->GetPosition(), 0);
    EXPECT_EQ(Child<LProgressBar>(*lazy, "pbLimitCompOut1")->GetPosition(), 1);
  }
}

TEST_P(LazyPages, ANameGivenBeforeTheMatrixPageIsBuiltIsStoredAndShownThere) {
  // The name list renames channels whatever page was shown.
  const models::ModelParams& m = *GetParam();
  auto lazy = MakeLazyEditor(m);
  const int out = m.nIn + 1;
  lazy->editors.matrix->SetChannelName(out, MakeChannelName("Sub L"));
  ASSERT_FALSE(lazy->IsPageBuilt(PageIndex(m).Matrix()));
  EXPECT_EQ(NameBytes(lazy->Unit().GetChannelName(out)), "Sub L");
  const std::string label = "lbMatrixChName" + m.channelSuffix(out);
  const std::string button = "rzbMenu" + m.channelSuffix(out);
  EXPECT_EQ(Child<LBmpButton>(*lazy, button.c_str())->toolTip(), QStringLiteral("Sub L"));
  lazy->OpenPage(PageIndex(m).Matrix());
  EXPECT_EQ(Child<QLabel>(*lazy, label.c_str())->text(), QStringLiteral("Sub L"));
}

INSTANTIATE_TEST_SUITE_P(Models, LazyPages, ::testing::ValuesIn(kAllModels),
                         [](const auto& info) { return std::string(info.param->code); });

}  // namespace
