// The other channels' totals laid over the plots, in the real window: the
// marks a change sets, what a page's refresh copies and draws, the toggles of
// every channel page and of both Gain-page plots, their colours, and a
// follower's toggles hidden with its curves.

#include <gtest/gtest.h>

#include "EditorRecording.h"
#include "comm/model/ValueEncodings.h"
#include "controls/widgets/Tag.h"
#include "controls/curves/Colours.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/OverlayEditor.h"

namespace {

// HT5522: InA..InC, Out1..Out6.
constexpr int kInA = 0, kInB = 1, kInC = 2, kOut1 = 3, kOut2 = 4;

class Overlays : public ::testing::Test {
 protected:
  const ChannelControls& C(int c) const { return w->Channel(c); }
  OverlayEditor& O() const { return *w->editors.overlay; }
  // Plot c: a channel's, then the Gain page's input and output plots.
  curves::Plot& PlotOf(int c) const {
    const int n = w->model().channels();
    return c < n ? *w->ChannelPlot(c) : *w->GainPagePlot(c > n);
  }
  LMyFFTDrawPhase* ControlOf(int c) const {
    const int n = w->model().channels();
    if (c < n) return w->Channel(c).plot.fftDraw;
    return Child<LMyFFTDrawPhase>(*w, c == n ? "fftDrawGainIn" : "fftDrawGainOut");
  }
  int GainIn() const { return O().GainInputPlot(); }
  int GainOut() const { return O().GainOutputPlot(); }
  const curves::Response& Total(int c) const { return PlotOf(c).Curve(curves::Plot::kTotalSlot).response; }
  // The button on channel page p that shows channel k.
  LBmpButton* Toggle(int p, int k) const { return C(p).overlay.ShowButton(form::SideIndex(w.w->model(), k)); }
  LBmpButton* GainToggle(int k) const { return w->Controls().gainOverlay.ShowButton(k); }
  // What plot control `plot` draws under an id, as a response.
  std::optional<curves::Response> Drawn(int plot, int id) const {
    const std::vector<double>* v = ControlOf(plot)->PlotValues(id);
    if (!v || v->size() != curves::kGridPoints) return std::nullopt;
    curves::Response r;
    std::copy(v->begin(), v->end(), r.begin());
    return r;
  }
  // An edit of a band of channel c through its table, as a user types it.
  void EditBand(int c, int band, double db) {
    w->ShowPage(c);
    MyPEQAllpass* t = C(c).eq.peqPeq;
    t->SetNowIndex(band);
    t->SetGainValue(band, db);
    ASSERT_EQ(w->Unit().GetBand(c, band).gain, enc::GainToCode(db));
  }

  RecordingEditor w{models::Ht5522()};
  const std::vector<TColor> colours = ChannelColours(3);
};

TEST_F(Overlays, AtStartTheGainPageShowsTheFirstInputAndOutput) {
  EXPECT_EQ(ControlOf(GainIn())->PlotIds(), std::vector<int>{kInA});
  EXPECT_EQ(ControlOf(GainOut())->PlotIds(), std::vector<int>{kOut1});
  EXPECT_EQ(ControlOf(GainIn())->PlotColour(kInA), colours[kInA]);
  EXPECT_EQ(ControlOf(GainOut())->PlotColour(kOut1), colours[kOut1]);
  EXPECT_EQ(Drawn(GainIn(), kInA), Total(kInA));
  EXPECT_TRUE(GainToggle(kInA)->isDown());
  EXPECT_TRUE(GainToggle(kOut1)->isDown());
  for (int k : {kInB, kInC, kOut2, 8}) EXPECT_FALSE(GainToggle(k)->isDown()) << k;
  // Every channel page's toggles start off.
  for (int p = 0; p < 9; ++p)
    for (LBmpButton* b : C(p).overlay.vrbShow)
      if (b) {
        EXPECT_FALSE(b->isDown()) << b->objectName().toStdString();
      }
}

TEST_F(Overlays, ALoadShowsTheNewTotalsOnThePageOnShow) {
  const auto load = [&](int c, int gain) {
    {
      const UpdatingGuard updating = w->RaiseUpdating();
      w->Unit().SetBand(c, 0, Band(gain, 120, 35, 0), 0);
    }
    w->LoadUnitToControls();
  };
  // The Gain page on show.
  load(kInA, 200);
  EXPECT_EQ(Drawn(GainIn(), kInA), Total(kInA));
  EXPECT_GT(Total(kInA)[curves::kGridPoints / 2], 0.0);
  // A channel page on show, its InB toggle on.
  w->ShowPage(kInA);
  QTest::mouseClick(Toggle(kInA, kInB), Qt::LeftButton);
  load(kInB, 40);
  EXPECT_EQ(Drawn(kInA, O().OverlaySlot(kInB)), Total(kInB));
  EXPECT_LT(Total(kInB)[curves::kGridPoints / 2], 0.0);
  EXPECT_TRUE(w.sent().empty()) << "a load sends nothing";
}

TEST_F(Overlays, AChangeMarksEveryPlotOfItsSide) {
  // After the load every plot holds the bits of its side; the Gain page's
  // refresh took the two totals it shows.
  for (int p = kInA; p <= kInC; ++p) EXPECT_EQ(O().Mask(p), 0b111u) << p;
  for (int p = kOut1; p < 9; ++p) EXPECT_EQ(O().Mask(p), 0b111111000u) << p;
  EXPECT_EQ(O().Mask(GainIn()), 0b110u);
  EXPECT_EQ(O().Mask(GainOut()), 0b111110000u);

  struct Case {
    int ch;
    std::vector<int> marked;  // the plots that get ch's bit
  };
  const Case cases[] = {{kInB, {kInA, kInB, kInC, GainIn()}}, {kOut2, {3, 4, 5, 6, 7, 8, GainOut()}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ch);
    std::vector<unsigned> before;
    for (int p = 0; p < 11; ++p) before.push_back(O().Mask(p) & ~(1u << k.ch));
    // The unit model's band setter marks the channel.
    w->Unit().SetBand(k.ch, 1, Band(130, 100, 35, 0), 0);
    for (int p = 0; p < 11; ++p) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), p) != k.marked.end();
      EXPECT_EQ((O().Mask(p) >> k.ch) & 1u, marked ? 1u : 0u) << "plot " << p;
      EXPECT_EQ(O().Mask(p) & ~(1u << k.ch), before[static_cast<std::size_t>(p)]) << "plot " << p;
    }
  }
}

