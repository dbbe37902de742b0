/*
 * Puts the Gate page together from the shared dynamics parts and resolves one input's controls by
 * name. The plot panel gets the transfer plot and the meter strip, whose page-wide pointers are
 * handed back; the parameter panel gets a column for each input, filled from one table of
 * parameters. Those column controls are not returned, so their names must match the ones Resolve
 * asks for.
 */
#include "mainwindow/form/GateBlock.h"

#include "comm/model/DynamicsRanges.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LProgressBar.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/DynamicsBlock.h"
#include "mainwindow/form/MeterScale.h"

namespace form {

void GateControls::Resolve(ControlFinder& find) {
  find(lbGate, "lbGate");
  find(lbGateThreshold, "lbGateThreshold");
  find(lbGateAttack, "lbGateAttack");
  find(lbGateRelease, "lbGateRelease");
  find(lbGateHold, "lbGateHold");
  find(isGateThreshold, "isGateThreshold");
  find(isGateAttack, "isGateAttack");
  find(isGateRelease, "isGateRelease");
  find(isGateHold, "isGateHold");
  find(cvdGateThreshold, "cvdGateThreshold");
  find(cvdGateAttack, "cvdGateAttack");
  find(cvdGateRelease, "cvdGateRelease");
  find(cvdGateHold, "cvdGateHold");
  // Built by the meter strip, not by the column: "pbLevel" + "Gate" + "InA" there is this prefix
  // with the channel's suffix.
  find(pbLevelGate, "pbLevelGate");
}

namespace {

// The meters of the inputs, the shown input's first.
MeterStripSpec Meters(const FormContext& ctx) {
  MeterStripSpec k;
  k.page = "Gate";
  k.side = "In";
  k.headText = QStringLiteral("In A");
  k.firstChannel = 0;
  k.channels = ctx.model.nIn;
  k.kind = MeterKind::Input;
  // Leaves 4 pixels between panels 32 wide, in which a bar of 14 at 9 is centred.
  k.channelPitch = 36;
  k.channelWidth = 32;
  k.detailWidth = 70;
  k.detailGap = 6;
  k.detailBarLeft = 10;
  k.channelBarLeft = 9;
  k.barTop = 22;
  k.barHeight = 208;
  k.lamps = false;
  k.lampTop = 0;
  // Has to fit the meter kind: BuildMeterScale divides the bar by the number of texts, so another
  // table would put labels off the segment edges.
  k.scaleTexts = InputScaleTexts();
  return k;
}

// Column of the parameter panel: four parameters side by side, each its
// caption over its slider over its value box.
constexpr int kColumn = 252;
// Four parameters after a margin of 4 fill the column exactly: 4 + 4 * 62 = 252. A fifth would
// need a wider kColumn.
constexpr int kParamPitch = 62;

// In the order of GateEditor's kinds.
const DynamicsParamSpec kParams[] = {
    {"lbGateThreshold", "isGateThreshold", "cvdGateThreshold", "+ 0.0dB", false, dyn::kGateThresholdMin,
     dyn::kGateThresholdMax, 2},
    {"lbGateAttack", "isGateAttack", "cvdGateAttack", "1ms", false, dyn::kAttackMin, dyn::kAttackMax, 10},
    {"lbGateRelease", "isGateRelease", "cvdGateRelease", "100ms", false, dyn::kReleaseMin, dyn::kReleaseMax, 50},
    {"lbGateHold", "isGateHold", "cvdGateHold", "100ms", false, dyn::kHoldMin, dyn::kHoldMax, 10}};

void BuildColumn(const FormContext& ctx, QWidget* param, int c, int left) {
  using namespace build;
  LPanel* col = BuildChannelColumn(ctx, param, "Gate", c, QRect(left, 8, kColumn, 282), 20);
  int j = 0;
  for (const DynamicsParamSpec& p : kParams) {
    // Gives 4, 66, 128 and 190. Slider and value box are centred under the caption's 60 pixels: 14
    // + 32 + 14 and 1 + 58 + 1.
    const int x = 4 + j++ * kParamPitch;
    Label(col, ctx.Name(p.caption, c), QRect(x, 26, kParamPitch - 2, 18), QString(), Qt::AlignCenter, c);
    Slider(col, ctx.Name(p.control, c), QRect(x + 14, 46, 32, 196), p.min, p.max, Qt::Vertical, p.page, c);
    ValueBox(col, ctx.Name(p.box, c), QRect(x + 1, 248, kParamPitch - 4, 24), QString::fromLatin1(p.initial), false, c);
  }
}

}  // namespace

GatePageControls BuildGatePage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  // The start line follows the diagonal from 20 down to -90 and then drops straight to -100, the
  // foot of the plot.
  GatePageControls page;
  // The start points, until the first load draws an input's curve.
  const TransferPlot curve =
      BuildTransferPlot(ctx, plot, {"lbGateName", 318, "ipGate", 12, 263, {{20, 20}, {-90, -90}, {-90, -100}}, {-89.8, -90.4}});
  page.lbGateName = curve.title;
  page.ipGate = curve.plot;
  // With four inputs the strip begins at W - 236 and the plot ends at W - 251. Each further input
  // moves the strip 36 pixels left, so the plot's 263 depends on the channel count.
  const MeterStrip meters = BuildMeterStrip(ctx, plot, Meters(ctx));
  page.plLevelGateIn = meters.detail;
  page.lbHeadGateIn = meters.head;
  page.pbLevelGateIn = meters.level;

  for (int c = 0; c < ctx.model.nIn; ++c) BuildColumn(ctx, param, c, 10 + c * (kColumn + 10));
  return page;
}

}  // namespace form
