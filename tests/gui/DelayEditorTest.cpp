// The delay editor on the Delay page: slider, typed values in the unit shown,
// the unit buttons, the delay line with its marker drag, and linked channels.
// The real window with a recording link.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ChannelEditorSupport.h"
#include "WindowParts.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmInformation.h"
#include "mainwindow/editors/DelayEditor.h"

namespace {

BSTM DelayFrame(int c, unsigned samples) { return BuildFrame(CM_MCS_DELAY(1, static_cast<unsigned>(c), samples)); }
BSTM UnitFrame(unsigned unit) { return BuildFrame(CM_MCS_DELAYUNIT(1, unit)); }

LBmpButton* UnitButton(TfmMain& w, int u) {
  const form::DelayPageControls& p = w.Controls().delayPage;
  return u == 0 ? p.rzbUnit0 : u == 1 ? p.rzbUnit1 : p.rzbUnit2;
}

// The delay of a pointer at x on a line of that width, as the drag defines it.
int DraggedPosition(int x, int lineWidth) {
  const int dx = std::min(x, lineWidth - 75) - 15;
  const double p = std::trunc(static_cast<double>(dx) * 65280 / (lineWidth - 90));
  return static_cast<int>(std::clamp(p, 0.0, 65280.0));
}

int Dashes(const QLabel* line) { return static_cast<int>(line->text().count(QLatin1Char('-'))); }

class DelayPage : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Show();
    w.Open(w->pages().Delay());
  }
  const form::DelayControls& D(int c) const { return w->Channel(c).delay; }
  // Types into a channel's value box and presses Enter.
  void Type(int c, const QString& text) {
    LEditBox* box = D(c).cvdDelay;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  void SetUnit(int u) {
    UnitButton(*w, u)->click();
    w.Clear();
  }

  RecordedEditor w{models::Ht5522()};
};

}  // namespace

// A slider position to the box, the time label, the marker and the dashes,
// in each unit, on an input line (475 wide) and an output line (470 wide).
TEST_F(DelayPage, SliderPositionsToTextsMarkerAndFrame) {
  struct Case {
    int position;
    const char* ms;
    const char* m;
    const char* ft;
    int inputLeft, outputLeft;
  };
  const Case cases[] = {{0, "0.000 ms", "0.000 m", "0.000 ft", 40, 40},
                        {4800, "50.000 ms", "17.175 m", "56.348 ft", 68, 67},
                        {12345, "128.594 ms", "44.172 m", "144.919 ft", 112, 111},
                        {65280, "680.000 ms", "233.580 m", "766.329 ft", 425, 420}};
  for (int u = 0; u < 3; ++u) {
    SetUnit(u);
    for (const int c : {1, 5}) {  // InB, Out3
      for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << u << " channel " << c << " at " << k.position);
        D(c).isDelay->setPosition(k.position == 0 ? 1 : 0);
        w.Clear();
        D(c).isDelay->setPosition(k.position);
        const QString text = QString::fromLatin1(u == 0 ? k.ms : u == 1 ? k.m : k.ft);
        EXPECT_EQ(D(c).cvdDelay->text(), text);
        EXPECT_EQ(D(c).lbFftDelayTime->text(), text);
        const int left = c < 3 ? k.inputLeft : k.outputLeft;
        EXPECT_EQ(D(c).imDelay->x(), left);
        EXPECT_EQ(Dashes(D(c).lbDelayLine), (left - 40) / 6);
        EXPECT_EQ(D(c).lbFftDelayTime->x(), left + 30);
        EXPECT_EQ(D(c).lbFftDelayTime->y(), D(c).imDelay->y() + 30 / 4);
        ASSERT_EQ(w.Sent().size(), 1u);
        EXPECT_EQ(w.Sent()[0].frame, DelayFrame(c, static_cast<unsigned>(k.position)));
        EXPECT_EQ(w.Sent()[0].append, cmd::kReplaceable);
        EXPECT_EQ(w->Unit().GetDelay(c), k.position);
      }
    }
  }
  EXPECT_EQ(Dashes(D(0).lbDelayLine), 0);
}

