/*
 * Builds the Comp page: the transfer curve, the output meters and one parameter column an output.
 * The kParams table drives the columns, giving each parameter its control names, first text, range
 * and page step, and choosing between a slider and an up-down. BuildCompPage returns the controls
 * that exist once on the page, while those of a single output are found by name through
 * CompControls::Resolve.
 */
#include "mainwindow/form/CompBlock.h"

#include "comm/model/DynamicsRanges.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/DynamicsBlock.h"
#include "mainwindow/form/MeterScale.h"

namespace form {

// The caption, control and box prefixes repeat those in kParams, which BuildColumn uses to name
// what it creates. A prefix changed in one place only leaves its field null.
void CompControls::Resolve(ControlFinder& find) {
  find(lbComp, "lbComp");
  find(lbCompRatio, "lbCompRatio");
  find(lbCompThreshold, "lbCompThreshold");
  find(lbCompAttack, "lbCompAttack");
  find(lbCompRelease, "lbCompRelease");
  find(lbCompKnee, "lbCompKnee");
  find(isCompThreshold, "isCompThreshold");
  find(isCompAttack, "isCompAttack");
  find(isCompRelease, "isCompRelease");
  find(udCompRatio, "udCompRatio");
  find(udCompKnee, "udCompKnee");
  find(cvdCompThreshold, "cvdCompThreshold");
  find(cvdCompAttack, "cvdCompAttack");
  find(cvdCompRelease, "cvdCompRelease");
  find(cvdCompRatio, "cvdCompRatio");
  find(cvdCompKnee, "cvdCompKnee");
  find(pbLevelComp, "pbLevelComp");
  find(pbLimitComp, "pbLimitComp");
}

namespace {

// The meters of the outputs, the shown output's first, with limiter lamps.
MeterStripSpec Meters(const FormContext& ctx) {
  MeterStripSpec k;
  k.page = "Comp";
  k.side = "Out";
  k.headText = QStringLiteral("Out 1");
  // Channels are numbered inputs first, so the outputs start at nIn: with 4 inputs the first
  // output is channel 4.
  k.firstChannel = ctx.model.nIn;
  k.channels = ctx.model.nOut;
  k.kind = MeterKind::Output;
  k.channelPitch = 44;
  k.channelWidth = 40;
  k.detailWidth = 78;
  k.detailGap = 8;
  k.detailBarLeft = 10;
  k.channelBarLeft = 13;
  k.barTop = 48;
  k.barHeight = 185;
  k.lamps = true;
  k.lampTop = 22;
  k.scaleTexts = OutputScaleTexts();
  return k;
}

// Column of the parameter panel: the sliders side by side over one row a
// parameter (caption, value box and, for ratio and knee, the up-down).
constexpr int kColumn = 130;
constexpr int kSliderTop = 24, kSliderHeight = 122;
// The five rows start at 150, 176, 202, 228 and 254. The last ends at 276, inside the column's
// height of 282, and the first starts 4 pixels below the sliders' end at 146.
constexpr int kRowTop = 150, kRowStep = 26, kRowHeight = 22;
// Captions start at 3 and so end at 61, one pixel before the boxes.
constexpr int kCaptionWidth = 58, kBoxLeft = 62;

// In the order of CompEditor's kinds.
const DynamicsParamSpec kParams[] = {
    {"lbCompThreshold", "isCompThreshold", "cvdCompThreshold", "+20.0dB", false, dyn::kCompThresholdMin,
     dyn::kCompThresholdMax, 2},
    {"lbCompAttack", "isCompAttack", "cvdCompAttack", "50ms", false, dyn::kAttackMin, dyn::kAttackMax, 10},
    {"lbCompRelease", "isCompRelease", "cvdCompRelease", "500ms", false, dyn::kReleaseMin, dyn::kReleaseMax, 50},
    {"lbCompRatio", "udCompRatio", "cvdCompRatio", "1:1.0", true, dyn::kRatioMin, dyn::kRatioMax, 1},
    {"lbCompKnee", "udCompKnee", "cvdCompKnee", "12dB", true, dyn::kKneeMin, dyn::kKneeMax, 1}};

void BuildColumn(const FormContext& ctx, QWidget* param, int c, int left) {
  using namespace build;
  LPanel* col = BuildChannelColumn(ctx, param, "Comp", c, QRect(left, 8, kColumn, 282), 18);
  // Counts only the parameters that get a slider, not the table index, so an up-down entry leaves
  // no gap. The three sliders stand at 10, 49 and 88, and the last ends at 120 of the column's 130
  // pixels.
  int slider = 0;
  for (const DynamicsParamSpec& p : kParams) {
    if (p.upDown) continue;
    Slider(col, ctx.Name(p.control, c), QRect(10 + slider++ * 39, kSliderTop, 32, kSliderHeight), p.min, p.max,
           Qt::Vertical, p.page, c);
  }
  int row = 0;
  // This pass takes every parameter, so the row follows the table order whether its control is a
  // slider or an up-down.
  for (const DynamicsParamSpec& p : kParams) {
    const int y = kRowTop + row++ * kRowStep;
    QLabel* caption = Label(col, ctx.Name(p.caption, c), QRect(3, y, kCaptionWidth, kRowHeight), QString(),
                            Qt::AlignLeft | Qt::AlignVCenter, c);
    // Eight columns share the page: the captions are a little smaller.
    QFont f = caption->font();
    // Needs a font sized in points, since pointSizeF() gives -1 for one sized in pixels.
    f.setPointSizeF(f.pointSizeF() - 1);
    caption->setFont(f);
    // A plain box is 64 pixels wide. Beside an up-down it is 47, leaving one pixel of gap and 16
    // for the up-down, so both kinds of row end at 126.
    const int boxWidth = p.upDown ? kColumn - kBoxLeft - 4 - 17 : kColumn - kBoxLeft - 4;
    ValueBox(col, ctx.Name(p.box, c), QRect(kBoxLeft, y, boxWidth, kRowHeight), QString::fromLatin1(p.initial), false,
             c);
    if (p.upDown) {
      auto* ud = new LUpDown(p.min, p.max, col);
      // The name comes from the same table field as a slider's, which is how Resolve finds
      // udCompRatio and udCompKnee.
      ud->setObjectName(ctx.Name(p.control, c));
      ud->setGeometry(kBoxLeft + boxWidth + 1, y, 16, kRowHeight);
      SetTag(ud, c);
    }
  }
}

}  // namespace

CompPageControls BuildCompPage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  CompPageControls page;
  // The start points, until the first load draws an output's curve.
  const TransferPlot curve = BuildTransferPlot(
      ctx, plot, {"lbCompName", 580, "ipComp", 21, 498, {{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}}, {19.8, 20.4}});
  page.lbCompName = curve.title;
  page.ipComp = curve.plot;
  const MeterStrip meters = BuildMeterStrip(ctx, plot, Meters(ctx));
  page.plLevelCompOut = meters.detail;
  page.lbHeadCompOut = meters.head;
  page.pbLimitCompOut = meters.lamp;
  page.pbLevelCompOut = meters.level;

  // Columns are 130 wide with 4 between them: output 0 starts at 6, output 1 at 140. The position
  // counts from the first output, but the channel passed on is offset by nIn.
  for (int o = 0; o < ctx.model.nOut; ++o) BuildColumn(ctx, param, ctx.model.nIn + o, 6 + o * (kColumn + 4));
  return page;
}

}  // namespace form
