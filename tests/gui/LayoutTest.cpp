// Page switching with linked channels, and the window's layout for its size:
// the base size, smaller (scrolls), larger, and one direction at a time.

#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ChannelEditorSupport.h"
#include "WindowParts.h"
#include "controls/curves/Colours.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LPaintBox.h"
#include "controls/widgets/LPanel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/MainSkin.h"
#include "mainwindow/editors/MatrixEditor.h"

namespace {

QWidget* Named(TfmMain& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); }

// Whether the plot's 0 dB line (the total of a flat channel) is drawn in
// that colour.
bool TotalDrawnIn(LMyFFTDrawPhase* plot, TColor colour) {
  const QImage image = plot->grab().toImage();
  const QRect page = plot->PlotPageRect();
  const int y = page.top() + static_cast<int>(plot->ScreenY(0));
  const QColor want = QColorOf(colour);
  for (int dy = -1; dy <= 1; ++dy) {
    const QColor got = image.pixelColor(page.center().x(), y + dy);
    if (std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
        std::abs(got.blue() - want.blue()) < 24)
      return true;
  }
  return false;
}

void ResizeTo(TfmMain& w, int width, int height) {
  w.resize(width, height);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(width, height); }, 2000));
}

// Every control's place within its parent, by name.
QHash<QString, QRect> Places(TfmMain& w) {
  QHash<QString, QRect> out;
  for (QWidget* c : w.findChild<QWidget*>(QStringLiteral("fmMainContent"))->findChildren<QWidget*>())
    if (!c->objectName().isEmpty()) out.insert(c->objectName(), c->geometry());
  return out;
}

}  // namespace

// InB follows InA: its page shows InA's panels titled "InB" with the total in
// InB's colour; InA's own button titles them "InA" again in InA's colour; any
// other page hides the pair that was shown.
TEST(FollowerPages, AFollowerShowsItsLeadersPanelsTitledAndColouredForItself) {
  RecordedEditor w(models::Ht5522());
  w.Show();
  w.Link(0, {0, 1});
  const std::vector<TColor> colours = ChannelColours(3);
  LMyFFTDrawPhase* plotA = w->Channel(0).plot.fftDraw;

  QTest::mouseClick(w->Channel(1).rzbMenu, Qt::LeftButton);
  EXPECT_EQ(w->ShownPage(), 1);
  EXPECT_TRUE(w->Channel(0).rzgFft->isVisible());
  EXPECT_TRUE(w->Channel(0).rzgParam->isVisible());
  EXPECT_FALSE(w->Channel(1).rzgFft->isVisible());
  EXPECT_EQ(w->Channel(0).plot.lbFftChannel->text(), QStringLiteral("InB"));
  EXPECT_EQ(w->Channel(0).gain.lbGainName->text(), QStringLiteral("InB"));
  EXPECT_TRUE(TotalDrawnIn(plotA, colours[1]));
  EXPECT_FALSE(TotalDrawnIn(plotA, colours[0]));
  EXPECT_EQ(w->Channel(1).rzbMenu->captionColour(), skin::kCurrentPage);

  QTest::mouseClick(w->Channel(0).rzbMenu, Qt::LeftButton);
  EXPECT_TRUE(w->Channel(0).rzgFft->isVisible());
  EXPECT_EQ(w->Channel(0).plot.lbFftChannel->text(), QStringLiteral("InA"));
  EXPECT_EQ(w->Channel(0).gain.lbGainName->text(), QStringLiteral("InA"));
  EXPECT_TRUE(TotalDrawnIn(plotA, colours[0]));
  EXPECT_EQ(w->Channel(1).rzbMenu->captionColour(), skin::kOtherPage);

  // From the follower's page to another one: the leader's pair goes away too.
  QTest::mouseClick(w->Channel(1).rzbMenu, Qt::LeftButton);
  for (const int page : {4, w->pages().Delay()}) {
    SCOPED_TRACE(page);
    QTest::mouseClick(w->Channel(1).rzbMenu, Qt::LeftButton);
    QTest::mouseClick(w->findChild<LBmpButton*>(QStringLiteral("rzbMenu") +
                                                QString::fromStdString(PageName(w.model(), page))),
                      Qt::LeftButton);
    int shown = 0;
    for (LGroupBox* g : Child<LPanel>(*w, "rzgMain")->findChildren<LGroupBox*>(Qt::FindDirectChildrenOnly)) shown += g->isVisible();
    EXPECT_EQ(shown, 2) << "one pair of panels shows";
    EXPECT_FALSE(w->Channel(0).rzgFft->isVisible());
    EXPECT_FALSE(w->Channel(0).rzgParam->isVisible());
  }
  EXPECT_TRUE(w.Sent().empty()) << "switching pages sends nothing";
}

