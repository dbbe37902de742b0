/*
 * Builds the window palette by letting Qt derive the roles from a button and a window colour, then
 * overriding the text, box and selection roles in all three colour groups; the font is the
 * application's own.
 */
#include "controls/widgets/WindowSkin.h"

#include <QApplication>

namespace skin {

QPalette WindowPalette() {
  // Bevels and frames follow from the button colour.
  QPalette pal(kPanel, kWindow);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor& text = disabled ? kDisabledText : kText;
    pal.setColor(group, QPalette::WindowText, text);
    pal.setColor(group, QPalette::Text, text);
    pal.setColor(group, QPalette::ButtonText, text);
    pal.setColor(group, QPalette::Base, kValueBox);
    pal.setColor(group, QPalette::AlternateBase, kRow);
    pal.setColor(group, QPalette::ToolTipBase, kPanel);
    pal.setColor(group, QPalette::ToolTipText, kText);
    pal.setColor(group, QPalette::PlaceholderText, kDimText);
    pal.setColor(group, QPalette::BrightText, kOtherPage);
    // In a disabled control the selection falls back to the panel colour with dimmed text, so it
    // does not stand out.
    pal.setColor(group, QPalette::Highlight, disabled ? kPanel : kSelection);
    pal.setColor(group, QPalette::HighlightedText, disabled ? kDisabledText : kOtherPage);
    // 140 percent would take the brightness from 198 to 277, past the limit of 255, so Qt caps it
    // and lowers the saturation instead.
    pal.setColor(group, QPalette::Link, kSelection.lighter(140));
  }
  return pal;
}

QFont WindowFont() { return QApplication::font(); }

}  // namespace skin
