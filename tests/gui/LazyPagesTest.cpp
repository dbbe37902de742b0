// A channel page is built when it is first shown. A window whose pages are
// built that late shows every page exactly as a window whose pages were all
// built at once, whatever happened before the page was first shown: a load
// of new values, a link, a language switch, a resize. The Gain page's
// overlays of channels whose pages are not built yet are the same too, and
// so is the order in which Tab visits a page's controls.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "comm/model/LUnitControl.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"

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

// Values unlike the defaults on every channel: bands, crossover, gain,
// polarity, mute and the EQ bypass.
void StoreOtherValues(TfmMain& w) {
  LUnitControl& u = w.Unit();
  const models::ModelParams& m = w.model();
  for (int c = 0; c < m.channels(); ++c) {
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

struct Scenario {
  const char* name;
  std::function<void(TfmMain&)> before;  // run on both windows before any page is shown
  QSize size;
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
    // The Gain page first: its overlays take channels no page of which is built.
    std::vector<int> order{m.channels() + 2};
    for (int p = 0; p < m.channels() + 5; ++p)
      if (p != m.channels() + 2) order.push_back(p);
    for (int page : order) {
      SCOPED_TRACE(page);
      eager->OpenPage(page);
      lazy->OpenPage(page);
      ASSERT_EQ(lazy->ShownPage(), page);
      EXPECT_TRUE(Picture(*lazy) == Picture(*eager));
      const QStringList order = TabOrder(*lazy);
      EXPECT_EQ(order, TabOrder(*eager));
      // A channel page's controls come where they came when the window made
      // them: after the page-button row, before the preset bar.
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

INSTANTIATE_TEST_SUITE_P(Models, LazyPages, ::testing::ValuesIn(kAllModels),
                         [](const auto& info) { return std::string(info.param->code); });

}  // namespace
