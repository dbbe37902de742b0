// No exception escapes an event handler: it is reported and the program goes on.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "mainwindow/EditorApplication.h"

namespace {

class ThrowingWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("press failed"); }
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
  QTest::mousePress(&w, Qt::LeftButton);
  QTest::mouseRelease(&w, Qt::LeftButton);
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("press failed"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Reports::app()->AppTitle(), QStringLiteral("Editor GUI tests"));
}
