// No exception escapes an event handler: it is reported and the program goes
// on. Each program names itself and its desktop entry.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QSplashScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "mainwindow/EditorApplication.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/Splash.h"
#include "models/ModelParams.h"

namespace {

// Qt's own mouse delivery keeps objects on its stack that an exception passing
// through it cannot free, so the widget here fails on an event that Qt hands
// over as it is.
class ThrowingWidget : public QWidget {
 public:
  static constexpr QEvent::Type kFail = QEvent::User;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == kFail) throw std::runtime_error("handler failed");
    return QWidget::event(e);
  }
};

class Reports {
 public:
  Reports() {
    app()->SetReporter([this](const QString& m) { messages.push_back(m); });
  }
  ~Reports() { app()->SetReporter(nullptr); }
  static EditorApplication* app() { return static_cast<EditorApplication*>(QCoreApplication::instance()); }
  std::vector<QString> messages;
};

}  // namespace

TEST(LastResortHandler, AnExceptionFromATimerIsShownAndTheLoopGoesOn) {
  Reports reports;
  bool later = false;
  QTimer::singleShot(0, [] { throw std::runtime_error("timer failed"); });
  QTimer::singleShot(5, [&] { later = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("timer failed"));
}

TEST(LastResortHandler, AnythingThrownIsShownWithAnEmptyMessage) {
  Reports reports;
  QTimer::singleShot(0, [] { throw 42; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.messages.empty(); }, 2000));
  EXPECT_EQ(reports.messages.at(0), QString());
}

TEST(LastResortHandler, AnExceptionFromAWidgetsEventHandler) {
  Reports reports;
  ThrowingWidget w;
  w.resize(50, 50);
  w.show();
  QEvent fail(ThrowingWidget::kFail);
  EXPECT_FALSE(QApplication::sendEvent(&w, &fail));
  QCoreApplication::postEvent(&w, new QEvent(ThrowingWidget::kFail));
  EXPECT_TRUE(QTest::qWaitFor([&] { return reports.messages.size() == 2; }, 2000));
  ASSERT_EQ(reports.messages.size(), 2u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("handler failed"));
  EXPECT_EQ(reports.messages[1], QStringLiteral("handler failed"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Reports::app()->AppTitle(), QStringLiteral("Editor GUI tests"));
}

TEST(ApplicationName, EachProgramNamesItselfAndItsDesktopEntry) {
  const QString name = QCoreApplication::applicationName();
  const QString version = QCoreApplication::applicationVersion();
  const QString entry = QGuiApplication::desktopFileName();
  struct Case {
    const models::ModelParams* model;
    const char* program;
    const char* desktopEntry;
  };
  for (const Case& c : {Case{&models::Ht5511(), "rm7011-editor", "org.dspeditor.rm7011_editor"},
                        Case{&models::Ht5522(), "rm7022-editor", "org.dspeditor.rm7022_editor"},
                        Case{&models::Ht5533(), "rm7033-editor", "org.dspeditor.rm7033_editor"}}) {
    NameApplication(*c.model);
    EXPECT_EQ(QCoreApplication::applicationName(), QLatin1String(c.program));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QLatin1String(c.desktopEntry));
  }
  QCoreApplication::setApplicationName(name);
  QCoreApplication::setApplicationVersion(version);
  QGuiApplication::setDesktopFileName(entry);
}

// The splash goes once the window it stands for is on the screen, from the
// event loop, without holding the loop up; a window that never comes on the
// screen still ends it within a second.
TEST(StartupSplash, ClosesOnceTheWindowIsShown) {
  QSplashScreen splash(QPixmap(40, 20));
  splash.show();
  QWidget window;
  window.resize(200, 100);
  window.show();
  CloseSplashWhenShown(splash, window);
  EXPECT_TRUE(splash.isVisible());  // nothing waited for the window here
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 500));
}

// The program's splash takes nothing with it past its closing: it is deleted,
// and with it its picture and its window.
TEST(StartupSplash, TheProgramsSplashIsDeletedOnceClosed) {
  const QPointer<QSplashScreen> splash = ShowSplash(models::Ht5522());
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(splash->pixmap().isNull());
  QWidget window;
  window.resize(200, 100);
  window.show();
  CloseSplashWhenShown(*splash, window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

TEST(StartupSplash, ClosesWithinASecondWhenTheWindowNeverShows) {
  QSplashScreen splash(QPixmap(40, 20));
  splash.show();
  QWidget window;  // never shown
  QElapsedTimer clock;
  clock.start();
  CloseSplashWhenShown(splash, window);
  EXPECT_TRUE(splash.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 3000));
  EXPECT_GE(clock.elapsed(), 900);
}
