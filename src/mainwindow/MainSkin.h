#pragma once
// Colours and fonts of the main window's skin, in one place.

#include <QColor>
#include <QFont>

#include "controls/widgets/LBmpButton.h"

namespace skin {

inline const QColor kWindow(0x1d, 0x23, 0x2b);
inline const QColor kRow(0x2b, 0x33, 0x3e);       // page-button row and preset bar
inline const QColor kPage(0x24, 0x2b, 0x34);      // page area
inline const QColor kPanel(0x2f, 0x37, 0x43);     // panels inside a page
inline const QColor kPlot(0x0c, 0x10, 0x16);      // plot areas
inline const QColor kText(0xdc, 0xe3, 0xea);
inline const QColor kDimText(0x9a, 0xa6, 0xb3);
inline const QColor kValueBox(0x10, 0x16, 0x1d);
inline const QColor kCurrentPage(0x00, 0xff, 0x00);  // the shown page's button caption
inline const QColor kOtherPage(0xff, 0xff, 0xff);

// Page buttons, the connect button and push buttons of the pages.
inline const LBmpButton::Skin& PageButton() {
  static const LBmpButton::Skin s{QColor(0x3a, 0x45, 0x54), QColor(0x4b, 0x59, 0x6c), QColor(0x16, 0x1c, 0x24),
                                  QColor(0x0e, 0x12, 0x17), kOtherPage};
  return s;
}
// Toggles whose down state is a warning (mute).
inline const LBmpButton::Skin& MuteButton() {
  static const LBmpButton::Skin s{QColor(0x3a, 0x45, 0x54), QColor(0x4b, 0x59, 0x6c), QColor(0xb0, 0x24, 0x24),
                                  QColor(0x0e, 0x12, 0x17), kText};
  return s;
}
// Toggles whose down state is a setting (polarity, bypass, delay unit).
inline const LBmpButton::Skin& ToggleButton() {
  static const LBmpButton::Skin s{QColor(0x3a, 0x45, 0x54), QColor(0x4b, 0x59, 0x6c), QColor(0xb8, 0x7a, 0x10),
                                  QColor(0x0e, 0x12, 0x17), kText};
  return s;
}

}  // namespace skin
