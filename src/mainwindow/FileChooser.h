#pragma once
// The window's file dialogs (open and save a preset file, save and open a unit
// file) behind a small interface: the program uses Qt's own file dialog, tests
// answer with prepared paths. A choice never blocks: the dialog is shown
// modally without a nested event loop, and `done` runs later with the chosen
// path, or with an empty text when the user cancelled.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  QString name;     // object name of the dialog: odOpenPreset, sdSavePreset, odOpenUnit, sdSaveUnit
  QString title;    // window title
  QString filter;   // "*.prs (*.prs)"
  QString folder;   // where the dialog starts
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // A save dialog asks before it returns an existing file, as save dialogs do.
  virtual void Choose(QWidget* parent, const FileDialogRequest& request, std::function<void(const QString&)> done) = 0;
};

// Qt's file dialog (its own widgets, not the desktop's), application-modal.
std::shared_ptr<FileChooser> CreateQtFileChooser();

// The save rule, on the file-name part of the path only: the name is cut
// before its first "." followed by the extension all in lower or all in upper
// case, then "." + the extension is appended. "preset.PRS" -> "preset.prs",
// "preset.Prs" -> "preset.Prs.prs", "a.prs.old" -> "a.prs", "live" -> "live.prs".
QString WithFileExtension(const QString& path, const QString& lowerExt);
