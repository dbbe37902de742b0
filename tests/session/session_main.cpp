// The session's tests run on a bare QCoreApplication: no window, no widgets,
// no platform plugin.

#include <gtest/gtest.h>

#include <QCoreApplication>

// Qt (and the GLib event loop under its threads) is not built with
// ThreadSanitizer, so the sanitizer sees the memory calls Qt makes but none of
// the locks that order them. Calls made from inside Qt are left out; every
// access of the editor's own code, and its own locks, are still checked. (Read
// only by a ThreadSanitizer build.)
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Network.so.6\n"
         "called_from_lib:libglib-2.0.so.0\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
