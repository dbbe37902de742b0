#pragma once
// Dialogs open above the window they are opened from, and modal ones without
// a nested event loop: the user cannot reach the windows below, and the
// caller returns at once. Replies, link errors and timers go on being handled
// by the one main loop; whoever waits for a dialog's answer connects to its
// finished signal.

class QDialog;
class QWidget;

// The window a dialog opened now belongs above: the modal dialog in front, if
// there is one (the new dialog is opened from it, by one of its buttons or
// timers), else `window`.
QWidget* OpenerFor(const QWidget* dialog, QWidget* window);

// Parents a hidden dialog to its opener, keeping its window flags: it becomes
// transient for the opener, and a window manager keeps it above. Moved to
// another opener, it opens centred on that one. A dialog on show stays where
// it is, and none is parented to itself or to a window below it.
void StackOn(QWidget* dialog, QWidget* opener);

// Shows a dialog modally above OpenerFor(dialog, window).
void ShowModal(QDialog* dialog, QWidget* window);