// A load that changes the links (a recall, a read, a file) while a channel
// page shows: the page shows the panels its channel has now, and its controls
// edit the channel it is named for.
TEST(FollowerPages, ALoadThatChangesTheLinksShowsThePanelsTheChannelNowHas) {
  struct Case {
    const char* name;
    int page;                            // the page on show, InB or Out2
    std::initializer_list<int> before;   // the group linked when it was shown (leader first)
    std::initializer_list<int> after;    // the group the load brings
    int shows;                           // whose panels show after the load
  };
  const models::ModelParams& m = models::Ht5533();
  const int out1 = m.nIn, out2 = m.nIn + 1;
  for (const Case& c : {Case{"unlinked from its leader", out2, {out1, out2}, {out2}, out2},
                        Case{"linked to a leader", 1, {1}, {0, 1}, 0}}) {
    SCOPED_TRACE(c.name);
    RecordedEditor w(m);
    w.Show();
    if (c.before.size() > 1) w.Link(*c.before.begin(), c.before);
    w->LoadUnitToControls();
    QTest::mouseClick(w->Channel(c.page).rzbMenu, Qt::LeftButton);
    ASSERT_EQ(w->ShownPage(), c.page);
    // The load: the links of the group as the processor now has them.
    for (int k : c.before) w->Unit().SetLink(k, 0);
    if (c.after.size() > 1) w.Link(*c.after.begin(), c.after);
    else w.Link(c.page, {c.page});
    w->LoadUnitToControls();
    EXPECT_EQ(w->ShownPage(), c.page);
    for (int k : {0, 1, out1, out2}) {
      EXPECT_EQ(w->Channel(k).rzgParam->isVisible(), k == c.shows) << k;
      EXPECT_EQ(w->Channel(k).rzgFft->isVisible(), k == c.shows) << k;
    }
    const QString title = QString::fromStdString(m.channelSuffix(c.page));
    EXPECT_EQ(w->Channel(c.shows).gain.lbGainName->text(), title);
    EXPECT_EQ(w->Channel(c.shows).plot.lbFftChannel->text(), title);
    // The mute on show mutes the channel the page is named for (and its group).
    w.Clear();
    QTest::mouseClick(w->Channel(c.shows).gain.rzbMute, Qt::LeftButton);
    EXPECT_TRUE(w->Unit().IsMuted(c.page));
    if (c.shows == c.page) {
      EXPECT_FALSE(w->Unit().IsMuted(out1)) << "no other channel muted";
    }
  }
}

TEST(FollowerPages, OverviewPagesHaveNoOverlayToRefresh) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    w.Show();
    const PageIndex& p = w->pages();
    for (const int page : {p.Comp(), p.Delay(), p.Matrix(), p.Gate(), p.Count(), -1}) {
      w->RefreshChannelOverlay(page);  // an index check, no plot of another page touched
      w.Open(page);
    }
    EXPECT_EQ(w->ShownPage(), p.Gate());
  }
}

