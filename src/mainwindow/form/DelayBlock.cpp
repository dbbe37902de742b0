#include "mainwindow/form/DelayBlock.h"

#include <QFontMetrics>

#include <algorithm>

#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

void DelayControls::Resolve(ControlFinder& find) {
  find(isDelay, "isDelay");
  find(cvdDelay, "cvdDelay");
  find(imDelay, "imDelay");
  find(lbDelayLine, "lbDelayLine");
  find(lbFftDelayTime, "lbFftDelayTime");
}

namespace {

// Design widths of the lines at the base size; they widen with the window.
constexpr int kInputLineWidth = 475;
constexpr int kOutputLineWidth = 470;
constexpr int kRowPanelHeight = 234;  // the line panels' height at the base size
constexpr QColor kMarkerColour(0xff, 0xc8, 0x30);

// Top of row r of n at the base size: rows share the panel evenly.
int RowTop(int r, int n) {
  const int step = kRowPanelHeight / (n > 0 ? n : 1);
  return r * step + (step - kDelayMarkerSize) / 2;
}

// A dash of the delay line is 6 pixels wide whatever the font: the marker's
// distance from the line's start, divided by 6, is the number of dashes.
void SpaceDashes(QLabel* line) {
  QFont f = line->font();
  const int advance = QFontMetrics(f).horizontalAdvance(QLatin1Char('-'));
  f.setLetterSpacing(QFont::AbsoluteSpacing, 6 - advance);
  line->setFont(f);
}

// The longest delay texts must fit where they are shown: beside a marker at
// the line's end the time label has the panel's last pixels, and a value box
// its column. The font is made small enough for them.
constexpr int kTimeTextRoom = 62;
void FitLongestText(QWidget* w, int room) {
  QFont f = w->font();
  const auto widest = [](const QFont& font) {
    const QFontMetrics fm(font);
    return std::max(fm.horizontalAdvance(QStringLiteral("680.000 ms")), fm.horizontalAdvance(QStringLiteral("766.329 ft")));
  };
  while (widest(f) > room && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.5);
  w->setFont(f);
}

void BuildLine(const FormContext& ctx, LPanel* panel, int c, int row, int rows, int lineWidth, int divisor) {
  using namespace build;
  const int top = RowTop(row, rows);
  // Row r moves down by (r + 1) * (t / divisor) as the window grows.
  const auto down = [row, divisor](const LayoutSize& s) { return (row + 1) * (s.t / divisor); };

  QLabel* name = Label(panel, ctx.Name("lbDelayName", c), QRect(), ctx.Suffix(c), Qt::AlignLeft | Qt::AlignVCenter, c);
  TextColour(name, skin::kText);
  ctx.layout.Add(name, [=](const LayoutSize& s) { return QRect(4, top + 6 + down(s), 36, 18); });

  auto* line = new LMouseLabel(panel);
  line->setObjectName(ctx.Name("lbDelayLine", c));
  SetTag(line, c);
  line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  line->setStyleSheet(QStringLiteral("color: #ffc830; background: transparent;"));
  SpaceDashes(line);
  ctx.layout.Add(line, [=](const LayoutSize& s) {
    return QRect(kDelayLineStart, top + down(s), lineWidth + s.h, kDelayMarkerSize);
  });

  // The marker and its time label keep the left the delay gives them.
  auto* marker = new LMarkerImage(kMarkerColour, panel);
  marker->setObjectName(ctx.Name("imDelay", c));
  SetTag(marker, c);
  ctx.layout.Add(marker, [=](const LayoutSize& s) {
    return QRect(marker->x() > 0 ? marker->x() : kDelayLineStart, top + down(s), kDelayMarkerSize,
                 kDelayMarkerSize);
  });
  QLabel* time = Label(panel, ctx.Name("lbFftDelayTime", c), QRect(), QStringLiteral("0.00ms"),
                       Qt::AlignLeft | Qt::AlignVCenter, c);
  TextColour(time, skin::kText);
  FitLongestText(time, kTimeTextRoom);
  time->setAttribute(Qt::WA_TransparentForMouseEvents);
  ctx.layout.Add(time, [=](const LayoutSize& s) {
    const int left = time->x() > 0 ? time->x() : kDelayLineStart + kDelayMarkerSize;
    return QRect(left, top + down(s) + kDelayMarkerSize / 4, 90, 18);
  });
  marker->raise();
}

// The slider and value box of channel c in the parameter panel; the box
// takes the longest delay text ("680.000 ms").
constexpr int kColumn = 78;
void BuildColumn(const FormContext& ctx, QWidget* param, int c, int left) {
  using namespace build;
  Title(param, ctx.Name("lbDelayParamName", c), QRect(left, 24, kColumn - 4, 18), ctx.Suffix(c), Qt::AlignCenter, c);
  Slider(param, ctx.Name("isDelay", c), QRect(left + (kColumn - 2) / 2 - 16, 44, 32, 198), 0, kMaxDelay,
         Qt::Vertical, 96, c);
  LEditBox* box =
      ValueBox(param, ctx.Name("cvdDelay", c), QRect(left, 248, kColumn - 2, 24), QStringLiteral("0.00ms"), false, c);
  FitLongestText(box, box->width() - 10);  // the box's frame and margins take the rest
}

}  // namespace

