/*
 * Keeps the routing buttons, the lines between the columns and the channel names in step with the
 * unit model. Attach wires the controls; after that a routing click stores a new mask in the model
 * and asks the line box to repaint, and the painter reads the masks back from the model, so the
 * lines hold no state of their own. The load steps run the other way, from the model to the
 * controls. The click handlers find their input or channel in the control's tag, and bit i of a
 * route mask stands for input i throughout.
 */
#include "mainwindow/editors/MatrixEditor.h"

#include <QMouseEvent>
#include <QPainter>

#include "comm/model/LUnitControl.h"
#include "comm/model/Names.h"
#include "controls/curves/Colours.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LPaintBox.h"
#include "controls/widgets/QtColour.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/PageIndex.h"

QString ChannelNameText(const ChannelName& name) { return QString::fromLatin1(NameBytes(name)); }

MatrixEditor::MatrixEditor(EditorHost& host, QObject* parent) : QObject(parent), host_(host) {}

// Call it once: a repeated call would connect every control again, and each click would then run
// its handler twice.
void MatrixEditor::Attach() {
  const WindowControls& w = host_.Controls();
  for (const ChannelControls& cc : w.channels) {
    const form::MatrixControls& m = cc.matrix;
    // The lambda takes the channel number and the button pointer by value, so it does not depend
    // on the loop variables after Attach returns.
    for (LBmpButton* b : m.rzbMatrix)
      if (b) connect(b, &LBmpButton::clicked, this, [this, c = cc.channel, b] { rzbAMatrixOut1Click(c, b); });
    const auto click = [&](LMouseLabel* l, void (MatrixEditor::*handler)(QObject*)) {
      if (l) connect(l, &LMouseLabel::clicked, this, [this, l, handler] { (this->*handler)(l); });
    };
    // These six labels share one handler because they all lead to the channel's own page; the
    // labels below have other targets.
    for (LMouseLabel* l : {m.lbMatrixGain, m.lbMatrixHpLp, m.lbMatrixPeq, m.lbMatrixPhase, m.lbMatrixMute, m.lbMatrixXover})
      click(l, &MatrixEditor::lbMatrixHpLpInAClick);
    click(m.lbMatrixDelay, &MatrixEditor::lbMatrixDelayInAClick);
    click(m.lbMatrixComp, &MatrixEditor::lbMatrixCompOut1Click);
    click(m.lbMatrixGate, &MatrixEditor::lbMatrixGateInAClick);
    click(m.lbMatrixChName, &MatrixEditor::lbMatrixChNameInAClick);
    for (LMouseLabel* l : m.ChainLabels()) {
      connect(l, &LMouseLabel::mouseMoved, this, [this, l] { lbMatrixChNameInAMouseMove(l); });
      connect(l, &LMouseLabel::mouseLeft, this, [this, l] { lbMatrixChNameInAMouseLeave(l); });
    }
  }
  // The painter calls back into this object, so the editor must exist for as long as the box may
  // paint.
  if (LPaintBox* box = w.matrixPage.pbMatrix) box->setPainter([this](QPainter& p) { DrawMatrixLines(p); });
}

// With 4 inputs the confining mask is 15, so a stored 0x1F reads as 0x0F. The click handler starts
// from this value, and bits beyond the inputs are therefore dropped from the model at the next
// toggle.
unsigned MatrixEditor::RouteMask(int c) const {
  const unsigned inputs = (1u << host_.Model().nIn) - 1;
  return host_.Unit().GetRouteMask(c) & inputs;
}

// ---- load steps ----------------------------------------------------------------

void MatrixEditor::LoadName(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const QString name = ChannelNameText(host_.Unit().GetChannelName(c));
  if (cc->matrix.lbMatrixChName) cc->matrix.lbMatrixChName->setText(name);
  if (cc->rzbMenu) cc->rzbMenu->setToolTip(name);
}

void MatrixEditor::LoadRouting(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !host_.Model().isOutput(c)) return;
  const unsigned mask = RouteMask(c);
  // Both states are set, not just the pressed one: with 4 inputs, mask 5 puts the buttons of
  // inputs 0 and 2 down and those of 1 and 3 up.
  for (int i = 0; i < host_.Model().nIn; ++i)
    if (LBmpButton* b = cc->matrix.rzbMatrix[static_cast<std::size_t>(i)]) b->setDown(mask & (1u << i));
}

void MatrixEditor::RepaintLines() {
  if (LPaintBox* box = host_.Controls().matrixPage.pbMatrix) box->update();
}

