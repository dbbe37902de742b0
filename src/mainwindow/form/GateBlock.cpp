/*
 * Builds the Gate page: BuildGatePage makes the title and the transfer plot, lets BuildMeters fill
 * in the meter fields of the same GatePageControls, then adds a parameter column for each input.
 * Controls that exist once are returned directly, while those repeated for each input are found
 * later by name through GateControls::Resolve. Controls on the plot panel that follow the window
 * are created with an empty rectangle and get their place from the rule registered with the
 * layout. The parameter columns have fixed places.
 */
#include "mainwindow/form/GateBlock.h"

#include "comm/model/DynamicsRanges.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LXYPlot.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/CompBlock.h"
#include "mainwindow/form/MeterBuild.h"
#include "mainwindow/form/MeterScale.h"

namespace form {

// One input's controls lie on two panels: pbLevelGate is on the plot panel, the rest in the
// input's column. The shared channel suffix ties them together.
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
  find(pbLevelGate, "pbLevelGate");
}

namespace {

// Plot panel: the meters keep to the right edge, the input shown first, then
// one narrow panel an input.
constexpr int kMeterTop = 26;
constexpr int kChannelPitch = 36, kChannelWidth = 32;
constexpr int kDetailWidth = 70, kDetailGap = 6;
constexpr int kRightMargin = 16;
constexpr int kBarTop = 22;
constexpr int kBarHeight = 208;  // at the base size; grows with the window

// Column of the parameter panel: four parameters side by side.
constexpr int kColumn = 252;
constexpr int kParamPitch = 62;

// Places are measured from the right edge, so the meters keep their width and the plot takes up
// the change when the window widens.
void BuildMeters(const FormContext& ctx, QWidget* plot, GatePageControls& page) {
  using namespace build;
  const int n = ctx.model.nIn;
  // With 4 inputs this is 16 + 4 * 36 + 6 + 70 = 236: the panel spans W - 236 to W - 166, and the
  // first narrow panel starts 6 pixels on, at W - 160.
  const int detailFromRight = kRightMargin + n * kChannelPitch + kDetailGap + kDetailWidth;
  page.plLevelGateIn = Panel(plot, QStringLiteral("plLevelGateIn"), QRect(), skin::kPanel);
  // Captured by value, because the rule runs again on later layouts, when this function's locals
  // are gone.
  ctx.layout.Add(page.plLevelGateIn, [=](const LayoutSize& s) {
    return QRect(s.W - detailFromRight, kMeterTop, kDetailWidth, s.H - 473);
  });
  page.lbHeadGateIn = Title(page.plLevelGateIn, QStringLiteral("lbHeadGateIn"), QRect(2, 2, kDetailWidth - 4, 16),
                            QStringLiteral("In A"), Qt::AlignCenter);
  page.pbLevelGateIn = BuildMeter(page.plLevelGateIn, QStringLiteral("pbLevelGateIn"), QRect(), MeterKind::Input,
                                  false);
  ctx.layout.Add(page.pbLevelGateIn, [](const LayoutSize& s) { return QRect(10, kBarTop, 14, kBarHeight + s.t); });
  // The scale shares the bar's top and base height so that its marks line up with the level; a
  // change to one must be made to the other. It starts at x = 28, just right of the bar's end at
  // 24.
  BuildMeterScale(ctx, page.plLevelGateIn, QStringLiteral("lbGateScale"), InputScaleTexts(), QPoint(28, kBarTop),
                  kBarHeight);

  for (int c = 0; c < n; ++c) {
    // The first input is leftmost: with 4 inputs, c = 0 gives 160 from the right edge and c = 3
    // gives 52.
    const int fromRight = kRightMargin + (n - c) * kChannelPitch;
    LPanel* p = Panel(plot, ctx.Name("plLevelGate", c), QRect(), skin::kPanel);
    ctx.layout.Add(p, [=](const LayoutSize& s) { return QRect(s.W - fromRight, kMeterTop, kChannelWidth, s.H - 473); });
    Label(p, ctx.Name("lbLevelGate", c), QRect(0, 2, kChannelWidth, 16), ctx.Suffix(c), Qt::AlignCenter, c);
    LProgressBar* bar = BuildMeter(p, ctx.Name("pbLevelGate", c), QRect(), MeterKind::Input, false, c);
    ctx.layout.Add(bar, [](const LayoutSize& s) { return QRect(9, kBarTop, 14, kBarHeight + s.t); });
  }
}

void BuildColumn(const FormContext& ctx, QWidget* param, int c, int left) {
  using namespace build;
  LPanel* col = Panel(param, ctx.Name("plGate", c), QRect(left, 8, kColumn, 282), skin::kPanel);
  auto* name = new LMouseLabel(ctx.Suffix(c), col);
  name->setObjectName(ctx.Name("lbGate", c));
  name->setGeometry(4, 4, kColumn - 8, 20);
  name->setAlignment(Qt::AlignCenter);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  SetTag(name, c);

  struct ParamSpec {
    const char* caption;
    const char* slider;
    const char* box;
    const char* initial;
    int min, max, page;
  };
  // One row a parameter, in the order shown from left to right. The prefixes must match those in
  // GateControls::Resolve, and a fifth row would also need the loop's count and the column's width
  // changed.
  const ParamSpec params[] = {
      {"lbGateThreshold", "isGateThreshold", "cvdGateThreshold", "+ 0.0dB", dyn::kGateThresholdMin,
       dyn::kGateThresholdMax, 2},
      {"lbGateAttack", "isGateAttack", "cvdGateAttack", "1ms", dyn::kAttackMin, dyn::kAttackMax, 10},
      {"lbGateRelease", "isGateRelease", "cvdGateRelease", "100ms", dyn::kReleaseMin, dyn::kReleaseMax, 50},
      {"lbGateHold", "isGateHold", "cvdGateHold", "100ms", dyn::kHoldMin, dyn::kHoldMax, 10}};
  for (int j = 0; j < 4; ++j) {
    const ParamSpec& p = params[j];
    // The four places are 4, 66, 128 and 190; the last caption ends at 250, just inside the
    // column's 252.
    const int x = 4 + j * kParamPitch;
    Label(col, ctx.Name(p.caption, c), QRect(x, 26, kParamPitch - 2, 18), QString(), Qt::AlignCenter, c);
    Slider(col, ctx.Name(p.slider, c), QRect(x + 14, 46, 32, 196), p.min, p.max, Qt::Vertical, p.page, c);
    ValueBox(col, ctx.Name(p.box, c), QRect(x + 1, 248, kParamPitch - 4, 24), QString::fromLatin1(p.initial), false, c);
  }
}

}  // namespace