// Typed texts in each unit: what the slider takes, what the box shows, what
// is sent. Every case starts from 5.000 ms (480 samples).
TEST_F(DelayPage, TypedTextsToPositionTextAndFrame) {
  struct Case {
    int unit;
    const char* typed;
    int position;  // -1: invalid, the slider keeps 480
    const char* shown;
  };
  const Case cases[] = {
      {0, "700", 65280, "680.000 ms"},
      {0, "5Ms", 480, "5.000 ms"},  // the value it already has: nothing sent
      {0, "12.5ms", 1200, "12.500 ms"},
      {0, "0.5", 48, "0.500 ms"},
      {0, "ms5", -1, "5.000 ms"},
      {0, "1.2.3", -1, "5.000 ms"},
      {0, ".", -1, "5.000 ms"},
      {0, "5-3", -1, "5.000 ms"},
      {0, "+5+", -1, "5.000 ms"},
      {0, "", -1, "5.000 ms"},
      {0, "abc", -1, "5.000 ms"},
      {0, "99999999999999", 65280, "680.000 ms"},
      {0, " 6.000 ms ", 576, "6.000 ms"},
      {0, "0", 0, "0.000 ms"},
      {1, "10", 2794, "9.997 m"},
      {1, "10M", 2794, "9.997 m"},
      {1, "1000", 65280, "233.580 m"},
      {1, "ms", -1, "1.717 m"},  // 1.71749... in extended precision
      {2, "10", 851, "9.990 ft"},
      {2, "10 FT", 851, "9.990 ft"},
      {2, "-1", -1, "5.635 ft"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << k.unit << " typed \"" << k.typed << "\"");
    SetUnit(k.unit);
    D(4).isDelay->setPosition(480);  // Out2
    w.Clear();
    Type(4, QString::fromLatin1(k.typed));
    LEditBox* box = D(4).cvdDelay;
    EXPECT_EQ(box->text(), QString::fromLatin1(k.shown));
    if (k.position < 0 || k.position == 480) {
      EXPECT_EQ(D(4).isDelay->position(), 480);
      EXPECT_TRUE(w.Sent().empty());
      EXPECT_EQ(box->cursorPosition(), box->text().size()) << "the caret stands at the end";
    } else {
      EXPECT_EQ(D(4).isDelay->position(), k.position);
      EXPECT_EQ(w.Last(cmd::CM_MCS_DELAY), DelayFrame(4, static_cast<unsigned>(k.position)));
      EXPECT_EQ(D(4).lbFftDelayTime->text(), QString::fromLatin1(k.shown));
    }
  }
}

// The box's own text entered again, or the box left after Enter, leaves the
// delay as it is: a text rounded to three decimals must not pull the delay
// down a sample each time.
TEST_F(DelayPage, TheShownTextEnteredAgainChangesNothing) {
  for (int u = 0; u < 3; ++u) {
    SetUnit(u);
    for (const int p : {1, 2794, 851, 12345}) {
      SCOPED_TRACE(testing::Message() << "unit " << u << " at " << p);
      D(0).isDelay->setPosition(p);
      w.Clear();
      const QString shown = D(0).cvdDelay->text();
      Type(0, shown);
      EXPECT_EQ(D(0).isDelay->position(), p);
      EXPECT_EQ(D(0).cvdDelay->text(), shown);
      // The number alone, as the user reads it off the box.
      Type(0, shown.section(QLatin1Char(' '), 0, 0));
      EXPECT_EQ(D(0).isDelay->position(), p);
      EXPECT_TRUE(w.Sent().empty());
    }
  }
}

TEST_F(DelayPage, LeavingTheBoxEntersItsText) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  LEditBox* box = D(3).cvdDelay;  // Out1
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("20"));
  D(4).cvdDelay->setFocus();  // the next box
  EXPECT_EQ(D(3).isDelay->position(), 1920);
  EXPECT_EQ(box->text(), QStringLiteral("20.000 ms"));
  EXPECT_EQ(w.Last(cmd::CM_MCS_DELAY), DelayFrame(3, 1920));
  // Leaving it again with the text untouched sends nothing more.
  w.Clear();
  box->setFocus();
  D(4).cvdDelay->setFocus();
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(DelayPage, UnitButtonsRewriteEveryTextAndLeaveTheMarkers) {
  std::vector<int> lefts;
  for (int c = 0; c < w.model().channels(); ++c) {
    D(c).isDelay->setPosition(1000 * (c + 1));
    lefts.push_back(D(c).imDelay->x());
  }
  w.Clear();
  QTest::mouseClick(UnitButton(*w, 2), Qt::LeftButton);
  for (int c = 0; c < w.model().channels(); ++c) {
    SCOPED_TRACE(c);
    const QString ft = QString::fromStdString(enc::DelayText(1000 * (c + 1), 2));
    EXPECT_TRUE(ft.endsWith(QLatin1String(" ft")));
    EXPECT_EQ(D(c).cvdDelay->text(), ft);
    EXPECT_EQ(D(c).lbFftDelayTime->text(), ft);
    EXPECT_EQ(D(c).imDelay->x(), lefts[static_cast<std::size_t>(c)]);
    EXPECT_EQ(D(c).isDelay->position(), 1000 * (c + 1));
  }
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(w.Sent()[0].frame, UnitFrame(2));
  EXPECT_EQ(w.Sent()[0].append, cmd::kReplaceable);
  EXPECT_EQ(w->Unit().GetDelayUnit(), 2);
  EXPECT_TRUE(UnitButton(*w, 2)->isDown());
  EXPECT_FALSE(UnitButton(*w, 0)->isDown());

  QTest::mouseClick(UnitButton(*w, 1), Qt::LeftButton);
  EXPECT_EQ(D(0).cvdDelay->text(), QStringLiteral("3.578 m"));
  EXPECT_EQ(w.Last(cmd::CM_MCS_DELAYUNIT), UnitFrame(1));
}

