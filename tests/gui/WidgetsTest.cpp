// The stand-ins for the platform controls: what the handlers rely on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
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
#include <string>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/GroupBoxFrame.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/SharedPalette.h"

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
  struct Shape {
    Qt::Orientation orientation;
    QSize size;
    QSlider::TickPosition ticks;
  };
  // Bars taller than a slab of rows are painted a slab at a time.
  for (const Shape& shape : {Shape{Qt::Vertical, QSize(32, 132), QSlider::NoTicks},
                             Shape{Qt::Horizontal, QSize(132, 22), QSlider::NoTicks},
                             Shape{Qt::Vertical, QSize(40, 190), QSlider::NoTicks}}) {
    const Qt::Orientation orientation = shape.orientation;
    const QSize size = shape.size;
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
          s->setTickPosition(shape.ticks);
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
        EXPECT_EQ(picture(shared), expected) << "orientation " << orientation << ", height " << size.height()
                                             << ", ticks " << shape.ticks
                                             << ", state " << static_cast<int>(state) << ", value " << value;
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

// A ground every pixel of which differs from its neighbours, so that a frame
// blended differently anywhere shows.
class PatternedGround : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 29) & 255, (x * y + 64) & 255));
    QPainter(this).drawImage(0, 0, image);
  }
};

// The window as the screen shows it, cut to what each of two grounds covers.
static std::pair<QImage, QImage> ShownHalves(QWidget& window, const QWidget& plainSide, const QWidget& side) {
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  return {shown.copy(plainSide.geometry()), shown.copy(side.geometry())};
}

// A tall bar painted a slab at a time sets the plain slider's pixels: on the
// screen, painted again in part across slabs, rendered in two pieces, at
// twice the scale, and through a turned or a clipping painter, where it is
// left whole; and so does a bar with tick marks, which is left whole too.
TEST(LTrackBar, TallBarsPaintAsThePlainSliderInPartAndAtAnyScale) {
  QWidget window;
  window.resize(140, 300);
  PatternedGround plainGround(&window), ground(&window);
  plainGround.setGeometry(0, 0, 70, 300);
  ground.setGeometry(70, 0, 70, 300);
  QSlider plain(Qt::Vertical, &plainGround);
  LTrackBar bar(-280, 120, Qt::Vertical, &ground);
  plain.setRange(-280, 120);
  for (QSlider* s : {&plain, static_cast<QSlider*>(&bar)}) {
    s->setGeometry(13, 9, 44, 264);
    s->setValue(-37);
  }
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto halves = [&] { return ShownHalves(window, plainGround, ground); };
  const auto [plainShown, shown] = halves();
  EXPECT_EQ(shown, plainShown) << "on the screen";
  for (QSlider* s : {&plain, static_cast<QSlider*>(&bar)}) s->update(QRect(0, 60, 30, 150));
  QApplication::processEvents();
  const auto [plainAgain, again] = halves();
  EXPECT_EQ(again, plainAgain) << "painted again in part";
  EXPECT_EQ(again, shown);

  enum class Painter { Plain, Turned, Clipping };
  const auto picture = [](QSlider& s, double scale, const QRegion& part, Painter kind) {
    const QSize size = s.size() + QSize(kind == Painter::Turned ? 140 : 0, 0);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(0x20, 0x80, 0x40, 0xc0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == Painter::Turned) {
      p.translate(120, 0);
      p.rotate(30);
    }
    if (kind == Painter::Clipping) {
      QPainterPath round;
      round.addEllipse(QRectF(2.5, 20.5, 39, 200));
      p.setClipPath(round);
    }
    s.render(&p, QPoint(), part, QWidget::DrawChildren);
    return image;
  };
  const QRegion whole(0, 0, 44, 264);
  const QRegion twoPieces = QRegion(0, 10, 44, 120) + QRegion(0, 150, 44, 100);
  for (double scale : {1.0, 2.0}) {
    for (const QRegion& part : {whole, QRegion(0, 80, 44, 130), twoPieces}) {
      EXPECT_EQ(picture(bar, scale, part, Painter::Plain), picture(plain, scale, part, Painter::Plain))
          << "scale " << scale << ", paint " << part.boundingRect().y() << "+" << part.boundingRect().height();
    }
  }
  EXPECT_EQ(picture(bar, 1.0, whole, Painter::Turned), picture(plain, 1.0, whole, Painter::Turned)) << "turned";
  EXPECT_EQ(picture(bar, 1.0, whole, Painter::Clipping), picture(plain, 1.0, whole, Painter::Clipping))
      << "through a clipping painter";
  for (QSlider* s : {&plain, static_cast<QSlider*>(&bar)}) s->setTickPosition(QSlider::TicksBothSides);
  EXPECT_EQ(picture(bar, 1.0, whole, Painter::Plain), picture(plain, 1.0, whole, Painter::Plain)) << "tick marks";
}

