#pragma once
// The window's skin colours, its palette and its font, in one place: the main
// window and every dialog take them from here.

#include <QColor>
#include <QFont>
#include <QPalette>

namespace skin {

inline const QColor kWindow(0x1d, 0x23, 0x2b);
inline const QColor kRow(0x2b, 0x33, 0x3e);       // page-button row and preset bar
inline const QColor kPage(0x24, 0x2b, 0x34);      // page area
inline const QColor kPanel(0x2f, 0x37, 0x43);     // panels inside a page
inline const QColor kPlot(0x0c, 0x10, 0x16);      // plot areas
inline const QColor kText(0xdc, 0xe3, 0xea);
inline const QColor kDimText(0x9a, 0xa6, 0xb3);
inline const QColor kDisabledText(0x6b, 0x75, 0x80);
inline const QColor kValueBox(0x10, 0x16, 0x1d);
inline const QColor kSelection(0x30, 0x8c, 0xc6);  // selected rows and text, slider fill
inline const QColor kCurrentPage(0x00, 0xff, 0x00);  // the shown page's button caption
inline const QColor kOtherPage(0xff, 0xff, 0xff);

// Dark window, light text, value boxes darker still; disabled controls
// keep their shape with dimmed text.
QPalette WindowPalette();

// The font of the window's controls: the desktop's user-interface font.
QFont WindowFont();

}  // namespace skin
