/*
 * Builds the routing diagram: input rows on the left, output rows on the right and a paint box
 * between them for the connecting lines. The rows take their heights from MatrixBoxTop,
 * MatrixLineStartY and MatrixLineEndY, so a line drawn with the same functions meets the middle of
 * its row. As the window widens, the input rows, the box and the output rows each grow by a third
 * of the extra width, and Spread shifts the labels inside the rows to match.
 * MatrixControls::Resolve later finds a channel's controls by the names given here.
 */
#include "mainwindow/form/MatrixBlock.h"

#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LPaintBox.h"
#include "mainwindow/BuildHelpers.h"

namespace form {

// The builder and Resolve both take the name from here. c is the channel index of an output, not
// its output number: with 4 inputs, input 1 and c = 6 give "rzbBMatrixOut3".
QString RoutingButtonName(const models::ModelParams& model, int input, int c) {
  return QStringLiteral("rzb%1MatrixOut%2").arg(QChar('A' + input)).arg(c - model.nIn + 1);
}

int MatrixBoxTop(int extraHeight) { return 42 + extraHeight / 9; }

// The result is relative to the top of the paint box. The range check also protects the division,
// since no index passes it when there are no inputs. Dividing before multiplying keeps the steps
// between rows equal: 90 extra pixels over 4 inputs move input 2 by 22 * 2 = 44.
int MatrixLineStartY(const models::ModelParams& model, int extraHeight, int input) {
  if (input < 0 || input >= model.nIn) return 0;
  return (extraHeight / model.nIn) * input + model.window.matrixInputY[static_cast<std::size_t>(input)];
}

// Dividing by one more than the number of outputs leaves a share of the extra height below the
// last row as well: with 8 outputs and 90 extra pixels, the first row moves by 10 and the last by
// 80.
int MatrixLineEndY(const models::ModelParams& model, int extraHeight, int output) {
  if (output < 0 || output >= model.nOut) return 0;
  return (extraHeight / (model.nOut + 1)) * (output + 1) + model.window.matrixOutputY[static_cast<std::size_t>(output)];
}

// Null entries are skipped because inputs have no mute, crossover or compressor label and outputs
// no HP/LP or gate label. The order is not the order on screen, so callers must not read a
// position from the index.
std::vector<LMouseLabel*> MatrixControls::ChainLabels() const {
  std::vector<LMouseLabel*> out;
  for (LMouseLabel* l : {lbMatrixGain, lbMatrixHpLp, lbMatrixPeq, lbMatrixPhase, lbMatrixMute, lbMatrixXover,
                         lbMatrixDelay, lbMatrixComp, lbMatrixGate, lbMatrixChName})
    if (l) out.push_back(l);
  return out;
}

void MatrixControls::Resolve(ControlFinder& find, const models::ModelParams& model, int c) {
  find(lbMatrixName, "lbMatrixName");
  find(lbMatrixChName, "lbMatrixChName");
  find(lbMatrixGain, "lbMatrixGain");
  find(lbMatrixPeq, "lbMatrixPeq");
  find(lbMatrixPhase, "lbMatrixPhase");
  find(lbMatrixDelay, "lbMatrixDelay");
  if (model.isInput(c)) {
    find(lbMatrixHpLp, "lbMatrixHpLp");
    find(lbMatrixGate, "lbMatrixGate");
    return;
  }
  find(lbMatrixMute, "lbMatrixMute");
  find(lbMatrixXover, "lbMatrixXover");
  find(lbMatrixComp, "lbMatrixComp");
  find(rzgMatrix, "rzgMatrix");
  // Routing buttons are looked up by full name, because theirs holds an input letter and an output
  // number instead of ending in the channel's suffix.
  for (int i = 0; i < model.nIn; ++i) find.Named(rzbMatrix[static_cast<std::size_t>(i)], RoutingButtonName(model, i, c));
}

namespace {

constexpr int kBoxLeft = 465;
constexpr int kBoxWidth = 97;
constexpr int kInputRowWidth = 458;
constexpr int kOutputRowWidth = 546;

LMouseLabel* ChainLabel(QWidget* row, const QString& name, const QString& text, int c) {
  auto* l = new LMouseLabel(text, row);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  SetTag(l, c);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 0.85);
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("QLabel { color: #dce3ea; background: #3a4554; border: 1px solid #0e1217; }"));
  return l;
}

// A label k of a row, spread over v/3 in `parts` as the window widens.
void Spread(const FormContext& ctx, QWidget* label, QRect base, int k, int parts) {
  // Label k moves by k parts of the row's growth: with s.v = 240 the row grows by 80, so k = 2 of
  // 8 moves 20. A label with k equal to parts keeps its distance from the right edge.
  ctx.layout.Add(label, [=](const LayoutSize& s) { return base.translated(k * (s.v / 3) / parts, 0); });
}