// The frame is put together from pieces; on the screen, in a grab, painted
// whole or in part, over a child that covers part of it, it is the plain
// group box's pixel for pixel. Small frames, and those whose parts meet,
// are the style's own.
TEST(LGroupBox, LooksExactlyAsThePlainGroupBox) {
  struct Case {
    QSize size;
    const char* caption;
    bool flat;
    bool coveringChild;
    int pointSize;  // 0: the application's font
  };
  // Boxes of one size follow each other with and without a caption and in
  // another font: each is drawn as its own.
  for (const Case& c : {Case{{1078, 300}, "", false, false, 0}, Case{{1078, 300}, "", false, true, 0},
                        Case{{640, 288}, "", false, false, 0}, Case{{640, 288}, "Gain", false, true, 0},
                        Case{{640, 288}, "Gain", false, false, 20}, Case{{150, 288}, "Gain", false, false, 0},
                        Case{{500, 200}, "Row", true, false, 0}, Case{{200, 60}, "EQ", false, false, 0},
                        Case{{12, 140}, "", false, false, 0}, Case{{1112, 284}, "", true, true, 0}}) {
    QWidget window;
    window.resize(2 * c.size.width() + 40, c.size.height() + 20);
    PatternedGround plainGround(&window), ground(&window);
    QGroupBox plain(QString::fromLatin1(c.caption), &plainGround);
    LGroupBox box(QString::fromLatin1(c.caption), &ground);
    int x = 0;
    for (QWidget* g : {static_cast<QWidget*>(&plainGround), static_cast<QWidget*>(&ground)}) {
      g->setGeometry(x, 0, c.size.width() + 20, c.size.height() + 20);
      x += c.size.width() + 20;
    }
    for (QGroupBox* b : {&plain, static_cast<QGroupBox*>(&box)}) {
      b->setFlat(c.flat);
      if (c.pointSize) {
        QFont font = b->font();
        font.setPointSize(c.pointSize);
        b->setFont(font);
      }
      b->setGeometry(QRect(QPoint(7, 5), c.size));
      if (!c.coveringChild) continue;
      auto* cover = new QWidget(b);  // paints all of itself: the box's paint leaves it out
      cover->setAutoFillBackground(true);
      cover->setGeometry(30, 40, std::min(120, c.size.width() / 2), std::min(90, c.size.height() / 2));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto halves = [&] { return ShownHalves(window, plainGround, ground); };
    const auto [plainShown, shown] = halves();
    EXPECT_EQ(shown, plainShown) << c.size.width() << "x" << c.size.height() << " '" << c.caption << "' on the screen";
    EXPECT_EQ(ground.grab().toImage(), plainGround.grab().toImage())
        << c.size.width() << "x" << c.size.height() << " '" << c.caption << "' grabbed";
    // Painted again in part, across the frame and the inside.
    const QRect part(3, c.size.height() / 3, c.size.width() / 2, c.size.height() / 2);
    plain.update(part);
    box.update(part);
    QApplication::processEvents();
    const auto [plainAgain, again] = halves();
    EXPECT_EQ(again, plainAgain) << c.size.width() << "x" << c.size.height() << " '" << c.caption << "' in part";
    EXPECT_EQ(again, shown);
  }
}

// A page panel's frame is put together from pieces on the window's kind of
// device, also clipped to two rectangles, and at twice the scale with smooth
// pixmaps (as a window's painter has them); a turned or faded painter gets
// the style's own frame. Each is the style's frame pixel for pixel.
TEST(LGroupBox, PanelFramesAreDrawnInPiecesAsTheStyleDrawsThem) {
  LGroupBox box;
  box.resize(1078, 300);
  const QStyleOptionFrame frame = box.FrameOption();
  enum class Painter { Plain, TwoRectangles, Turned, Faded };
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (qreal dpr : {1.0, 2.0}) {
      for (Painter kind : {Painter::Plain, Painter::TwoRectangles, Painter::Turned, Painter::Faded}) {
        QImage ground(box.size() * dpr, format);
        for (int y = 0; y < ground.height(); ++y)
          for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 29) & 255, (x * y + 64) & 255));
        ground.setDevicePixelRatio(dpr);
        QImage byStyle = ground.copy(), byPieces = ground.copy();
        bool inPieces = false;
        for (QImage* image : {&byStyle, &byPieces}) {
          QPainter p(image);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          if (kind == Painter::TwoRectangles) p.setClipRegion(QRegion(0, 0, 400, 300) + QRegion(500, 100, 578, 150));
          if (kind == Painter::Turned) p.rotate(7);
          if (kind == Painter::Faded) p.setOpacity(0.5);
          if (image == &byStyle) {
            box.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &p, &box);
          } else {
            inPieces = group_box_frame::DrawsInPieces(p, frame, &box);
            group_box_frame::Draw(p, frame, &box);
          }
        }
        const auto where = [&] {
          return "format " + std::to_string(format) + ", scale " + std::to_string(dpr) + ", painter " +
                 std::to_string(static_cast<int>(kind));
        };
        EXPECT_EQ(byPieces, byStyle) << where();
        if (kind == Painter::Turned || kind == Painter::Faded) {
          EXPECT_FALSE(inPieces) << where();
        } else if (dpr == 1.0) {
          EXPECT_TRUE(inPieces) << where();
        }
      }
    }
  }
}