// The layout for the window's size: at and above the base size the rules of
// each control, below it the base layout with scroll bars.
TEST(Layout, BaseSizeLargerAndSmaller) {
  RecordedEditor w(models::Ht5533());
  w.Show();
  struct Place {
    const char* name;
    QRect at1118x720;
    QRect at1300x900;
  };
  // x, y, width, height, from the table of rules (v = 182, h = 91, t = 180).
  const Place places[] = {
      {"rzgParamInA", {20, 292, 1078, 300}, {111, 472, 1078, 300}},
      {"rzgParamGain", {20, 292, 1078, 300}, {111, 472, 1078, 300}},
      {"rzgFftOut8", {3, 3, 1112, 284}, {3, 3, 1294, 464}},
      {"fftDrawInA", {21, 26, 1070, 255}, {21, 26, 1252, 435}},
      {"fftDrawOut3", {21, 26, 1070, 255}, {21, 26, 1252, 435}},
      {"fftDrawGainIn", {12, 26, 530, 255}, {12, 26, 621, 435}},
      {"fftDrawGainOut", {550, 26, 530, 255}, {641, 26, 621, 435}},
      {"vrbEqBypassInB", {776, 2, 76, 22}, {958, 2, 76, 22}},
      {"vrbEqResetInB", {857, 2, 72, 22}, {1039, 2, 72, 22}},
      {"vrbEqShowAllOut1", {934, 2, 96, 22}, {1116, 2, 96, 22}},
      {"plFftDelayIn", {20, 26, 520, 234}, {20, 26, 611, 414}},
      {"plFftDelayOut", {560, 26, 520, 234}, {651, 26, 611, 414}},
      {"pbMatrix", {465, 42, 97, 212}, {525, 62, 157, 392}},
      {"rzbMenuLink", {1040, 7, 72, 30}, {1222, 7, 72, 30}},
      {"rzgFftShowChInA", {390, 2, 110, 22}, {481, 2, 110, 22}},
      {"rzgFftShowChOut1", {390, 2, 254, 22}, {481, 2, 254, 22}},
      {"rzgFftShowChIn", {394, 2, 146, 22}, {485, 2, 146, 22}},
      {"rzgFftShowChOut", {788, 2, 290, 22}, {970, 2, 290, 22}},
  };
  auto check = [&](bool big) {
    for (const Place& p : places) {
      QWidget* c = Named(*w, p.name);
      ASSERT_NE(c, nullptr) << p.name;
      EXPECT_EQ(c->geometry(), big ? p.at1300x900 : p.at1118x720) << p.name;
    }
  };
  // The scroll area sets its bars once the event loop has passed the resize.
  auto scrollsAfterwards = [&](bool expected) {
    return QTest::qWaitFor(
        [&] {
          const bool bars =
              Child<QScrollArea>(*w, "scroller")->horizontalScrollBar()->isVisible() || Child<QScrollArea>(*w, "scroller")->verticalScrollBar()->isVisible();
          return bars == expected;
        },
        1000);
  };
  {
    SCOPED_TRACE("1118 x 720");
    check(false);
    EXPECT_EQ(w->LaidOutExtraHeight(), 0);
    EXPECT_TRUE(scrollsAfterwards(false));
  }
  const QHash<QString, QRect> base = Places(*w);
  {
    SCOPED_TRACE("1000 x 700");
    ResizeTo(*w, 1000, 700);
    EXPECT_TRUE(scrollsAfterwards(true));
    EXPECT_TRUE(Child<QScrollArea>(*w, "scroller")->horizontalScrollBar()->isVisible());
    EXPECT_EQ(Places(*w), base) << "below the base size the base layout stays";
    EXPECT_EQ(w->LaidOutExtraHeight(), 0);
  }
  {
    SCOPED_TRACE("1300 x 900");
    ResizeTo(*w, 1300, 900);
    check(true);
    EXPECT_EQ(w->LaidOutExtraHeight(), 180);
    EXPECT_TRUE(scrollsAfterwards(false));
  }
  {
    SCOPED_TRACE("1000 x 700 after 1300 x 900");
    ResizeTo(*w, 1000, 700);
    EXPECT_TRUE(scrollsAfterwards(true));
    EXPECT_EQ(Places(*w), base) << "a shrink after a maximise gives the base layout, not a stale big one";
    EXPECT_EQ(w->LaidOutExtraHeight(), 0);
  }
}

// Resizing one direction moves nothing in the other.
TEST(Layout, WidthOnlyAndHeightOnlyResizes) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    w.Show();
    for (int c = 0; c < m->channels(); ++c) w->Channel(c).delay.isDelay->setPosition(5000 * (c + 1));
    const QHash<QString, QRect> base = Places(*w);
    ResizeTo(*w, 1400, 720);
    QHash<QString, QRect> wide = Places(*w);
    int moved = 0;
    for (auto it = base.begin(); it != base.end(); ++it) {
      const QRect now = wide.value(it.key());
      EXPECT_EQ(now.y(), it->y()) << it.key().toStdString();
      EXPECT_EQ(now.height(), it->height()) << it.key().toStdString();
      moved += now.x() != it->x() || now.width() != it->width();
    }
    EXPECT_GT(moved, 50);
    ResizeTo(*w, 1118, 720);
    EXPECT_EQ(Places(*w), base);
    ResizeTo(*w, 1118, 1000);
    const QHash<QString, QRect> tall = Places(*w);
    moved = 0;
    for (auto it = base.begin(); it != base.end(); ++it) {
      const QRect now = tall.value(it.key());
      EXPECT_EQ(now.x(), it->x()) << it.key().toStdString();
      EXPECT_EQ(now.width(), it->width()) << it.key().toStdString();
      moved += now.y() != it->y() || now.height() != it->height();
    }
    EXPECT_GT(moved, 50);
  }
}

