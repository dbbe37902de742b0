#pragma once
// Text from outside the program (names from the processor or a file, paths,
// system messages) is shown as the characters it holds. Left to itself Qt
// takes text whose first line looks like HTML for markup: "<b>X</b>" shows
// bold, an <img> is loaded from disk. So every label and message box of the
// editor shows plain text on purpose, and tool tips, which Qt always
// inspects for markup, carry their text escaped.

class QLabel;
class QMessageBox;
class QString;
class QWidget;

// A new label, or one made elsewhere, that shows its text as plain text.
QLabel* PlainLabel(const QString& text, QWidget* parent);
QLabel* MakePlain(QLabel* label);
QMessageBox* MakePlain(QMessageBox* box);

// A tool tip that shows `text` literally: markup characters escaped, blanks
// and line breaks kept. An empty text stays empty (no tip at all).
QString PlainToolTip(const QString& text);

// The message boxes that `owner` opens by itself show plain text too (Qt's
// file dialog names the file in the first line of its questions).
void KeepMessageBoxesPlain(QWidget* owner);
