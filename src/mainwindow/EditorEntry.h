#pragma once
// The program entry every deliverable shares: the application object, the
// single-instance rule, the splash, the main window with its dialogs, and the
// message loop.

#include <memory>

#include "mainwindow/StartupOptions.h"
#include "models/ModelParams.h"

class TfmMain;

// The main window with every dialog, created in the order the program needs.
std::unique_ptr<TfmMain> CreateEditor(const models::ModelParams& model, const StartupOptions& options = {});

// The program's name, version and desktop entry, as the application reports
// them (the desktop matches the windows to the entry by that name).
void NameApplication(const models::ModelParams& model);

// Runs one deliverable; returns the process exit code.
int RunEditor(const models::ModelParams& model, int argc, char** argv);