// Rows of the Delay page move down by (row + 1) times a share of the extra
// height; the lines widen by half the extra width and the markers keep their
// delay.
TEST(Layout, DelayRowsSpreadAndLinesWiden) {
  struct Case {
    const models::ModelParams* model;
    int inputDivisor, outputDivisor;
  };
  for (const Case& k : {Case{&models::Ht5511(), 4, 5}, Case{&models::Ht5522(), 4, 7}, Case{&models::Ht5533(), 5, 8}}) {
    const models::ModelParams& m = *k.model;
    SCOPED_TRACE(std::string(m.code));
    RecordedEditor w(m);
    w.Show();
    for (int c = 0; c < m.channels(); ++c) w->Channel(c).delay.isDelay->setPosition(60000 - 4000 * c);
    std::vector<QRect> before;
    for (int c = 0; c < m.channels(); ++c) before.push_back(w->Channel(c).delay.lbDelayLine->geometry());
    ResizeTo(*w, 1318, 900);  // v = 200, h = 100, t = 180
    for (int c = 0; c < m.channels(); ++c) {
      SCOPED_TRACE(c);
      const form::DelayControls& d = w->Channel(c).delay;
      const bool input = m.isInput(c);
      const int row = input ? c : c - m.nIn;
      const int down = (row + 1) * (180 / (input ? k.inputDivisor : k.outputDivisor));
      const QRect was = before[static_cast<std::size_t>(c)];
      EXPECT_EQ(d.lbDelayLine->geometry(), QRect(was.x(), was.y() + down, was.width() + 100, was.height()));
      EXPECT_EQ(d.imDelay->y(), d.lbDelayLine->y());
      const int p = 60000 - 4000 * c;
      EXPECT_EQ(d.imDelay->x(), p * (d.lbDelayLine->width() - 90) / 65280 + 40);
      EXPECT_EQ(d.lbFftDelayTime->x(), d.imDelay->x() + 30);
      EXPECT_EQ(d.lbFftDelayTime->y(), d.imDelay->y() + 7);
      EXPECT_EQ(d.lbDelayLine->text().size(), (d.imDelay->x() - 40) / 6);
      EXPECT_EQ(d.isDelay->position(), p);
    }
  }
}

// Every routing line meets its rows at any height: a line's start is the
// middle of its input's row, its end the middle of its output's row, and the
// rows keep to their side of the line box.
TEST(Layout, MatrixRowsMeetTheirLines) {
  for (const models::ModelParams* m : kAllModels) {
    for (const int height : {720, 790, 900, 1080}) {
      SCOPED_TRACE(testing::Message() << m->code << " at height " << height);
      RecordedEditor w(*m);
      w.Show();
      ResizeTo(*w, 1600, height);
      const QWidget* box = w->Controls().matrixPage.pbMatrix;
      for (int i = 0; i < m->nIn; ++i) {
        const QWidget* row = Named(*w, ("plMatrixRow" + m->channelSuffix(i)).c_str());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->y() + row->height() / 2, box->y() + w->editors.matrix->LineStart(i).y()) << i;
        EXPECT_LE(row->geometry().right(), box->x());
      }
      for (int j = 0; j < m->nOut; ++j) {
        const QWidget* row = w->Channel(m->nIn + j).matrix.rzgMatrix;
        EXPECT_EQ(row->y() + row->height() / 2, box->y() + w->editors.matrix->LineEnd(j).y()) << j;
        EXPECT_GE(row->x(), box->geometry().right());
        EXPECT_LE(row->geometry().bottom(), row->parentWidget()->height()) << "the last row stays on its panel";
      }
    }
  }
}

