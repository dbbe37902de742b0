#include "mainwindow/editors/GateEditor.h"

#include <QLabel>
#include <QMouseEvent>

#include "comm/model/DynamicsRanges.h"
#include "comm/model/LUnitControl.h"
#include "controls/curves/TransferCurve.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LXYPlot.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/editors/DynamicsEntry.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

LTrackBar* SliderOf(const form::GateControls& g, int kind) {
  switch (kind) {
    case GateEditor::kThreshold: return g.isGateThreshold;
    case GateEditor::kAttack: return g.isGateAttack;
    case GateEditor::kRelease: return g.isGateRelease;
    case GateEditor::kHold: return g.isGateHold;
    default: return nullptr;
  }
}

LEditBox* BoxOf(const form::GateControls& g, int kind) {
  switch (kind) {
    case GateEditor::kThreshold: return g.cvdGateThreshold;
    case GateEditor::kAttack: return g.cvdGateAttack;
    case GateEditor::kRelease: return g.cvdGateRelease;
    case GateEditor::kHold: return g.cvdGateHold;
    default: return nullptr;
  }
}

// The value text of a position, as the sliders and loads show it.
QString ValueText(int kind, int p) { return Q(kind == GateEditor::kThreshold ? typed::ThresholdText(p) : typed::MsText(p)); }

}  // namespace

GateEditor::GateEditor(EditorHost& host, QObject* parent) : QObject(parent), host_(host) {}

void GateEditor::Attach() {
  using Handler = void (GateEditor::*)(QObject*);
  const Handler changes[] = {&GateEditor::isGateThresholdInAChange, &GateEditor::isGateAttackInAChange,
                             &GateEditor::isGateReleaseInAChange, &GateEditor::isGateHoldInAChange};
  const Handler exits[] = {&GateEditor::cvdGateThresholdInAExit, &GateEditor::cvdGateAttackInAExit,
                           &GateEditor::cvdGateReleaseInAExit, &GateEditor::cvdGateHoldInAExit};
  for (const ChannelControls& cc : host_.Controls().channels) {
    if (!host_.Model().isInput(cc.channel)) continue;
    const form::GateControls& g = cc.gate;
    for (int kind = kThreshold; kind <= kHold; ++kind) {
      if (LTrackBar* s = SliderOf(g, kind)) {
        const Handler h = changes[kind];
        connect(s, &LTrackBar::changed, this, [this, s, h] { (this->*h)(s); });
      }
      // Every value box and the input's name show the input's curve, in every model.
      if (LEditBox* b = BoxOf(g, kind)) {
        const Handler h = exits[kind];
        connect(b, &LEditBox::committed, this, [this, b, h] { (this->*h)(b); });
        connect(b, &LEditBox::mousePressed, this, [this, b] { cvdGateThresholdInAMouseDown(b); });
      }
    }
    if (LMouseLabel* l = g.lbGate) connect(l, &LMouseLabel::mousePressed, this, [this, l] { lbGateInAMouseDown(l); });
  }
}

const ChannelControls* GateEditor::InputOf(QObject* sender) const {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  return cc && host_.Model().isInput(cc->channel) ? cc : nullptr;
}

// ---- load step -----------------------------------------------------------------

void GateEditor::LoadGate(int c) {
  if (!host_.Model().isInput(c)) return;
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const GateRecord r = host_.Unit().GetGate(c);
  const int codes[] = {r.threshold, r.attack, r.release, r.hold};
  for (int kind = kThreshold; kind <= kHold; ++kind) {
    LTrackBar* s = SliderOf(cc->gate, kind);
    LEditBox* box = BoxOf(cc->gate, kind);
    if (!s || !box) continue;
    s->setPosition(kind == kThreshold ? codes[kind] + s->min() : codes[kind]);
    // The text of the position the slider took: a stored code out of range shows clamped.
    box->setText(ValueText(kind, s->position()));
  }
  if (c == 0 && !host_.IsInitialising()) DrawGateCurve(c);
}

// ---- sliders -------------------------------------------------------------------

void GateEditor::isGateThresholdInAChange(QObject* sender) { SliderMoved(sender, kThreshold); }
void GateEditor::isGateAttackInAChange(QObject* sender) { SliderMoved(sender, kAttack); }
void GateEditor::isGateReleaseInAChange(QObject* sender) { SliderMoved(sender, kRelease); }
void GateEditor::isGateHoldInAChange(QObject* sender) { SliderMoved(sender, kHold); }

