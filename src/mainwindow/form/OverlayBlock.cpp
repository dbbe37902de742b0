/*
 * Builds the rows of toggles above the response plots and finds a channel page's toggles again by
 * name. A channel page gets the other channels of its own side; the Gain page gets both sides in
 * full. Building and resolving walk the same channel range and form the same names, so a change to
 * either must be made in both. Row positions are layout rules, while the buttons stay fixed inside
 * their row.
 */
#include "mainwindow/form/OverlayBlock.h"

#include <string>

#include "controls/curves/Colours.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

namespace {

constexpr int kRowTop = 2, kRowHeight = 22;
constexpr int kButtonTop = 1, kButtonHeight = 20;

// The skin of a toggle that shows channel c: its caption in the channel's
// colour; on, its face is as dark as the plot, where the curve shows.
LBmpButton::Skin OverlaySkin(const models::ModelParams& m, int c) {
  LBmpButton::Skin s = skin::PageButton();
  const QColor colour = QColorOf(ChannelColours(m.nIn)[static_cast<std::size_t>(c)]);
  // The darkest channel colours stay readable on the button face.
  s.caption = colour.lightness() < 90 ? colour.lighter(190) : colour;
  s.faceDown = skin::kPlot;
  return s;
}

// A toggle of its own (a group index no other button of its row has).
LBmpButton* OverlayButton(const FormContext& ctx, LGroupBox* row, const QString& name, int shown, int place) {
  // Place 0 starts at x = 2 and place 3 at 2 + 3 * 36 = 110. The place also yields the group
  // index, so it must be unique within the row.
  LBmpButton* b = build::Button(row, name, QRect(2 + place * kOverlayButtonStep, kButtonTop, kOverlayButtonWidth,
                                                 kButtonHeight),
                                ctx.Suffix(shown), OverlaySkin(ctx.model, shown), place + 1, shown);
  QFont f = b->font();
  f.setPixelSize(10);
  b->setFont(f);
  // Clicking a toggle leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

LGroupBox* Row(QWidget* parent, const QString& name) {
  LGroupBox* row = build::Group(parent, name, QRect());
  row->setFlat(true);
  return row;
}

}  // namespace

void OverlayControls::Resolve(ControlFinder& find, const models::ModelParams& m, int c) {
  find(rzgFftShowCh, "rzgFftShowCh");
  const int first = m.isInput(c) ? 0 : m.nIn;
  const int count = m.isInput(c) ? m.nIn : m.nOut;
  for (int k = first; k < first + count; ++k) {
    // The page's own channel has no button, so its slot stays null.
    if (k == c) continue;
    const std::string mark = m.isInput(k) ? std::string(1, static_cast<char>('A' + k)) : std::to_string(k - m.nIn + 1);
    // Slots count from the side's first channel. With three inputs, channel 5 is Out3: its mark is
    // "3" and its slot 5 - 3 = 2.
    find(vrbShow[static_cast<std::size_t>(k - first)], ("vrbShow" + mark).c_str());
  }
}

void BuildChannelOverlayButtons(const FormContext& ctx, QWidget* plotPanel, int c) {
  const models::ModelParams& m = ctx.model;
  const int first = m.isInput(c) ? 0 : m.nIn;
  const int count = m.isInput(c) ? m.nIn : m.nOut;
  LGroupBox* row = Row(plotPanel, ctx.Name("rzgFftShowCh", c));
  // One button fewer than the side has channels: a side of six needs 5 * 36 + 2 = 182 pixels.
  const int left = m.window.overlayChannelLeft, width = OverlayRowWidth(count - 1);
  ctx.layout.Add(row, [left, width](const LayoutSize& s) { return QRect(s.h + left, kRowTop, width, kRowHeight); });
  int place = 0;
  // The place advances only when a button is made, so the skipped channel leaves no gap. On Out2's
  // page Out3 sits at place 1, although its side index is 2.
  for (int k = first; k < first + count; ++k)
    if (k != c) OverlayButton(ctx, row, QStringLiteral("vrbShow") + ctx.Mark(k) + ctx.Suffix(c), k, place++);
}

GainOverlayControls BuildGainOverlayButtons(const FormContext& ctx, QWidget* plotPanel) {
  const models::ModelParams& m = ctx.model;
  GainOverlayControls g;
  // Sized before the loop below stores by channel number across both sides.
  g.vrbShow.assign(static_cast<std::size_t>(m.channels()), nullptr);
  g.rzgFftShowChIn = Row(plotPanel, QStringLiteral("rzgFftShowChIn"));
  const int inLeft = m.window.overlayGainInLeft, inWidth = OverlayRowWidth(m.nIn);
  ctx.layout.Add(g.rzgFftShowChIn,
                 [inLeft, inWidth](const LayoutSize& s) { return QRect(s.h + inLeft, kRowTop, inWidth, kRowHeight); });
  g.rzgFftShowChOut = Row(plotPanel, QStringLiteral("rzgFftShowChOut"));
  const int outFromRight = m.window.overlayGainOutFromRight, outWidth = OverlayRowWidth(m.nOut);
  // The output row keeps its distance from the window's right edge, whereas the input row follows
  // s.h. Both rules capture plain numbers by value, as they run after this function has returned.
  ctx.layout.Add(g.rzgFftShowChOut, [outFromRight, outWidth](const LayoutSize& s) {
    return QRect(s.W - outFromRight, kRowTop, outWidth, kRowHeight);
  });
  for (int c = 0; c < m.channels(); ++c) {
    LGroupBox* row = m.isInput(c) ? g.rzgFftShowChIn : g.rzgFftShowChOut;
    LBmpButton* b = OverlayButton(ctx, row, QStringLiteral("vrbShow") + ctx.Mark(c) + QStringLiteral("Gain"), c,
                                  SideIndex(m, c));
    b->setDown(c == 0 || c == m.nIn);  // InA and Out1 show from the start
    g.vrbShow[static_cast<std::size_t>(c)] = b;
  }
  return g;
}

}  // namespace form
