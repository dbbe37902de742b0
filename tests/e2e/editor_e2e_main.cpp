// The window's end-to-end tests run headless inside the editor's own
// application object, with the settings of a test profile.

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "mainwindow/EditorApplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  EditorApplication app(argc, argv, QStringLiteral("Editor end-to-end tests"));
  app.setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