// ---- routing ---------------------------------------------------------------------

void MatrixEditor::rzbAMatrixOut1Click(int output, QObject* sender) {
  auto* button = qobject_cast<LBmpButton*>(sender);
  const int input = TagOf(sender);
  // The tag must lie within the inputs before it serves as a shift distance below.
  if (!button || !host_.Model().isOutput(output) || input < 0 || input >= host_.Model().nIn) return;
  unsigned mask = RouteMask(output);
  const unsigned bit = 1u << input;
  // The button's state is taken as the wanted one. From mask 5, input 1 down gives 7 and input 0
  // up gives 4.
  mask = button->isDown() ? (mask | bit) : (mask & ~bit);
  // Stored before the repaint is requested, since DrawMatrixLines takes its masks from the model.
  host_.Unit().SetRoute(output, mask);
  RepaintLines();
}

QPoint MatrixEditor::LineStart(int input) const {
  return {0, form::MatrixLineStartY(host_.Model(), host_.LaidOutExtraHeight(), input)};
}

QPoint MatrixEditor::LineEnd(int output) const {
  const LPaintBox* box = host_.Controls().matrixPage.pbMatrix;
  // The lines end at the right edge of the box; without a box the width counts as 0.
  return {box ? box->width() : 0, form::MatrixLineEndY(host_.Model(), host_.LaidOutExtraHeight(), output)};
}

void MatrixEditor::DrawMatrixLines(QPainter& p) const {
  const models::ModelParams& m = host_.Model();
  const std::vector<TColor> colours = ChannelColours(m.nIn);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < m.nIn; ++i) {
    p.setPen(QPen(QColorOf(colours[static_cast<std::size_t>(i)]), 2));
    // The mask is looked up by channel index, nIn + j, while LineEnd takes the side-relative j:
    // with 4 inputs, output 2 is channel 6.
    for (int j = 0; j < m.nOut; ++j)
      if (RouteMask(m.nIn + j) & (1u << i)) p.drawLine(LineStart(i), LineEnd(j));
  }
}

// ---- chain labels ----------------------------------------------------------------

void MatrixEditor::lbMatrixHpLpInAClick(QObject* sender) {
  const int c = TagOf(sender);
  if (!host_.Model().isChannel(c)) return;
  // A channel's page has the same index as the channel, so the tag is passed on unchanged.
  host_.OpenPage(c);
}

void MatrixEditor::OpenOverviewPage(int page) { host_.OpenPage(page); }

// The sender is ignored here and in the next two handlers, because the target page does not depend
// on the channel whose label was clicked.
void MatrixEditor::lbMatrixDelayInAClick(QObject*) { OpenOverviewPage(PageIndex(host_.Model()).Delay()); }
void MatrixEditor::lbMatrixCompOut1Click(QObject*) { OpenOverviewPage(PageIndex(host_.Model()).Comp()); }
void MatrixEditor::lbMatrixGateInAClick(QObject*) { OpenOverviewPage(PageIndex(host_.Model()).Gate()); }

void MatrixEditor::lbMatrixChNameInAClick(QObject* sender) {
  const int c = TagOf(sender);
  auto* label = qobject_cast<LMouseLabel*>(sender);
  if (!host_.Model().isChannel(c) || !label) return;
  host_.ShowChannelNameDialog(c, label->text());
}

void MatrixEditor::lbMatrixChNameInAMouseMove(QObject* sender) {
  if (auto* w = qobject_cast<QWidget*>(sender)) w->setCursor(Qt::PointingHandCursor);
}

void MatrixEditor::lbMatrixChNameInAMouseLeave(QObject* sender) {
  if (auto* w = qobject_cast<QWidget*>(sender)) w->setCursor(Qt::ArrowCursor);
}

// ---- names -----------------------------------------------------------------------

void MatrixEditor::SetChannelName(int c, const ChannelName& name) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  // This return also skips the store, so a channel without a page button keeps its old name in the
  // model too.
  if (!cc || !cc->rzbMenu) return;
  const QString text = ChannelNameText(name);
  // The name list renames channels whether the Matrix page is built or not.
  if (cc->matrix.lbMatrixChName) cc->matrix.lbMatrixChName->setText(text);
  cc->rzbMenu->setToolTip(text);
  host_.Unit().StoreChannelName(c, name);
}

ChannelName MatrixEditor::GetChannelNamePtr(int c) const { return host_.Unit().GetChannelName(c); }
