// GUI tests run headless against real widgets, inside the editor's own
// application object (so its last-resort exception handler is the one tested).

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "mainwindow/EditorApplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // Settings go to a test profile, never the user's.
  QStandardPaths::setTestModeEnabled(true);
  EditorApplication app(argc, argv, QStringLiteral("Editor GUI tests"));
  app.setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
