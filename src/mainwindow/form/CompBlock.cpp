/*
 * Lays out the Comp page in two panels: the transfer curve and the output meters in one, a column
 * of controls for each output in the other. BuildCompPage creates everything and returns pointers
 * to the page-wide controls, while CompControls::Resolve finds those of a single output by name.
 * Outputs are numbered after the inputs, so output o is channel nIn + o in names and tags. The
 * plot and meters follow the window through layout rules; the columns have fixed places.
 */
#include "mainwindow/form/CompBlock.h"

#include "comm/model/DynamicsRanges.h"
#include "comm/protocol/LevelReply.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/MeterBuild.h"
#include "mainwindow/form/MeterScale.h"

namespace form {

// The prefixes must match those used in BuildMeters and BuildColumn; a name that differs leaves
// its pointer null and goes on the finder's missing list.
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

// Both axes cover -100 to 20, so a 1:1 curve runs straight from corner to corner. Channel 0 is the
// curve and channel 1 the marker, and the SetPoints calls in BuildCompPage depend on these
// indices.
void SetUpTransferPlot(LXYPlot* plot) {
  plot->SetXAxis(-100, 20);
  plot->SetYAxis(-100, 20);
  LXYPlot::Channel& curve = plot->ChannelAt(0);
  curve.colour = Qt::white;
  curve.width = 2;
  LXYPlot::Channel& marker = plot->ChannelAt(1);
  marker.colour = QColorOf(0x8080FF);
  marker.width = 5;
  marker.style = Qt::DotLine;
  marker.markers = true;
  marker.markerSize = 5;
}

namespace {

// Plot panel: the meters keep to the right edge, the output shown first, then
// one narrow panel an output.
constexpr int kMeterTop = 26;
// The pitch exceeds the width by 4, which is the gap between neighbouring panels.
constexpr int kChannelPitch = 44, kChannelWidth = 40;
constexpr int kDetailWidth = 78, kDetailGap = 8;
constexpr int kRightMargin = 16;
constexpr int kLampTop = 22, kBarTop = 48;
constexpr int kBarHeight = 185;  // at the base size; grows with the window

// Column of the parameter panel.
constexpr int kColumn = 130;
constexpr int kSliderTop = 24, kSliderHeight = 122;
// The last of the five rows ends at 150 + 4 * 26 + 22 = 276, inside the column's height of 282;
// the sliders above end at 146. A further row would need a taller column.
constexpr int kRowTop = 150, kRowStep = 26, kRowHeight = 22;
constexpr int kCaptionWidth = 58, kBoxLeft = 62;

void BuildMeters(const FormContext& ctx, QWidget* plot, CompPageControls& page) {
  using namespace build;
  const int n = ctx.model.nOut;
  // Distance from the right edge to the panel's left side. With 8 outputs it is 16 + 352 + 8 + 78
  // = 454, so the panel spans W - 454 to W - 376 and the first narrow one follows at W - 368.
  const int detailFromRight = kRightMargin + n * kChannelPitch + kDetailGap + kDetailWidth;
  // The names of this panel's controls end in a bare "Out", while those of a single output end in
  // its numbered suffix, such as "Out1". The exact-name search therefore keeps the two sets apart.
  page.plLevelCompOut = Panel(plot, QStringLiteral("plLevelCompOut"), QRect(), skin::kPanel);
  ctx.layout.Add(page.plLevelCompOut, [=](const LayoutSize& s) {
    return QRect(s.W - detailFromRight, kMeterTop, kDetailWidth, s.H - 473);
  });
  page.lbHeadCompOut = Title(page.plLevelCompOut, QStringLiteral("lbHeadCompOut"), QRect(2, 2, kDetailWidth - 4, 16),
                             QStringLiteral("Out 1"), Qt::AlignCenter);
  page.pbLimitCompOut = BuildMeter(page.plLevelCompOut, QStringLiteral("pbLimitCompOut"), QRect(10, kLampTop, 14, 22),
                                   MeterKind::Lamp, true);
  page.pbLevelCompOut = BuildMeter(page.plLevelCompOut, QStringLiteral("pbLevelCompOut"), QRect(), MeterKind::Output,
                                   false);
  ctx.layout.Add(page.pbLevelCompOut, [](const LayoutSize& s) { return QRect(10, kBarTop, 14, kBarHeight + s.t); });
  BuildMeterScale(ctx, page.plLevelCompOut, QStringLiteral("lbCompScale"), OutputScaleTexts(),
                  QPoint(28, kBarTop), kBarHeight);

  for (int o = 0; o < n; ++o) {
    const int c = ctx.model.nIn + o;
    // Counting down from n puts output 0 leftmost. With 8 outputs it starts at W - 368 and the
    // last one at W - 60, which ends at W - 20.
    const int fromRight = kRightMargin + (n - o) * kChannelPitch;
    LPanel* p = Panel(plot, ctx.Name("plLevelComp", c), QRect(), skin::kPanel);
    ctx.layout.Add(p, [=](const LayoutSize& s) { return QRect(s.W - fromRight, kMeterTop, kChannelWidth, s.H - 473); });
    Label(p, ctx.Name("lbLevelComp", c), QRect(0, 2, kChannelWidth, 16), ctx.Suffix(c), Qt::AlignCenter, c);
    BuildMeter(p, ctx.Name("pbLimitComp", c), QRect(13, kLampTop, 14, 22), MeterKind::Lamp, true, c);
    LProgressBar* bar = BuildMeter(p, ctx.Name("pbLevelComp", c), QRect(), MeterKind::Output, false, c);
    ctx.layout.Add(bar, [](const LayoutSize& s) { return QRect(13, kBarTop, 14, kBarHeight + s.t); });
  }
}

void BuildColumn(const FormContext& ctx, QWidget* param, int c, int left) {
  using namespace build;
  LPanel* col = Panel(param, ctx.Name("plComp", c), QRect(left, 8, kColumn, 282), skin::kPanel);
  auto* name = new LMouseLabel(ctx.Suffix(c), col);
  name->setObjectName(ctx.Name("lbComp", c));
  name->setGeometry(4, 4, kColumn - 8, 18);
  name->setAlignment(Qt::AlignCenter);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  SetTag(name, c);

  // The three sliders side by side, in the order of the rows below them.
  struct SliderSpec {
    const char* name;
    int min, max, page;
  };
  const SliderSpec sliders[] = {{"isCompThreshold", dyn::kCompThresholdMin, dyn::kCompThresholdMax, 2},
                                {"isCompAttack", dyn::kAttackMin, dyn::kAttackMax, 10},
                                {"isCompRelease", dyn::kReleaseMin, dyn::kReleaseMax, 50}};
  // The sliders stand at x = 10, 49 and 88, so the last one ends at 120 in a column 130 wide.
  for (int i = 0; i < 3; ++i)
    Slider(col, ctx.Name(sliders[i].name, c), QRect(10 + i * 39, kSliderTop, 32, kSliderHeight), sliders[i].min,
           sliders[i].max, Qt::Vertical, sliders[i].page, c);

  // A row a parameter: its caption and value box, the up-down beside the box.
  struct RowSpec {
    const char* caption;
    const char* box;
    const char* initial;
    const char* upDown;
    int max;
  };
  // A null upDown marks a value that has a slider instead, and its max is then unused. The first
  // three rows must stay in the order of the sliders above them.
  const RowSpec rows[] = {{"lbCompThreshold", "cvdCompThreshold", "+20.0dB", nullptr, 0},
                          {"lbCompAttack", "cvdCompAttack", "50ms", nullptr, 0},
                          {"lbCompRelease", "cvdCompRelease", "500ms", nullptr, 0},
                          {"lbCompRatio", "cvdCompRatio", "1:1.0", "udCompRatio", dyn::kRatioMax},
                          {"lbCompKnee", "cvdCompKnee", "12dB", "udCompKnee", dyn::kKneeMax}};
  for (int r = 0; r < 5; ++r) {
    const RowSpec& row = rows[r];
    const int y = kRowTop + r * kRowStep;
    QLabel* caption = Label(col, ctx.Name(row.caption, c), QRect(3, y, kCaptionWidth, kRowHeight), QString(),
                            Qt::AlignLeft | Qt::AlignVCenter, c);
    // Eight columns share the page: the captions are a little smaller.
    QFont f = caption->font();
    f.setPointSizeF(f.pointSizeF() - 1);
    caption->setFont(f);
    // The 17 pixels taken off hold the up-down, 16 wide, and a gap of 1. The box is 47 wide beside
    // an up-down and 64 without one, so both kinds of row end at x = 126.
    const int boxWidth = row.upDown ? kColumn - kBoxLeft - 4 - 17 : kColumn - kBoxLeft - 4;
    ValueBox(col, ctx.Name(row.box, c), QRect(kBoxLeft, y, boxWidth, kRowHeight), QString::fromLatin1(row.initial),
             false, c);
    if (row.upDown) {
      auto* ud = new LUpDown(0, row.max, col);
      ud->setObjectName(ctx.Name(row.upDown, c));
      ud->setGeometry(kBoxLeft + boxWidth + 1, y, 16, kRowHeight);
      SetTag(ud, c);
    }
  }
}

}  // namespace

CompPageControls BuildCompPage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  using namespace build;
  CompPageControls page;
  page.lbCompName = Title(plot, QStringLiteral("lbCompName"), QRect());
  ctx.layout.Add(page.lbCompName, [](const LayoutSize& s) { return QRect(24, 4, s.W - 580, 20); });
  page.ipComp = new LXYPlot(plot);
  page.ipComp->setObjectName(QStringLiteral("ipComp"));
  SetUpTransferPlot(page.ipComp);
  // The start points, until the first load draws an output's curve.
  page.ipComp->SetPoints(0, {{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}});
  page.ipComp->SetPoints(1, {{19.8, 20.4}});
  // The plot ends at W - 477, while the meters begin at W - 454 with 8 outputs. A ninth would move
  // them to W - 498, over the plot, so a larger model needs a narrower plot.
  ctx.layout.Add(page.ipComp, [](const LayoutSize& s) { return QRect(21, 26, s.W - 498, s.H - 490); });
  BuildMeters(ctx, plot, page);

  // Columns are 134 apart: the first starts at x = 6, and an eighth would start at 944 and end at
  // 1074.
  for (int o = 0; o < ctx.model.nOut; ++o) BuildColumn(ctx, param, ctx.model.nIn + o, 6 + o * (kColumn + 4));
  return page;
}

}  // namespace form
