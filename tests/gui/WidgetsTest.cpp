// The stand-ins for the platform controls: what the handlers rely on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"

// Pins how three widgets report to their handlers, counting signals with QSignalSpy. A button
// clicks for the user or for click(), but not when a program sets it down; a track bar reports a
// new position whoever set it; an edit box commits on Enter and when the focus leaves it for good.
// The widgets are never shown: events go to them directly, so no window has to become active.
TEST(LBmpButton, SettingDownRaisesNoClick) {
  QWidget parent;
  LBmpButton toggle(&parent);
  toggle.setGroupIndex(2);
  // A single button in a group toggles only because all may be up; otherwise the second click
  // would leave it down.
  toggle.setAllowAllUp(true);
  QSignalSpy clicks(&toggle, &LBmpButton::clicked);
  toggle.setDown(true);
  EXPECT_TRUE(toggle.isDown());
  toggle.setDown(false);
  EXPECT_FALSE(toggle.isDown());
  EXPECT_EQ(clicks.count(), 0);
}

TEST(LBmpButton, ToggleFlipsBeforeItsClickIsSeen) {
  QWidget parent;
  LBmpButton toggle(&parent);
  toggle.setGroupIndex(2);
  toggle.setAllowAllUp(true);
  std::vector<bool> seen;
  // Reads the state from inside the handler, as real handlers do: they must find the new state, so
  // true after the first click and false after the second.
  QObject::connect(&toggle, &LBmpButton::clicked, [&] { seen.push_back(toggle.isDown()); });
  toggle.click();
  toggle.click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(LBmpButton, RadioGroupKeepsOneDownAmongSiblingsOnly) {
  QWidget parent, other;
  LBmpButton a(&parent), b(&parent), c(&parent), elsewhere(&other);
  // All four share index 1, so only the parent can keep elsewhere apart from the other three.
  for (LBmpButton* x : {&a, &b, &c, &elsewhere}) x->setGroupIndex(1);
  LBmpButton push(&parent);  // group 0 takes no part
  a.setDown(true);
  elsewhere.setDown(true);
  push.setDown(true);

  QSignalSpy clicks(&b, &LBmpButton::clicked);
  b.click();
  EXPECT_TRUE(b.isDown());
  EXPECT_FALSE(a.isDown());
  EXPECT_FALSE(c.isDown());
  EXPECT_TRUE(elsewhere.isDown()) << "another parent is another group";
  EXPECT_TRUE(push.isDown());
  // A down radio button stays down when clicked again, and still clicks.
  b.click();
  EXPECT_TRUE(b.isDown());
  EXPECT_EQ(clicks.count(), 2);
  // Setting a member down by program releases the others silently.
  QSignalSpy aClicks(&a, &LBmpButton::clicked);
  c.setDown(true);
  EXPECT_FALSE(b.isDown());
  EXPECT_EQ(clicks.count(), 2);
  // Neither the button that went up nor the one that was released earlier may click, or handlers
  // would run for a choice that the user never made.
  EXPECT_EQ(aClicks.count(), 0);
}

TEST(LBmpButton, PushButtonNeverStaysDownAndMouseClicks) {
  // Keeps its default group, so it acts as a plain push button.
  LBmpButton push;
  push.resize(60, 24);
  QSignalSpy clicks(&push, &LBmpButton::clicked);
  QTest::mouseClick(&push, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(push.isDown());
  // A press that is released outside the button is no click.
  QTest::mousePress(&push, Qt::LeftButton, {}, QPoint(5, 5));
  // The point lies beyond the 60 by 24 face, so the count stays at 1.
  QTest::mouseRelease(&push, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(clicks.count(), 1);
  QTest::keyClick(&push, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 2);
}

TEST(LBmpButton, DisabledButtonDoesNotClick) {
  LBmpButton b;
  b.setGroupIndex(3);
  b.setAllowAllUp(true);
  b.setEnabled(false);
  QSignalSpy clicks(&b, &LBmpButton::clicked);
  // The programmed click is refused as well, and the toggle does not move.
  b.click();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(b.isDown());
}

TEST(LTrackBar, ChangeOnlyWhenThePositionChanges) {
  LTrackBar bar(-280, 120, Qt::Vertical);
  QSignalSpy changes(&bar, &LTrackBar::changed);
  // A new bar stands at 0, which lies within -280 to 120.
  EXPECT_EQ(bar.position(), 0);
  bar.setPosition(0);  // already there
  EXPECT_EQ(changes.count(), 0);
  bar.setPosition(10);
  ASSERT_EQ(changes.count(), 1);
  // The signal carries the new position as its first argument.
  EXPECT_EQ(changes.at(0).at(0).toInt(), 10);
  bar.setPosition(10);
  EXPECT_EQ(changes.count(), 1);
}

TEST(LTrackBar, KeepsItsPositionWithinTheRange) {
  struct Case {
    int set;
    int expected;
  };
  // Both far values and those just one step outside, -281 and 121, land on the nearest end.
  for (const Case& c : {Case{500, 120}, Case{-1000, -280}, Case{-281, -280}, Case{121, 120}, Case{0, 0}}) {
    // A new bar for each case, so no result depends on the position before it.
    LTrackBar bar(-280, 120, Qt::Horizontal);
    bar.setPosition(c.set);
    EXPECT_EQ(bar.position(), c.expected) << c.set;
  }
  // Narrowing the range moves the position and tells so.
  LTrackBar bar(0, 998, Qt::Horizontal);
  bar.setPosition(900);
  // Attached after setPosition(900), so the one change counted is the move from 900 to the new
  // maximum of 500.
  QSignalSpy changes(&bar, &LTrackBar::changed);
  bar.setMinMax(9, 500);
  EXPECT_EQ(bar.position(), 500);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(bar.min(), 9);
  EXPECT_EQ(bar.max(), 500);
}

TEST(LEditBox, EnterCommitsEvenWhenUnchanged) {
  LEditBox box(QStringLiteral("+0.0dB"));
  QSignalSpy commits(&box, &LEditBox::committed);
  QTest::keyClick(&box, Qt::Key_Return);
  // Qt tells the Enter key of the number pad from the main Return key, so both need a check.
  QTest::keyClick(&box, Qt::Key_Enter);
  EXPECT_EQ(commits.count(), 2);
  EXPECT_EQ(box.text(), QStringLiteral("+0.0dB"));
  QTest::keyClick(&box, Qt::Key_A);
  EXPECT_EQ(commits.count(), 2) << "other keys do not commit";
}

TEST(LEditBox, LeavingCommitsUnlessAMenuOrAnotherWindowTookTheFocus) {
  struct Case {
    Qt::FocusReason reason;
    int commits;
  };
  for (const Case& c : {Case{Qt::TabFocusReason, 1}, Case{Qt::MouseFocusReason, 1}, Case{Qt::OtherFocusReason, 1},
                        Case{Qt::PopupFocusReason, 0}, Case{Qt::ActiveWindowFocusReason, 0}}) {
    LEditBox box(QStringLiteral("100ms"));
    QSignalSpy commits(&box, &LEditBox::committed);
    // The event is built by hand, as the reason is what decides. A menu or another window takes
    // the focus only for a while, and the user may come back to finish typing.
    QFocusEvent out(QEvent::FocusOut, c.reason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(commits.count(), c.commits) << c.reason;
  }
}

TEST(LEditBox, ShowTextPutsTheCaretAtTheEnd) {
  LEditBox box;
  box.showText(QStringLiteral("-20.5dB"));
  EXPECT_EQ(box.text(), QStringLiteral("-20.5dB"));
  // The text has seven characters, so 7 is the place behind the last one.
  EXPECT_EQ(box.cursorPosition(), 7);
}