void GateEditor::SliderMoved(QObject* sender, int kind) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = InputOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  shownInput_ = cc->channel;
  LEditBox* box = BoxOf(cc->gate, kind);
  LTrackBar* threshold = cc->gate.isGateThreshold;
  if (!box || !threshold) return;
  const int p = slider->position();
  box->setText(ValueText(kind, p));
  // The curve follows at once; every slider, the hold one too, names the input
  // over the page's meter.
  ShowCurve(cc->channel, threshold->position());
  SetGateParam(cc->channel, kind, p);
  MirrorGateToLinkGroup(cc->channel, kind, p);
}

void GateEditor::SetGateParam(int ch, int kind, int v) {
  if (!host_.Model().isInput(ch)) return;
  GateRecord r = host_.Unit().GetGate(ch);
  switch (kind) {
    case kThreshold: r.threshold = static_cast<uint16_t>(v + dyn::kThresholdCodeOffset); break;
    case kAttack: r.attack = static_cast<uint16_t>(v); break;
    case kRelease: r.release = static_cast<uint16_t>(v); break;
    case kHold: r.hold = static_cast<uint16_t>(v); break;
    default: return;
  }
  if (!host_.IsUpdating()) host_.Unit().SetGate(ch, r);
}

void GateEditor::MirrorGateToLinkGroup(int ch, int kind, int v) {
  const UpdatingGuard updating = host_.RaiseUpdating();
  const QString text = ValueText(kind, v);
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    LTrackBar* s = SliderOf(cc->gate, kind);
    LEditBox* box = BoxOf(cc->gate, kind);
    if (!s || !box) break;
    s->setPosition(v);
    box->setText(text);
  }
}

// ---- the curve -----------------------------------------------------------------

void GateEditor::cvdGateThresholdInAMouseDown(QObject* sender) { MouseDown(sender); }
void GateEditor::lbGateInAMouseDown(QObject* sender) { MouseDown(sender); }

void GateEditor::MouseDown(QObject* sender) {
  if (const ChannelControls* cc = InputOf(sender)) DrawGateCurve(cc->channel);
}

void GateEditor::DrawGateCurve(int ch) {
  if (!host_.Model().isInput(ch)) return;
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc || !cc->gate.isGateThreshold) return;
  ShowCurve(ch, cc->gate.isGateThreshold->position());
}

void GateEditor::ShowCurve(int ch, int t) {
  const curves::TransferCurve curve = curves::GateCurve(t);
  const form::GatePageControls& page = host_.Controls().gatePage;
  if (page.ipGate) {
    std::vector<QPointF> line;
    for (const curves::XYPoint& p : curve.line) line.emplace_back(p.x, p.y);
    page.ipGate->SetPoints(0, std::move(line));
    page.ipGate->SetPoints(1, {QPointF(curve.marker.x, curve.marker.y)});
  }
  shownInput_ = ch;
  ShowTitle();
  if (page.lbHeadGateIn) page.lbHeadGateIn->setText(QStringLiteral("In ") + QChar(QLatin1Char(static_cast<char>('A' + ch))));
}

void GateEditor::ShowTitle() {
  if (QLabel* title = host_.Controls().gatePage.lbGateName)
    title->setText(QStringLiteral("In ") + QChar(QLatin1Char(static_cast<char>('A' + shownInput_))) +
                   QStringLiteral("  ") + host_.GetLangText("SID_GATE"));
}

// ---- typed values --------------------------------------------------------------

void GateEditor::cvdGateThresholdInAExit(QObject* sender) { TypedEntry(sender, kThreshold); }
void GateEditor::cvdGateAttackInAExit(QObject* sender) { TypedEntry(sender, kAttack); }
void GateEditor::cvdGateReleaseInAExit(QObject* sender) { TypedEntry(sender, kRelease); }
void GateEditor::cvdGateHoldInAExit(QObject* sender) { TypedEntry(sender, kHold); }

void GateEditor::TypedEntry(QObject* sender, int kind) {
  const ChannelControls* cc = InputOf(sender);
  auto* box = qobject_cast<LEditBox*>(sender);
  if (!cc || !box) return;
  LTrackBar* s = SliderOf(cc->gate, kind);
  if (!s) return;
  const typed::DynamicsEntry e =
      typed::EnterDynamicsValue(kind == kThreshold ? typed::DynamicsKind::Threshold : typed::DynamicsKind::Milliseconds,
                                box->text(), s->position(), s->min(), s->max());
  box->clear();
  if (e.valid && e.changed) s->setPosition(e.position);
  box->showText(ValueText(kind, s->position()));
}