// The longest delay texts fit their boxes, and the time label beside a
// marker at the line's end stays on its panel, in every unit and model.
TEST(Layout, DelayTextsAreNotClipped) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    w.Show();
    for (int c = 0; c < m->channels(); ++c) w->Channel(c).delay.isDelay->setPosition(65280);
    for (const QSize size : {QSize(1118, 720), QSize(1500, 900)}) {
      ResizeTo(*w, size.width(), size.height());
      for (int u = 0; u < 3; ++u) {
        LBmpButton* unit[] = {w->Controls().delayPage.rzbUnit0, w->Controls().delayPage.rzbUnit1, w->Controls().delayPage.rzbUnit2};
        unit[u]->click();
        for (int c = 0; c < m->channels(); ++c) {
          SCOPED_TRACE(testing::Message() << "unit " << u << " channel " << c << " width " << size.width());
          const form::DelayControls& d = w->Channel(c).delay;
          const QString text = d.cvdDelay->text();
          EXPECT_LE(d.cvdDelay->fontMetrics().horizontalAdvance(text) + 10, d.cvdDelay->width()) << text.toStdString();
          const int right = d.lbFftDelayTime->x() + d.lbFftDelayTime->fontMetrics().horizontalAdvance(text);
          EXPECT_LE(right, d.lbFftDelayTime->parentWidget()->width()) << text.toStdString();
          // Value boxes do not overlap their neighbours.
          if (c + 1 < m->channels()) {
            EXPECT_LT(d.cvdDelay->geometry().right(), w->Channel(c + 1).delay.cvdDelay->x());
          }
        }
      }
      const QWidget* units = Named(*w, "plDelayUnit");
      EXPECT_GT(units->x(), w->Channel(m->channels() - 1).delay.cvdDelay->geometry().right());
      EXPECT_LE(units->geometry().right(), units->parentWidget()->width());
    }
  }
}

// Captions of the Matrix rows are written bright on the dark rows.
TEST(Layout, MatrixRowCaptionsAreReadable) {
  RecordedEditor w(models::Ht5522());
  w.Show();
  w.Open(w->pages().Matrix());
  for (const int c : {0, 3, 8}) {
    SCOPED_TRACE(c);
    const QImage image = w->Channel(c).matrix.lbMatrixName->grab().toImage();
    int bright = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) bright += image.pixelColor(x, y).lightness() > 150;
    EXPECT_GT(bright, 10);
  }
}

// The rows of overlay toggles sit between what lies left and right of them,
// in every model, at the base size and wider: on a channel page after the key
// hint's text and before the view switch; on the Gain page after each plot's
// title and within its plot's width.
TEST(Layout, OverlayRowsFitBetweenTheirNeighbours) {
  const auto textEnd = [](QLabel* l) { return l->x() + l->fontMetrics().horizontalAdvance(l->text()); };
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    w.Show();
    for (QSize size : {QSize(1118, 720), QSize(1600, 900)}) {
      SCOPED_TRACE(size.width());
      ResizeTo(*w, size.width(), size.height());
      for (int c = 0; c < m->channels(); ++c) {
        const ChannelControls& cc = w->Channel(c);
        const QRect row = cc.overlay.rzgFftShowCh->geometry();
        EXPECT_EQ(row.left(), (size.width() - 1118) / 2 + m->window.overlayChannelLeft);
        EXPECT_GT(row.left(), textEnd(cc.plot.lbFftParam)) << cc.suffix.toStdString();
        EXPECT_LT(row.right(), cc.plot.rbShowGain->x()) << cc.suffix.toStdString();
        for (LBmpButton* b : cc.overlay.vrbShow)
          if (b) {
            EXPECT_TRUE(row.contains(b->geometry().translated(row.topLeft()))) << b->objectName().toStdString();
          }
      }
      const form::GainOverlayControls& g = w->Controls().gainOverlay;
      const QRect in = g.rzgFftShowChIn->geometry(), out = g.rzgFftShowChOut->geometry();
      EXPECT_GT(in.left(), textEnd(Child<QLabel>(*w, "lbFftGainIn")));
      EXPECT_LE(in.right(), Child<LMyFFTDrawPhase>(*w, "fftDrawGainIn")->geometry().right());
      EXPECT_GT(out.left(), textEnd(Child<QLabel>(*w, "lbFftGainOut")));
      EXPECT_LE(out.right(), Child<LMyFFTDrawPhase>(*w, "fftDrawGainOut")->geometry().right());
      EXPECT_GE(out.left(), Child<LMyFFTDrawPhase>(*w, "fftDrawGainOut")->x());
    }
    // The key hint in Chinese ends before the row too.
    ResizeTo(*w, 1118, 720);
    Child<QAction>(*w, "ChineseSimplified")->trigger();
    for (const ChannelControls& cc : w->Controls().channels)
      EXPECT_GT(cc.overlay.rzgFftShowCh->x(), textEnd(cc.plot.lbFftParam)) << cc.suffix.toStdString();
  }
}