TEST_F(Overlays, AChannelPageCopiesOnlyWhatChangedAndDrawsWhatIsOn) {
  w->ShowPage(kInA);
  QTest::mouseClick(Toggle(kInA, kInB), Qt::LeftButton);
  ASSERT_TRUE(Toggle(kInA, kInB)->isDown());
  const int slotB = O().OverlaySlot(kInB);
  EXPECT_EQ(slotB, 19);
  EXPECT_EQ(ControlOf(kInA)->PlotColour(slotB), colours[kInB]);

  // InB's band edited on its page; InA's page with InB on shows the new total.
  EditBand(kInB, 2, 6.0);
  EXPECT_TRUE(O().Mask(kInA) & (1u << kInB));
  w->ShowPage(kInA);
  EXPECT_FALSE(O().Mask(kInA) & (1u << kInB));
  EXPECT_EQ(PlotOf(kInA).Curve(slotB).response, Total(kInB));
  EXPECT_EQ(Drawn(kInA, slotB), Total(kInB));
  EXPECT_EQ(ControlOf(kInA)->PlotColour(slotB), colours[kInB]);

  // Away and back without edits: nothing is copied (a total changed behind
  // the marks' back stays out).
  w->ShowPage(kOut1);
  const curves::Response shown = Total(kInB);
  PlotOf(kInB).Curve(curves::Plot::kTotalSlot).response[100] += 5;
  w->ShowPage(kInA);
  EXPECT_EQ(PlotOf(kInA).Curve(slotB).response, shown);
  PlotOf(kInB).Curve(curves::Plot::kTotalSlot).response[100] -= 5;

  // InC is off: its changed total is copied all the same, and not drawn.
  EditBand(kInC, 0, -4.0);
  w->ShowPage(kInA);
  const int slotC = O().OverlaySlot(kInC);
  EXPECT_EQ(PlotOf(kInA).Curve(slotC).response, Total(kInC));
  EXPECT_FALSE(ControlOf(kInA)->PlotValues(slotC));
  // Turned on it shows the copy the page took; off, it goes at once.
  QTest::mouseClick(Toggle(kInA, kInC), Qt::LeftButton);
  EXPECT_EQ(Drawn(kInA, slotC), Total(kInC));
  EXPECT_EQ(ControlOf(kInA)->PlotColour(slotC), colours[kInC]);
  QTest::mouseClick(Toggle(kInA, kInC), Qt::LeftButton);
  EXPECT_FALSE(ControlOf(kInA)->PlotValues(slotC));
  // On again without a refresh: the copy taken at the last refresh.
  PlotOf(kInC).Curve(curves::Plot::kTotalSlot).response[7] += 3;
  QTest::mouseClick(Toggle(kInA, kInC), Qt::LeftButton);
  EXPECT_EQ(Drawn(kInA, slotC), PlotOf(kInA).Curve(slotC).response);
  EXPECT_NE(Drawn(kInA, slotC), Total(kInC));
}