GatePageControls BuildGatePage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  using namespace build;
  GatePageControls page;
  page.lbGateName = Title(plot, QStringLiteral("lbGateName"), QRect());
  ctx.layout.Add(page.lbGateName, [](const LayoutSize& s) { return QRect(24, 4, s.W - 318, 20); });
  page.ipGate = new LXYPlot(plot);
  page.ipGate->setObjectName(QStringLiteral("ipGate"));
  SetUpTransferPlot(page.ipGate);
  // The start points, until the first load draws an input's curve.
  page.ipGate->SetPoints(0, {{20, 20}, {-90, -90}, {-90, -100}});
  // A second set with a single point, set slightly off the corner at (-90, -90) where the first
  // set's line turns straight down.
  page.ipGate->SetPoints(1, {{-89.8, -90.4}});
  // This width does not depend on the number of inputs. The plot ends at W - 251, which is 15
  // pixels short of the meter panel when there are 4 inputs; a wider meter area needs a narrower
  // plot.
  ctx.layout.Add(page.ipGate, [](const LayoutSize& s) { return QRect(12, 26, s.W - 263, s.H - 490); });
  BuildMeters(ctx, plot, page);

  // Columns repeat every 262 pixels: input 0 starts at 10, input 1 at 272.
  for (int c = 0; c < ctx.model.nIn; ++c) BuildColumn(ctx, param, c, 10 + c * (kColumn + 10));
  return page;
}

}  // namespace form