void BuildInputRow(const FormContext& ctx, QWidget* plot, int c) {
  using namespace build;
  const models::ModelParams& m = ctx.model;
  // The row's middle where its lines start.
  LPanel* row = Panel(plot, ctx.Name("plMatrixRow", c), QRect(), skin::kPanel);
  // m refers to the model itself, not to ctx, so the model must live as long as the layout runs
  // this rule. Subtracting 12, half the row's height, centres the row on its line.
  ctx.layout.Add(row, [&m, c](const LayoutSize& s) {
    return QRect(4, MatrixBoxTop(s.t) + MatrixLineStartY(m, s.t, c) - 12, kInputRowWidth + s.v / 3, 24);
  });
  QLabel* caption = Title(row, ctx.Name("lbMatrixName", c), QRect(), ctx.Suffix(c), Qt::AlignCenter, c);
  Spread(ctx, caption, QRect(2, 2, 34, 20), 0, 8);
  LMouseLabel* name = ChainLabel(row, ctx.Name("lbMatrixChName", c), QString(), c);
  // This replaces the whole style sheet set by ChainLabel, so the border has to be repeated.
  name->setStyleSheet(QStringLiteral("QLabel { color: #00ff00; background: #101620; border: 1px solid #0e1217; }"));
  Spread(ctx, name, QRect(38, 2, 60, 20), 1, 8);
  const std::pair<const char*, const char*> chain[] = {{"lbMatrixGain", "GAIN"},  {"lbMatrixGate", "GATE"},
                                                       {"lbMatrixPeq", "PEQ"},    {"lbMatrixHpLp", "HP/LP"},
                                                       {"lbMatrixPhase", "PHASE"}, {"lbMatrixDelay", "DELAY"}};
  // The caption and the name took steps 0 and 1, so the chain goes on from 2.
  int k = 2;
  for (const auto& [prefix, text] : chain) {
    Spread(ctx, ChainLabel(row, ctx.Name(prefix, c), QString::fromLatin1(text), c), QRect(100 + (k - 2) * 58, 2, 54, 20),
           k, 8);
    ++k;
  }
}

void BuildOutputRow(const FormContext& ctx, QWidget* plot, int c) {
  using namespace build;
  const models::ModelParams& m = ctx.model;
  const int o = c - m.nIn;
  // The row's middle where the lines to it end.
  LGroupBox* row = Group(plot, ctx.Name("rzgMatrix", c), QRect());
  row->setStyleSheet(QStringLiteral("QGroupBox { background: #2f3743; border: 1px solid #0e1217; }"));
  ctx.layout.Add(row, [&m, o](const LayoutSize& s) {
    // The left edge, 562 plus two thirds of the extra width, is exactly where the paint box ends,
    // so lines reach the row without a gap.
    return QRect(kBoxLeft + kBoxWidth + 2 * (s.v / 3), MatrixBoxTop(s.t) + MatrixLineEndY(m, s.t, o) - 13,
                 kOutputRowWidth + s.v / 3, 26);
  });
  // The routing buttons, one a toggle of its own group.
  for (int i = 0; i < m.nIn; ++i) {
    // The tag is the input i, unlike the row's labels, which carry the output's channel c.
    // Separate groups let several inputs feed one output.
    LBmpButton* b = Button(row, RoutingButtonName(m, i, c), QRect(), ctx.Suffix(i), skin::ToggleButton(), i + 1, i);
    Spread(ctx, b, QRect(3 + i * 32, 2, 30, 22), 0, 9);
  }
  const int chainLeft = 6 + m.nIn * 32;
  const std::pair<const char*, const char*> chain[] = {{"lbMatrixXover", "XOVER"}, {"lbMatrixPeq", "PEQ"},
                                                       {"lbMatrixGain", "GAIN"},   {"lbMatrixComp", "COMP"},
                                                       {"lbMatrixPhase", "PHASE"}, {"lbMatrixDelay", "DELAY"},
                                                       {"lbMatrixMute", "MUTE"}};
  int k = 1;
  for (const auto& [prefix, text] : chain) {
    Spread(ctx, ChainLabel(row, ctx.Name(prefix, c), QString::fromLatin1(text), c),
           QRect(chainLeft + (k - 1) * 45, 3, 43, 20), k, 9);
    ++k;
  }
  // With 4 inputs the chain starts at 134, the caption at 449 and the name at 487, ending at 545
  // in a row 546 wide, so there is no room to spare at the base size.
  const int nameLeft = chainLeft + 7 * 45;
  QLabel* caption = Title(row, ctx.Name("lbMatrixName", c), QRect(), ctx.Suffix(c), Qt::AlignCenter, c);
  caption->setStyleSheet(QStringLiteral("color: #dce3ea;"));  // the row's style sheet would leave it black
  Spread(ctx, caption, QRect(nameLeft, 3, 36, 20), 8, 9);
  LMouseLabel* name = ChainLabel(row, ctx.Name("lbMatrixChName", c), QString(), c);
  name->setStyleSheet(QStringLiteral("QLabel { color: #00ff00; background: #101620; border: 1px solid #0e1217; }"));
  Spread(ctx, name, QRect(nameLeft + 38, 3, 58, 20), 9, 9);
}

}  // namespace

MatrixPageControls BuildMatrixPage(const FormContext& ctx, QWidget* plot, QWidget* param) {
  (void)param;  // the routing diagram fills the upper panel
  const models::ModelParams& m = ctx.model;
  MatrixPageControls page;
  for (int c = 0; c < m.channels(); ++c) {
    if (m.isInput(c)) BuildInputRow(ctx, plot, c);
    else BuildOutputRow(ctx, plot, c);
  }
  // Created after the rows, so it lies above them wherever they might overlap.
  page.pbMatrix = new LPaintBox(plot);
  page.pbMatrix->setObjectName(QStringLiteral("pbMatrix"));
  const int heightOffset = m.window.matrixBoxHeightOffset;
  ctx.layout.Add(page.pbMatrix, [heightOffset](const LayoutSize& s) {
    return QRect(kBoxLeft + s.v / 3, MatrixBoxTop(s.t), kBoxWidth + s.v / 3, s.H - heightOffset);
  });
  return page;
}

}  // namespace form