TEST_F(Overlays, EveryToggleDrawsItsChannelInItsColour) {
  // Every channel page's every toggle, then every Gain-page toggle.
  for (int p = 0; p < 9; ++p) {
    w->ShowPage(p);
    for (int k = 0; k < 9; ++k) {
      LBmpButton* b = Toggle(p, k);
      const bool sameSide = (p < 3) == (k < 3);
      if (!sameSide || k == p) {
        if (sameSide) {
          EXPECT_EQ(b, nullptr) << "no toggle for the page's own channel";
        }
        continue;
      }
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_EQ(b->text(), QString::fromStdString(w.w->model().channelSuffix(k)));
      EXPECT_EQ(TagOf(b), k);
      QTest::mouseClick(b, Qt::LeftButton);
      const int slot = O().OverlaySlot(k);
      EXPECT_EQ(slot, 18 + (k < 3 ? k : k - 3));
      EXPECT_EQ(ControlOf(p)->PlotColour(slot), colours[static_cast<std::size_t>(k)]);
      EXPECT_EQ(Drawn(p, slot), Total(k));
    }
  }
  w->ShowPage(w->pages().Gain());
  for (int k = 0; k < 9; ++k) {
    LBmpButton* b = GainToggle(k);
    SCOPED_TRACE(b->objectName().toStdString());
    const int plot = k < 3 ? GainIn() : GainOut();
    if (!b->isDown()) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(ControlOf(plot)->PlotColour(k), colours[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Drawn(plot, k), Total(k));
    EXPECT_FALSE(ControlOf(k < 3 ? GainOut() : GainIn())->PlotValues(k)) << "on its side's plot only";
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(ControlOf(plot)->PlotValues(k));
  }
}

TEST_F(Overlays, TheGainPageRedrawsAChangedTotalThatIsOn) {
  w->ShowPage(w->pages().Gain());
  QTest::mouseClick(GainToggle(kOut2), Qt::LeftButton);
  EditBand(kOut2, 4, 9.0);  // leaves the Gain page
  EditBand(kOut1, 0, -3.0);
  EXPECT_NE(Drawn(GainOut(), kOut2), Total(kOut2));
  w->ShowPage(w->pages().Gain());
  EXPECT_EQ(Drawn(GainOut(), kOut2), Total(kOut2));
  EXPECT_EQ(Drawn(GainOut(), kOut1), Total(kOut1));
  // An output that is off is copied, not drawn; on, it shows the copy.
  EditBand(kOut1 + 2, 1, 5.0);
  w->ShowPage(w->pages().Gain());
  EXPECT_FALSE(ControlOf(GainOut())->PlotValues(kOut1 + 2));
  QTest::mouseClick(GainToggle(kOut1 + 2), Qt::LeftButton);
  EXPECT_EQ(Drawn(GainOut(), kOut1 + 2), Total(kOut1 + 2));
}

TEST_F(Overlays, AFollowersTogglesAreHiddenAndItsCurvesRemoved) {
  // InB's total shown everywhere, then InB follows InA.
  QTest::mouseClick(GainToggle(kInB), Qt::LeftButton);
  w->ShowPage(kInA);
  QTest::mouseClick(Toggle(kInA, kInB), Qt::LeftButton);
  w->ShowPage(kInC);
  QTest::mouseClick(Toggle(kInC, kInB), Qt::LeftButton);
  ASSERT_TRUE(ControlOf(kInC)->PlotValues(O().OverlaySlot(kInB)));
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetLink(kInA, 0b011);
    w->Unit().SetLink(kInB, 0);
  }
  w->LoadUnitToControls();  // an offline link change
  for (LBmpButton* b : {GainToggle(kInB), Toggle(kInA, kInB), Toggle(kInC, kInB)}) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(b->isDown());
  }
  EXPECT_FALSE(ControlOf(GainIn())->PlotValues(kInB));
  EXPECT_FALSE(ControlOf(kInA)->PlotValues(O().OverlaySlot(kInB)));
  EXPECT_FALSE(ControlOf(kInC)->PlotValues(O().OverlaySlot(kInB)));
  EXPECT_FALSE(O().Mask(kInA) & (1u << kInB));
  EXPECT_FALSE(O().Mask(kInC) & (1u << kInB));
  EXPECT_FALSE(O().Mask(GainIn()) & (1u << kInB));
  // The leader's and the others' toggles stay.
  EXPECT_FALSE(GainToggle(kInA)->isHidden());
  EXPECT_FALSE(Toggle(kInB, kInC)->isHidden());

  // Leading again, the toggles come back switched off.
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetLink(kInA, 0b001);
    w->Unit().SetLink(kInB, 0b010);
  }
  w->LoadUnitToControls();
  for (LBmpButton* b : {GainToggle(kInB), Toggle(kInA, kInB), Toggle(kInC, kInB)}) {
    EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isDown()) << b->objectName().toStdString();
  }
}

TEST_F(Overlays, AFollowersPageRefreshesTheLeadersPlot) {
  {
    const UpdatingGuard updating = w->RaiseUpdating();
    w->Unit().SetLink(kInA, 0b011);
    w->Unit().SetLink(kInB, 0);
  }
  w->LoadUnitToControls();
  w->ShowPage(kInA);
  QTest::mouseClick(Toggle(kInA, kInC), Qt::LeftButton);
  EditBand(kInC, 3, 7.0);
  w->ShowPage(kInB);  // InA's panels, titled InB
  EXPECT_EQ(Drawn(kInA, O().OverlaySlot(kInC)), Total(kInC));
}

}  // namespace
