#pragma once
// The button skins of the main window; its colours, palette and font are the
// shared ones of WindowSkin.h.

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/WindowSkin.h"

namespace skin {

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
