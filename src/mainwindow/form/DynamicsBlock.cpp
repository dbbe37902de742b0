/*
 * Builds the parts a dynamics page is put together from: a transfer plot, a strip of meters at its
 * right and the named panel of a channel's column. A page describes its plot and strip in a spec
 * and gets back pointers to the controls that serve the whole page; those of a single channel are
 * told apart by the suffix in their object names. Plot and meters start with an empty rectangle
 * and register a rule in ctx.layout that works out the real one from the window's size, while
 * columns take a fixed place.
 */
#include "mainwindow/form/DynamicsBlock.h"

#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LXYPlot.h"
#include "controls/widgets/QtColour.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/form/MeterScale.h"

namespace form {

namespace {

// Both strips keep to the plot panel's right edge, their panels as tall as the plot.
constexpr int kMeterTop = 26;
constexpr int kRightMargin = 16;
constexpr int kBarWidth = 14;
constexpr int kLampHeight = 22;

// "plLevel", "Gate" and "In" give plLevelGateIn, the shown channel's panel; with "InA" as the end
// it is plLevelGateInA, one channel's own.
QString Name(const char* prefix, const char* page, const QString& end) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(page) + end;
}

}  // namespace

void SetUpTransferPlot(LXYPlot* plot) {
  // Both axes cover the same range, so output equal to input lies on the diagonal.
  // BuildTransferPlot fills these channels by number: 0 has to stay the curve and 1 the marker.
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

TransferPlot BuildTransferPlot(const FormContext& ctx, QWidget* plotPanel, const TransferPlotSpec& plan) {
  TransferPlot built;
  built.title = build::Title(plotPanel, QString::fromLatin1(plan.title), QRect());
  const int titleShorter = plan.titleShorter;
  ctx.layout.Add(built.title, [=](const LayoutSize& s) { return QRect(24, 4, s.W - titleShorter, 20); });
  built.plot = new LXYPlot(plotPanel);
  built.plot->setObjectName(QString::fromLatin1(plan.plot));
  SetUpTransferPlot(built.plot);
  built.plot->SetPoints(0, plan.startLine);
  built.plot->SetPoints(1, {plan.startMarker});
  // Copied out first, as [=] on plan would copy the whole spec, its vector of points included,
  // into the rule.
  const int left = plan.plotLeft, narrower = plan.plotNarrower;
  ctx.layout.Add(built.plot, [=](const LayoutSize& s) { return QRect(left, 26, s.W - narrower, s.H - 490); });
  return built;
}

MeterStrip BuildMeterStrip(const FormContext& ctx, QWidget* plotPanel, const MeterStripSpec& k) {
  using namespace build;
  const int n = k.channels;
  const QString side = QString::fromLatin1(k.side);
  // What the layout rules need.
  const int detailWidth = k.detailWidth, channelWidth = k.channelWidth;
  const int detailBarLeft = k.detailBarLeft, channelBarLeft = k.channelBarLeft;
  const int barTop = k.barTop, barHeight = k.barHeight;
  MeterStrip strip;

  // The shown channel's panel: its name, lamp, bar and scale.
  const int detailFromRight = kRightMargin + n * k.channelPitch + k.detailGap + k.detailWidth;
  strip.detail = Panel(plotPanel, Name("plLevel", k.page, side), QRect(), skin::kPanel);
  // Four channels at pitch 36 with gap 6 and width 70 give 16 + 144 + 6 + 70 = 236. The panel then
  // ends at W - 166, 6 pixels short of the first channel's panel at W - 160.
  ctx.layout.Add(strip.detail, [=](const LayoutSize& s) {
    return QRect(s.W - detailFromRight, kMeterTop, detailWidth, s.H - 473);
  });
  strip.head = Title(strip.detail, Name("lbHead", k.page, side), QRect(2, 2, detailWidth - 4, 16), k.headText,
                     Qt::AlignCenter);
  if (k.lamps)
    strip.lamp = BuildMeter(strip.detail, Name("pbLimit", k.page, side),
                            QRect(detailBarLeft, k.lampTop, kBarWidth, kLampHeight), MeterKind::Lamp, true);
  strip.level = BuildMeter(strip.detail, Name("pbLevel", k.page, side), QRect(), k.kind, false);
  ctx.layout.Add(strip.level, [=](const LayoutSize& s) {
    return QRect(detailBarLeft, barTop, kBarWidth, barHeight + s.t);
  });
  // The scale gets the same barTop and barHeight as the bar's rule above; with other values its
  // labels would miss the segment edges.
  BuildMeterScale(ctx, strip.detail, QStringLiteral("lb") + QString::fromLatin1(k.page) + QStringLiteral("Scale"),
                  k.scaleTexts, QPoint(28, barTop), barHeight);

  // One narrow panel a channel: its name, lamp and bar.
  for (int i = 0; i < n; ++i) {
    // i is the place in the strip and c the model's channel number, which names and tags use. They
    // differ as soon as firstChannel is not 0.
    const int c = k.firstChannel + i;
    const QString suffix = ctx.Suffix(c);
    const int fromRight = kRightMargin + (n - i) * k.channelPitch;
    LPanel* p = Panel(plotPanel, Name("plLevel", k.page, suffix), QRect(), skin::kPanel);
    ctx.layout.Add(p, [=](const LayoutSize& s) { return QRect(s.W - fromRight, kMeterTop, channelWidth, s.H - 473); });
    Label(p, Name("lbLevel", k.page, suffix), QRect(0, 2, channelWidth, 16), suffix, Qt::AlignCenter, c);
    if (k.lamps)
      BuildMeter(p, Name("pbLimit", k.page, suffix), QRect(channelBarLeft, k.lampTop, kBarWidth, kLampHeight),
                 MeterKind::Lamp, true, c);
    // Not part of the returned strip: a channel's bar is reached by its name, as
    // GateControls::Resolve does.
    LProgressBar* bar = BuildMeter(p, Name("pbLevel", k.page, suffix), QRect(), k.kind, false, c);
    ctx.layout.Add(bar, [=](const LayoutSize& s) { return QRect(channelBarLeft, barTop, kBarWidth, barHeight + s.t); });
  }
  return strip;
}

LPanel* BuildChannelColumn(const FormContext& ctx, QWidget* paramPanel, const char* page, int c, const QRect& place,
                           int nameHeight) {
  LPanel* col = build::Panel(paramPanel, Name("pl", page, ctx.Suffix(c)), place, skin::kPanel);
  // GateControls::lbGate is an LMouseLabel pointer, so the name has to be of that class.
  auto* name = new LMouseLabel(ctx.Suffix(c), col);
  name->setObjectName(Name("lb", page, ctx.Suffix(c)));
  name->setGeometry(4, 4, place.width() - 8, nameHeight);
  name->setAlignment(Qt::AlignCenter);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  SetTag(name, c);
  return col;
}

}  // namespace form
