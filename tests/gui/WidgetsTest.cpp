// The stand-ins for the platform controls: what the handlers rely on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QImage>
#include <QPalette>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <map>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/SharedPalette.h"

TEST(LBmpButton, SettingDownRaisesNoClick) {
  QWidget parent;
  LBmpButton toggle(&parent);
  toggle.setGroupIndex(2);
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
  QObject::connect(&toggle, &LBmpButton::clicked, [&] { seen.push_back(toggle.isDown()); });
  toggle.click();
  toggle.click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(LBmpButton, RadioGroupKeepsOneDownAmongSiblingsOnly) {
  QWidget parent, other;
  LBmpButton a(&parent), b(&parent), c(&parent), elsewhere(&other);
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
  EXPECT_EQ(aClicks.count(), 0);
}

TEST(LBmpButton, PushButtonNeverStaysDownAndMouseClicks) {
  LBmpButton push;
  push.resize(60, 24);
  QSignalSpy clicks(&push, &LBmpButton::clicked);
  QTest::mouseClick(&push, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(push.isDown());
  // A press that is released outside the button is no click.
  QTest::mousePress(&push, Qt::LeftButton, {}, QPoint(5, 5));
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
  b.click();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(b.isDown());
}

TEST(LTrackBar, ChangeOnlyWhenThePositionChanges) {
  LTrackBar bar(-280, 120, Qt::Vertical);
  QSignalSpy changes(&bar, &LTrackBar::changed);
  EXPECT_EQ(bar.position(), 0);
  bar.setPosition(0);  // already there
  EXPECT_EQ(changes.count(), 0);
  bar.setPosition(10);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 10);
  bar.setPosition(10);
  EXPECT_EQ(changes.count(), 1);
}

TEST(LTrackBar, KeepsItsPositionWithinTheRange) {
  struct Case {
    int set;
    int expected;
  };
  for (const Case& c : {Case{500, 120}, Case{-1000, -280}, Case{-281, -280}, Case{121, 120}, Case{0, 0}}) {
    LTrackBar bar(-280, 120, Qt::Horizontal);
    bar.setPosition(c.set);
    EXPECT_EQ(bar.position(), c.expected) << c.set;
  }
  // Narrowing the range moves the position and tells so.
  LTrackBar bar(0, 998, Qt::Horizontal);
  bar.setPosition(900);
  QSignalSpy changes(&bar, &LTrackBar::changed);
  bar.setMinMax(9, 500);
  EXPECT_EQ(bar.position(), 500);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(bar.min(), 9);
  EXPECT_EQ(bar.max(), 500);
}

// Bars that look alike hand the style one palette, so that the style paints
// their groove and handle once; each bar still shows exactly what the style
// paints for a plain slider in its place, in every state it can be in.
TEST(LTrackBar, LooksExactlyAsThePlainSliderInEveryState) {
  enum class State { Plain, Disabled, Focused, Hovered, Pressed };
  const auto panel = [](QWidget& window, int x) {
    // Each panel resolves its own palette: the same colours, another key.
    auto* p = new QWidget(&window);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(0x2a, 0x31, 0x3b));
    pal.setColor(QPalette::Button, QColor(0x3a, 0x45, 0x54));
    p->setPalette(pal);
    p->setAutoFillBackground(true);
    p->setGeometry(x, 0, 60, 200);
    return p;
  };
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    const QSize size = orientation == Qt::Vertical ? QSize(32, 132) : QSize(132, 22);
    std::map<int, QImage> plainPictures;  // by value
    for (State state : {State::Plain, State::Disabled, State::Focused, State::Hovered, State::Pressed}) {
      for (int value : {-280, -37, 0, 120}) {
        QWidget window;
        window.resize(260, 200);
        // The first bar has the style paint its pieces; the second is shown
        // with them, and the plain slider has them painted for itself.
        LTrackBar first(-280, 120, orientation, panel(window, 0));
        LTrackBar shared(-280, 120, orientation, panel(window, 70));
        QSlider plain(orientation, panel(window, 140));
        plain.setRange(-280, 120);
        plain.setFocusPolicy(Qt::StrongFocus);
        for (QSlider* s : {static_cast<QSlider*>(&first), static_cast<QSlider*>(&shared), &plain}) {
          s->setGeometry(QRect(QPoint(10, 10), size));
          s->setValue(value);
          if (state == State::Disabled) s->setEnabled(false);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto picture = [&](QSlider& s) {
          if (state == State::Focused) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            // As after a Tab: the style marks the focus then only.
            window.setAttribute(Qt::WA_KeyboardFocusChange);
            s.setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(QTest::qWaitFor([&] { return s.hasFocus(); }));
          }
          QStyleOptionSlider o;
          o.initFrom(&s);
          o.orientation = orientation;
          o.minimum = s.minimum();
          o.maximum = s.maximum();
          o.sliderPosition = o.sliderValue = s.value();
          o.upsideDown = orientation == Qt::Vertical;
          const QPoint handle =
              s.style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &s).center();
          if (state == State::Hovered) {
            s.setAttribute(Qt::WA_UnderMouse, true);
            QHoverEvent move(QEvent::HoverMove, handle, s.mapToGlobal(handle), QPointF(-1, -1));
            QApplication::sendEvent(&s, &move);
          }
          if (state == State::Pressed) {
            QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, handle);
            EXPECT_TRUE(s.isSliderDown());
          }
          const QImage image = s.grab().toImage();
          if (state == State::Pressed) QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, handle);
          if (state == State::Hovered) s.setAttribute(Qt::WA_UnderMouse, false);
          return image;
        };
        picture(first);
        const QImage expected = picture(plain);
        if (state == State::Plain) plainPictures[value] = expected;
        if (state == State::Focused) {
          EXPECT_NE(expected, plainPictures[value]) << "the focus shows";
        }
        EXPECT_EQ(picture(shared), expected)
            << "orientation " << orientation << ", state " << static_cast<int>(state) << ", value " << value;
      }
    }
  }
}

