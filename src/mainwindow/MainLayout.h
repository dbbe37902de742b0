#pragma once
// Geometry of the main window's frame at its base size (1118 x 720 with the
// menu bar). The controls of the pages register how they follow the size with
// the window's layout (WindowLayout); these are the frame's own constants.

namespace layout {

constexpr int kContentWidth = 1118;
constexpr int kContentHeight = 694;  // under the menu bar, until the first lay-out

// Frame.
constexpr int kFunctionRowHeight = 44;
constexpr int kMainAreaTop = 46;
constexpr int kPresetBarHeight = 50;

// Page-button row.
constexpr int kPageButtonLeft = 6;
constexpr int kPageButtonTop = 7;
constexpr int kPageButtonWidth = 56;
constexpr int kPageButtonHeight = 30;
constexpr int kPageButtonGap = 2;
constexpr int kPageGroupGap = 12;

// The parameter panel of every page keeps its size.
constexpr int kParamPanelWidth = kContentWidth - 40;
constexpr int kParamPanelHeight = 300;

}  // namespace layout
