// The window's end-to-end tests run headless inside the editor's own
// application object, with the settings of a test profile.

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "mainwindow/EditorApplication.h"

// Qt (and the GLib event loop under its threads) is not built with
// ThreadSanitizer, so the sanitizer sees the memory calls that Qt's own
// painting threads make but none of the locks that order them, and reports Qt
// against itself. Calls made from inside Qt are left out; every
// access of the editor's own code, and its own locks, are still checked. (Read
// only by a ThreadSanitizer build.)
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Gui.so.6\n"
         "called_from_lib:libQt6Widgets.so.6\n"
         "called_from_lib:libglib-2.0.so.0\n";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  EditorApplication app(argc, argv, QStringLiteral("Editor end-to-end tests"));
  app.setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
