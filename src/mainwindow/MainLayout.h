#pragma once
// Geometry of the main window at its base size (1118 x 720 with the menu bar).
// The pages are laid out on fixed positions, as the resize rules expect:
// every control keeps a place computed from these and the window size.

#include <QRect>

namespace layout {

constexpr int kContentWidth = 1118;
constexpr int kContentHeight = 694;

// Frame.
inline const QRect kFunctionRow(0, 0, kContentWidth, 44);
inline const QRect kMainArea(0, 46, kContentWidth, 596);
inline const QRect kPresetBar(0, 644, kContentWidth, 50);

// Page-button row.
constexpr int kPageButtonLeft = 6;
constexpr int kPageButtonTop = 7;
constexpr int kPageButtonWidth = 56;
constexpr int kPageButtonHeight = 30;
constexpr int kPageButtonGap = 2;
constexpr int kPageGroupGap = 12;

// Page panels on the page area: the plot panel above, the parameter panel below.
inline const QRect kPlotPanel(3, 3, kContentWidth - 6, 284);
inline const QRect kParamPanel(20, 292, kContentWidth - 40, 300);

// Inside a channel's plot panel.
inline const QRect kChannelPlot(21, 26, kContentWidth - 48, 252);
// The three EQ buttons keep their place from the right edge.
constexpr int kEqBypassLeft = kContentWidth - 342;
constexpr int kEqResetLeft = kContentWidth - 261;
constexpr int kEqShowAllLeft = kContentWidth - 184;

// Inside the Gain page's plot panel.
inline const QRect kGainInPlot(12, 26, 530, 252);
inline const QRect kGainOutPlot(550, 26, 530, 252);

// Delay page row panels.
inline const QRect kDelayInRow(20, 26, 520, 252);
inline const QRect kDelayOutRow(560, 26, 520, 252);

}  // namespace layout