DelayPageControls BuildDelayPage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  using namespace build;
  const models::ModelParams& m = ctx.model;
  DelayPageControls page;
  page.lbFftDelayIn = Title(plot, QStringLiteral("lbFftDelayIn"), QRect(24, 4, 200, 20));
  page.lbFftDelayOut = Title(plot, QStringLiteral("lbFftDelayOut"), QRect());
  ctx.layout.Add(page.lbFftDelayOut, [](const LayoutSize& s) { return QRect(s.h + 563, 4, 200, 20); });
  page.plFftDelayIn = Panel(plot, QStringLiteral("plFftDelayIn"), QRect(), skin::kPlot);
  ctx.layout.Add(page.plFftDelayIn, [](const LayoutSize& s) { return QRect(20, 26, s.h + 520, s.H - 486); });
  page.plFftDelayOut = Panel(plot, QStringLiteral("plFftDelayOut"), QRect(), skin::kPlot);
  ctx.layout.Add(page.plFftDelayOut, [](const LayoutSize& s) { return QRect(s.h + 560, 26, s.h + 520, s.H - 486); });

  for (int c = 0; c < m.channels(); ++c) {
    const bool input = m.isInput(c);
    const int row = input ? c : c - m.nIn;
    BuildLine(ctx, input ? page.plFftDelayIn : page.plFftDelayOut, c, row, input ? m.nIn : m.nOut,
              input ? kInputLineWidth : kOutputLineWidth,
              input ? m.window.inputRowDivisor : m.window.delayOutputRowDivisor);
  }

  // Parameter panel: the inputs' columns, the outputs', then the unit buttons.
  constexpr int kFirst = 12;
  const int outputsLeft = kFirst + m.nIn * kColumn + 14;
  page.lbDelayInput = Title(param, QStringLiteral("lbDelayInput"), QRect(kFirst, 4, 200, 20));
  page.lbDelayOutput = Title(param, QStringLiteral("lbDelayOutput"), QRect(outputsLeft, 4, 200, 20));
  for (int c = 0; c < m.channels(); ++c)
    BuildColumn(ctx, param, c, m.isInput(c) ? kFirst + c * kColumn : outputsLeft + (c - m.nIn) * kColumn);

  // Right of the widest model's columns (4 + 8 of them).
  LPanel* unit = Panel(param, QStringLiteral("plDelayUnit"), QRect(kFirst + 12 * kColumn + 24, 28, 100, 146),
                       skin::kPanel);
  page.lbDelayUnit = Title(unit, QStringLiteral("lbDelayUnit"), QRect(8, 6, 84, 20));
  // The three unit buttons form one group: exactly one is down.
  LBmpButton* units[3];
  for (int u = 0; u < 3; ++u) {
    units[u] = Button(unit, QStringLiteral("rzbUnit%1").arg(u), QRect(8, 34 + u * 36, 84, 28), QString(),
                      skin::ToggleButton(), 0, u);
    units[u]->setGroupIndex(1);
  }
  page.rzbUnit0 = units[0];
  page.rzbUnit1 = units[1];
  page.rzbUnit2 = units[2];
  page.rzbUnit0->setDown(true);
  return page;
}

}  // namespace form
