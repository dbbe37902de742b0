#pragma once
// How every dialog of the editor looks: the main window's palette and font,
// and the title-bar buttons that its kind of dialog has.

class QWidget;

enum class TitleButtons {
  None,              // no border icons: the dialog is left through its own buttons
  Close,             // the close box of a modal dialog
  CloseAndMaximize,  // a window the user may enlarge (the reference windows)
};

// The main window's palette and font.
void ApplyWindowLook(QWidget* dialog);

// The window flags of a dialog with these title-bar buttons; `staysOnTop`
// keeps it above the other windows.
void SetTitleButtons(QWidget* dialog, TitleButtons buttons, bool staysOnTop = false);

// Gives a dialog a fixed size, what it has now but at least what its contents
// need, so that a window manager offers neither resizing nor maximising it.
// Called on every show: texts of another language may need more room.
void FixDialogSize(QWidget* dialog);
