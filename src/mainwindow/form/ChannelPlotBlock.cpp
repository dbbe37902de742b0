/*
 * Builds the upper panel of a channel page and later finds its controls by name. BuildChannelPlot
 * names each control from a prefix and the channel, and ChannelPlotControls::Resolve looks up the
 * same prefixes, so a prefix must change in both. Controls that follow the window get their place
 * from a rule added to ctx.layout instead of a fixed rectangle.
 */
#include "mainwindow/form/ChannelPlotBlock.h"

#include <QRadioButton>

#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

// The field's type takes part in the search: a control of the right name but another class counts
// as missing.
void ChannelPlotControls::Resolve(ControlFinder& find) {
  find(lbFftChannel, "lbFftChannel");
  find(lbFftParam, "lbFftParam");
  find(vrbEqBypass, "vrbEqBypass");
  find(vrbEqReset, "vrbEqReset");
  find(vrbEqShowAll, "vrbEqShowAll");
  find(fftDraw, "fftDraw");
  find(rbShowGain, "rbShowGain");
  find(rbShowPhase, "rbShowPhase");
}

void BuildChannelPlot(const FormContext& ctx, QWidget* plot, int c) {
  using namespace build;
  Title(plot, ctx.Name("lbFftChannel", c), QRect(12, 4, 60, 20), ctx.Suffix(c), Qt::AlignLeft | Qt::AlignVCenter, c);
  QLabel* hint = Label(plot, ctx.Name("lbFftParam", c), QRect(80, 4, 520, 20), QString(),
                       Qt::AlignLeft | Qt::AlignVCenter, c);
  TextColour(hint, skin::kDimText);
  // The EQ buttons keep their place from the right edge.
  struct EqButton {
    const char* prefix;
    int fromRight, width, group;
    const LBmpButton::Skin& look;
  };
  const EqButton buttons[] = {{"vrbEqBypass", 342, 76, 0, skin::PageButton()},
                              {"vrbEqReset", 261, 72, 0, skin::PageButton()},
                              {"vrbEqShowAll", 184, 96, 1, skin::ToggleButton()}};
  for (const EqButton& b : buttons) {
    LBmpButton* button = Button(plot, ctx.Name(b.prefix, c), QRect(), QString(), b.look, b.group, c);
    // b is copied into the rule because the table is local to this call. At s.W = 1000 the buttons
    // span 658 to 734, 739 to 811 and 816 to 912.
    ctx.layout.Add(button, [b](const LayoutSize& s) { return QRect(s.W - b.fromRight, 2, b.width, 22); });
  }
  // The view switch keeps its place from the right edge, left of the EQ buttons.
  struct ViewButton {
    const char* prefix;
    const char* caption;
    int fromRight, width;
    TColor colour;
    bool checked;
  };
  const ViewButton views[] = {{"rbShowGain", "Mag", 470, 52, kShownViewColour, true},
                              {"rbShowPhase", "Phase", 414, 64, kOtherViewColour, false}};
  for (const ViewButton& v : views) {
    auto* radio = new QRadioButton(QString::fromLatin1(v.caption), plot);
    radio->setObjectName(ctx.Name(v.prefix, c));
    // Radio buttons with the same parent exclude each other, so checking one view clears the
    // other.
    radio->setChecked(v.checked);
    radio->setFocusPolicy(Qt::NoFocus);
    SetViewColour(radio, v.colour);
    SetTag(radio, c);
    // At s.W = 1000 the switches span 530 to 582 and 586 to 650, which ends 8 pixels before the
    // first EQ button.
    ctx.layout.Add(radio, [v](const LayoutSize& s) { return QRect(s.W - v.fromRight, 3, v.width, 20); });
  }
  auto* draw = new LMyFFTDrawPhase(plot);
  draw->setObjectName(ctx.Name("fftDraw", c));
  draw->UseResponsePlotSettings();
  SetTag(draw, c);
  ctx.layout.Add(draw, [](const LayoutSize& s) { return QRect(21, 26, s.W - 48, s.H - 465); });
}

void SetViewColour(QRadioButton* radio, TColor colour) {
  // Changing a copy of the radio's palette keeps its other colour roles.
  QPalette p = radio->palette();
  p.setColor(QPalette::WindowText, QColorOf(colour));
  radio->setPalette(p);
}

}  // namespace form
