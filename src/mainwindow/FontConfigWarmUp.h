#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// application connects to the display. The first text the window's thread
// measures or draws would otherwise wait for it: several milliseconds of
// reading and parsing configuration files, all before the splash can show.
// The configuration is the process's one, so the fonts chosen are the same.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  // Until the configuration is loaded; call it before the first text, so
  // that the window's thread never loads a second one beside it.
  void Wait();

 private:
  std::thread thread_;
};