// A unit from the processor outside 0..2 reads as ms and is not written back
// until the user picks one.
TEST_F(DelayPage, AStoredUnitOutsideTheButtonsReadsAsMilliseconds) {
  w->Unit().SetDelayUnit(7);
  w->Unit().SetDelay(0, 4800);
  w.Clear();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(UnitButton(*w, 0)->isDown());
  EXPECT_FALSE(UnitButton(*w, 1)->isDown() || UnitButton(*w, 2)->isDown());
  EXPECT_EQ(D(0).cvdDelay->text(), QStringLiteral("50.000 ms"));
  Type(1, QStringLiteral("5"));
  EXPECT_EQ(D(1).isDelay->position(), 480);
  EXPECT_EQ(D(1).cvdDelay->text(), QStringLiteral("5.000 ms"));
  EXPECT_EQ(w->Unit().GetDelayUnit(), 7);
  EXPECT_TRUE(w.WithCode(cmd::CM_MCS_DELAYUNIT).empty());
  UnitButton(*w, 0)->click();
  EXPECT_EQ(w.Last(cmd::CM_MCS_DELAYUNIT), UnitFrame(0));
  EXPECT_EQ(w->Unit().GetDelayUnit(), 0);
}

TEST_F(DelayPage, ALinkGroupOfThreeMovesTogetherAndSendsOnce) {
  w.Link(0, {0, 1, 2});
  D(1).isDelay->setPosition(30000);
  for (int k : {0, 1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(D(k).isDelay->position(), 30000);
    EXPECT_EQ(D(k).imDelay->x(), D(1).imDelay->x());
    EXPECT_EQ(D(k).lbFftDelayTime->x(), D(1).imDelay->x() + 30);
    EXPECT_EQ(D(k).cvdDelay->text(), QStringLiteral("312.500 ms"));
    EXPECT_EQ(D(k).lbFftDelayTime->text(), QStringLiteral("312.500 ms"));
    EXPECT_EQ(Dashes(D(k).lbDelayLine), (D(1).imDelay->x() - 40) / 6);
    EXPECT_EQ(w->Unit().GetDelay(k), 30000);
  }
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(w.Sent()[0].frame, DelayFrame(1, 30000));
  EXPECT_EQ(D(3).isDelay->position(), 0) << "an output is never in an input's group";
}

// Dragging the marker with the left button held, through the window as the
// window system delivers the mouse.
TEST_F(DelayPage, TheMarkerFollowsALeftButtonDragUntilRelease) {
  LMouseLabel* line = D(0).lbDelayLine;
  const int width = line->width();
  ASSERT_EQ(width, 475);
  const QPoint marker(15, 15);  // the marker's centre at delay 0, in the line's pixels

  // The pointer over the marker shows the hand, elsewhere the arrow.
  mouse::Move(line, marker);
  EXPECT_EQ(line->cursor().shape(), Qt::PointingHandCursor);
  mouse::Move(line, QPoint(200, 15));
  EXPECT_EQ(line->cursor().shape(), Qt::ArrowCursor);

  mouse::Press(line, marker);
  for (const int x : {60, 200, 399, 400, 600, 30, 10, -40, 250}) {
    SCOPED_TRACE(x);
    // Also where the pointer leaves the line: the drag goes on.
    mouse::Move(line, QPoint(x, x == 600 ? 80 : 15));
    const int p = DraggedPosition(x, width);
    EXPECT_EQ(D(0).isDelay->position(), p);
    EXPECT_EQ(w.Last(cmd::CM_MCS_DELAY), DelayFrame(0, static_cast<unsigned>(p)));
    EXPECT_EQ(D(0).imDelay->x(), p * 385 / 65280 + 40);
    const int dx = std::min(x, width - 75) - 15;
    EXPECT_EQ(Dashes(line), dx < 6 ? 0 : dx / 6);
  }
  EXPECT_EQ(DraggedPosition(600, width), 65280);
  EXPECT_EQ(DraggedPosition(-40, width), 0);
  mouse::Release(line, QPoint(250, 15));
  const int atRelease = D(0).isDelay->position();
  w.Clear();
  mouse::Move(line, QPoint(100, 15));
  EXPECT_EQ(D(0).isDelay->position(), atRelease);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(DelayPage, NoDragFromAnotherButtonOrAwayFromTheMarker) {
  LMouseLabel* line = D(3).lbDelayLine;
  for (const auto& [button, at] : {std::pair{Qt::RightButton, QPoint(15, 15)}, std::pair{Qt::LeftButton, QPoint(60, 15)},
                                   std::pair{Qt::LeftButton, QPoint(15, 0)}}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    mouse::Press(line, at, button);
    mouse::Move(line, QPoint(300, 15));
    mouse::Release(line, QPoint(300, 15), button);
    EXPECT_EQ(D(3).isDelay->position(), 0);
  }
  EXPECT_TRUE(w.WithCode(cmd::CM_MCS_DELAY).empty());
}

// The marker's hit zone lies where the marker is drawn, at any delay.
TEST_F(DelayPage, TheHitZoneFollowsTheMarker) {
  LMouseLabel* line = D(2).lbDelayLine;
  D(2).isDelay->setPosition(40000);
  const int centre = D(2).imDelay->x() + 15 - line->x();
  mouse::Press(line, QPoint(centre + 14, 15));
  mouse::Move(line, QPoint(centre + 30, 15));
  mouse::Release(line, QPoint(centre + 30, 15));
  EXPECT_EQ(D(2).isDelay->position(), DraggedPosition(centre + 30, line->width()));
  const int moved = D(2).isDelay->position();
  const int outside = D(2).imDelay->x() + 15 - line->x() + 15;
  mouse::Press(line, QPoint(outside, 15));
  mouse::Move(line, QPoint(outside + 50, 15));
  mouse::Release(line, QPoint(outside + 50, 15));
  EXPECT_EQ(D(2).isDelay->position(), moved);
}

TEST_F(DelayPage, ADragEndsWithoutTheButtonOrWhenTheLineHides) {
  LMouseLabel* line = D(0).lbDelayLine;
  // A move that reports no button: the release happened where we never saw it.
  mouse::Press(line, QPoint(15, 15));
  mouse::Move(line, QPoint(100, 15));
  const int p = D(0).isDelay->position();
  ASSERT_GT(p, 0);
  mouse::MoveWithoutButton(line, QPoint(150, 15));
  mouse::Move(line, QPoint(200, 15));
  EXPECT_EQ(D(0).isDelay->position(), p);
  mouse::Release(line, QPoint(200, 15));

  // The page changes under a held drag.
  const int left = D(0).imDelay->x() + 15 - line->x();
  mouse::Press(line, QPoint(left, 15));
  mouse::Move(line, QPoint(left + 40, 15));
  const int q = D(0).isDelay->position();
  ASSERT_GT(q, p);
  w.Open(w->pages().Gain());
  w.Open(w->pages().Delay());
  mouse::Move(line, QPoint(left + 120, 15));
  EXPECT_EQ(D(0).isDelay->position(), q);
  mouse::Release(line, QPoint(left + 120, 15));

  // A modal window opens under a held drag.
  const int from = D(0).imDelay->x() + 15 - line->x();
  mouse::Press(line, QPoint(from, 15));
  mouse::Move(line, QPoint(from + 40, 15));
  const int r = D(0).isDelay->position();
  ASSERT_GT(r, q);
  ShowModal(Child<TfmInformation>(*w, "fmInformation"), w.get());
  Child<TfmInformation>(*w, "fmInformation")->hide();
  mouse::Move(line, QPoint(from + 120, 15));
  EXPECT_EQ(D(0).isDelay->position(), r);
  mouse::Release(line, QPoint(from + 120, 15));
}

TEST(DelayLine, ANarrowLineDividesByNothing) {
  EXPECT_EQ(DelayEditor::PositionAt(50, 90), 0);
  EXPECT_EQ(DelayEditor::PositionAt(50, 10), 0);
  EXPECT_EQ(DelayEditor::MarkerLeft(65280, 90), 40);
  EXPECT_EQ(DelayEditor::MarkerLeft(65280, 475), 425);
  EXPECT_EQ(DelayEditor::MarkerLeft(65280, 470), 420);
  EXPECT_EQ(DelayEditor::PositionAt(385, 475), 65280);
  EXPECT_EQ(DelayEditor::PositionAt(0, 475), 0);
}