// One palette object for each set of colours, whatever group a widget paints
// with; other colours, another palette.
TEST(SharedPalette, OneForEachSetOfColours) {
  QPalette a;
  a.setColor(QPalette::Window, QColor(1, 2, 3));
  QPalette b;
  b.setColor(QPalette::Window, QColor(1, 2, 3));
  ASSERT_NE(a.cacheKey(), b.cacheKey());
  b.setCurrentColorGroup(QPalette::Disabled);
  const QPalette sharedA = SharedPalette(a);
  const QPalette sharedB = SharedPalette(b);
  EXPECT_EQ(sharedA.cacheKey(), sharedB.cacheKey());
  EXPECT_EQ(sharedA, a);
  EXPECT_EQ(sharedA.currentColorGroup(), QPalette::Active);
  EXPECT_EQ(sharedB.currentColorGroup(), QPalette::Disabled);
  QPalette other = a;
  other.setColor(QPalette::Button, QColor(4, 5, 6));
  EXPECT_NE(SharedPalette(other).cacheKey(), sharedA.cacheKey());
  EXPECT_EQ(SharedPalette(other), other);
}

TEST(LEditBox, EnterCommitsEvenWhenUnchanged) {
  LEditBox box(QStringLiteral("+0.0dB"));
  QSignalSpy commits(&box, &LEditBox::committed);
  QTest::keyClick(&box, Qt::Key_Return);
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
    QFocusEvent out(QEvent::FocusOut, c.reason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(commits.count(), c.commits) << c.reason;
  }
}

TEST(LEditBox, ShowTextPutsTheCaretAtTheEnd) {
  LEditBox box;
  box.showText(QStringLiteral("-20.5dB"));
  EXPECT_EQ(box.text(), QStringLiteral("-20.5dB"));
  EXPECT_EQ(box.cursorPosition(), 7);
}
