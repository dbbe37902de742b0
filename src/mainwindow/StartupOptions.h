#pragma once
// What the program entry hands to the main window besides the model: the
// session's outside world (SessionOptions) and the file dialogs, so that tests
// can put loopback addresses, pseudo-terminals, a fake HID device and scripted
// file choices in their place.

#include <memory>

#include "session/SessionOptions.h"

class FileChooser;

struct StartupOptions : SessionOptions {
  // The file dialogs; null means Qt's file dialog.
  std::shared_ptr<FileChooser> fileChooser;
};
