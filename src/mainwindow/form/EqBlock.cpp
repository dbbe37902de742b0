/*
 * Creates one channel's equaliser controls inside a group box and later collects pointers to them.
 * BuildEqBlock names the controls with a prefix plus the channel's suffix, and Resolve asks for
 * the same prefixes, so a prefix changed on one side must change on the other. The block has to be
 * built before Resolve can find its controls. The builder takes the band count from ImageLayout
 * while Resolve gets it from its caller, and the two counts must agree.
 */
#include "mainwindow/form/EqBlock.h"

#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

void EqControls::Resolve(ControlFinder& find, int bandCount) {
  find(lbEqParam, "lbEqParam");
  find(lbEq, "lbEq");
  find(lbEqFreq, "lbEqFreq");
  find(lbEqBw, "lbEqBw");
  find(lbEqGain, "lbEqGain");
  find(peqPeq, "peqPeq");
  // The clamp keeps the loop inside rzbEq, and BandButton tests against the same count, so entries
  // past it are not handed out.
  bands = bandCount < kMaxBands ? bandCount : kMaxBands;
  // Names count from 1 and the index from 0: band 0 is "rzbEq1".
  for (int b = 0; b < bands; ++b) find(rzbEq[b], ("rzbEq" + std::to_string(b + 1)).c_str());
  find(isEqFreq, "isEqFreq");
  find(isEqBw, "isEqBw");
  find(isEqGain, "isEqGain");
  find(cvdEqFreq, "cvdEqFreq");
  find(cvdEqBw, "cvdEqBw");
  find(cvdEqGain, "cvdEqGain");
}

namespace {

// One slider with its caption and value box.
void BuildEditor(const FormContext& ctx, QWidget* eq, int c, int left, const char* caption, const char* slider,
                 const char* box, int max, int page, int position, const QString& text) {
  using namespace build;
  Label(eq, ctx.Name(caption, c), QRect(left, 240, 34, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  LTrackBar* s = Slider(eq, ctx.Name(slider, c), QRect(left + 34, 240, 100, 22), 0, max, Qt::Horizontal, page, c);
  s->setPosition(position);
  ValueBox(eq, ctx.Name(box, c), QRect(left + 136, 238, 68, 24), text, true, c);
}

}  // namespace

void BuildEqBlock(const FormContext& ctx, QWidget* param, int c) {
  using namespace build;
  // The gain block ends at x = 156 in the same panel, so 162 leaves a gap of 6.
  LGroupBox* eq = Group(param, ctx.Name("rzgEq", c), QRect(162, 6, 640, 288));
  Title(eq, ctx.Name("lbEqParam", c), QRect(8, 6, 136, 20), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);
  Label(eq, ctx.Name("lbEq", c), QRect(8, 28, 624, 16), QString(), Qt::AlignLeft | Qt::AlignVCenter, c);

  // The band buttons: one exclusive group a channel, a band always down.
  const int bands = ImageLayout(ctx.model).bandCount(c);
  for (int b = 0; b < bands; ++b) {
    LBmpButton* button = Button(eq, ctx.Name(("rzbEq" + std::to_string(b + 1)).c_str(), c),
                                QRect(150 + 30 * b, 5, 28, 22), QString::number(b + 1), skin::ToggleButton());
    button->setGroupIndex(c + 1);
    button->setAllowAllUp(false);
    SetTag(button, b);  // the band; the channel is the group
  }

  auto* table = new MyPEQAllpass(eq);
  table->setObjectName(ctx.Name("peqPeq", c));
  SetTag(table, c);
  table->SetUpdownVisable(false);
  table->SetTopBottomSpace(0);
  table->SetEditBackColor(0xFFFFFF);
  table->SetBypassBackColor(0xC0C0C0);
  table->setGeometry(4, 44, 632, 190);
  // "Channel" here means an EQ band: the table gets as many as there are buttons above, whatever c
  // is.
  table->SetChannelNumber(bands);

  BuildEditor(ctx, eq, c, 8, "lbEqFreq", "isEqFreq", "cvdEqFreq", kEqFreqMax, kEqFreqPage, 0,
              QStringLiteral("19.7Hz"));
  BuildEditor(ctx, eq, c, 216, "lbEqBw", "isEqBw", "cvdEqBw", kEqQMax, kEqQPage, 0, QStringLiteral("0.4"));
  // Gain runs from 0 to 240 with its zero in the middle, so the slider starts at 120 to match
  // "+0.0dB".
  BuildEditor(ctx, eq, c, 424, "lbEqGain", "isEqGain", "cvdEqGain", kEqGainMax, kEqGainPage, kEqGainZero,
              QStringLiteral("+0.0dB"));
  // The frequency box takes the focus (a band click gives it), so that the
  // arrow and plus/minus keys step the selected band; typing stays refused.
  if (auto* freq = eq->findChild<LEditBox*>(ctx.Name("cvdEqFreq", c))) freq->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace form
