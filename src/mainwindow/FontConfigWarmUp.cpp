#include "mainwindow/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <cstdlib>
#include <system_error>

namespace {

void LoadConfiguration() {
  // The application sets the process's locale meanwhile, and the parser
  // reads numbers by it: this thread keeps to the C locale, whose numbers
  // are the ones the window's thread reads them in.
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t before = c ? uselocale(c) : static_cast<locale_t>(nullptr);
  FcInit();
  if (c) {
    uselocale(before);
    freelocale(c);
  }
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
  // The display's plugin takes a launcher's start-up notice out of the
  // environment while it connects, and nothing may read the environment
  // while it is changed: with a notice the configuration is loaded with the
  // first text.
  if (std::getenv("DESKTOP_STARTUP_ID")) return;
  try {
    thread_ = std::thread(LoadConfiguration);
  } catch (const std::system_error&) {
    // No thread to spare: the configuration is loaded with the first text.
  }
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}
