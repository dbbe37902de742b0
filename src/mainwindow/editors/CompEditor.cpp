#include "mainwindow/editors/CompEditor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "comm/model/DynamicsRanges.h"
#include "comm/model/LUnitControl.h"
#include "controls/curves/TransferCurve.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "controls/widgets/LXYPlot.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/editors/CurveTimer.h"
#include "mainwindow/editors/DynamicsEntry.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::vector<QPointF> Points(const std::vector<curves::XYPoint>& line) {
  std::vector<QPointF> out;
  out.reserve(line.size());
  for (const curves::XYPoint& p : line) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

CompEditor::CompEditor(EditorHost& host, QObject* parent)
    : QObject(parent), host_(host), tmCompDisp_(this), shownOutput_(host.Model().nIn) {
  SetUpCurveTimer(tmCompDisp_, "tmCompDisp");
  connect(&tmCompDisp_, &QTimer::timeout, this, &CompEditor::tmCompDispTimer);
}

void CompEditor::Attach() {
  for (const ChannelControls& cc : host_.Controls().channels) {
    if (!host_.Model().isOutput(cc.channel)) continue;
    const form::CompControls& k = cc.comp;
    const auto slider = [this](LTrackBar* s, void (CompEditor::*change)(QObject*)) {
      if (!s) return;
      connect(s, &LTrackBar::changed, this, [this, s, change] { (this->*change)(s); });
      connect(s, &LTrackBar::mousePressed, this, [this, s] { isCompThresholdOut1MouseDown(s); });
    };
    slider(k.isCompThreshold, &CompEditor::isCompThresholdOut1Change);
    slider(k.isCompAttack, &CompEditor::isCompAttackOut1Change);
    slider(k.isCompRelease, &CompEditor::isCompReleaseOut1Change);
    if (LUpDown* ud = k.udCompRatio)
      connect(ud, &LUpDown::changingEx, this, [this, ud](int v) { udCompRatioOut1ChangingEx(ud, v); });
    if (LUpDown* ud = k.udCompKnee)
      connect(ud, &LUpDown::changingEx, this, [this, ud](int v) { udCompKneeOut1ChangingEx(ud, v); });
    const auto box = [this](LEditBox* b, void (CompEditor::*exit)(QObject*)) {
      if (!b) return;
      connect(b, &LEditBox::committed, this, [this, b, exit] { (this->*exit)(b); });
      connect(b, &LEditBox::mousePressed, this, [this, b] { cvdCompThresholdOut1MouseDown(b); });
    };
    box(k.cvdCompThreshold, &CompEditor::cvdCompThresholdOut1Exit);
    box(k.cvdCompAttack, &CompEditor::cvdCompAttackOut1Exit);
    box(k.cvdCompRelease, &CompEditor::cvdCompReleaseOut1Exit);
    box(k.cvdCompRatio, &CompEditor::cvdCompRatioOut1Exit);
    box(k.cvdCompKnee, &CompEditor::cvdCompKneeOut1Exit);
    if (LMouseLabel* l = k.lbComp) connect(l, &LMouseLabel::mousePressed, this, [this, l] { lbCompOut1MouseDown(l); });
  }
}

const ChannelControls* CompEditor::OutputOf(QObject* sender) const {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  return cc && host_.Model().isOutput(cc->channel) ? cc : nullptr;
}

// ---- load step -----------------------------------------------------------------

void CompEditor::LoadComp(int c) {
  if (!host_.Model().isOutput(c)) return;
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const form::CompControls& k = cc->comp;
  const CompRecord r = host_.Unit().GetComp(c);
  // Every text from the position the control took: a stored code out of range
  // shows as the control holds it.
  if (k.isCompThreshold && k.cvdCompThreshold) {
    k.isCompThreshold->setPosition(static_cast<int>(r.threshold) + k.isCompThreshold->min());
    k.cvdCompThreshold->setText(Q(typed::ThresholdText(k.isCompThreshold->position())));
  }
  if (k.udCompRatio && k.cvdCompRatio) {
    k.udCompRatio->setPosition(r.ratio);
    k.cvdCompRatio->setText(Q(typed::RatioText(k.udCompRatio->position(), k.udCompRatio->max())));
  }
  if (k.isCompAttack && k.cvdCompAttack) {
    k.isCompAttack->setPosition(r.attack);
    k.cvdCompAttack->setText(Q(typed::PaddedMsText(k.isCompAttack->position())));
  }
  if (k.isCompRelease && k.cvdCompRelease) {
    k.isCompRelease->setPosition(r.release);
    k.cvdCompRelease->setText(Q(typed::PaddedMsText(k.isCompRelease->position())));
  }
  if (k.udCompKnee && k.cvdCompKnee) {
    k.udCompKnee->setPosition(r.knee);
    k.cvdCompKnee->setText(Q(typed::KneeText(k.udCompKnee->position())));
  }
  if (c == host_.Model().nIn && !host_.IsInitialising()) DrawCompCurve(c);
}

// ---- sliders and up-downs ------------------------------------------------------

void CompEditor::isCompThresholdOut1Change(QObject* sender) { SliderMoved(sender, kThreshold); }
void CompEditor::isCompAttackOut1Change(QObject* sender) { SliderMoved(sender, kAttack); }
void CompEditor::isCompReleaseOut1Change(QObject* sender) { SliderMoved(sender, kRelease); }

void CompEditor::SliderMoved(QObject* sender, int kind) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = OutputOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  // The curve is drawn once, when the burst of moves has ended.
  tmCompDisp_.start();
  CompDispChannel = cc->channel;
  shownOutput_ = cc->channel;
  const int p = slider->position();
  SetCompParam(cc->channel, kind, p);
  MirrorCompToLinkGroup(cc->channel, kind, p);
}

void CompEditor::udCompRatioOut1ChangingEx(QObject* sender, int newValue) { UpDownChanging(sender, kRatio, newValue); }
void CompEditor::udCompKneeOut1ChangingEx(QObject* sender, int newValue) { UpDownChanging(sender, kKnee, newValue); }

void CompEditor::UpDownChanging(QObject* sender, int kind, int v) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = OutputOf(sender);
  auto* ud = qobject_cast<LUpDown*>(sender);
  if (!cc || !ud) return;
  // An arrow pressed at the end of the range changes nothing.
  if (v < ud->min() || v > ud->max()) return;
  LEditBox* box = kind == kRatio ? cc->comp.cvdCompRatio : cc->comp.cvdCompKnee;
  if (!box) return;
  box->setText(Q(kind == kRatio ? typed::RatioText(v, ud->max()) : typed::KneeText(v)));
  tmCompDisp_.start();
  CompDispChannel = cc->channel;
  shownOutput_ = cc->channel;
  SetCompParam(cc->channel, kind, v);
  MirrorCompToLinkGroup(cc->channel, kind, v);
}

void CompEditor::SetCompParam(int ch, int kind, int v) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc || !host_.Model().isOutput(ch)) return;
  CompRecord r = host_.Unit().GetComp(ch);
  switch (kind) {
    case kThreshold: {
      LTrackBar* s = cc->comp.isCompThreshold;
      if (!s) return;
      {
        const UpdatingGuard updating = host_.RaiseUpdating();
        s->setPosition(v);
      }
      r.threshold = static_cast<uint16_t>(v + dyn::kThresholdCodeOffset);
      break;
    }
    case kAttack: r.attack = static_cast<uint16_t>(v); break;
    case kRelease: r.release = static_cast<uint16_t>(v); break;
    case kRatio: r.ratio = static_cast<uint8_t>(v); break;
    case kKnee: r.knee = static_cast<uint8_t>(v); break;
    default: return;
  }
  if (!host_.IsUpdating()) host_.Unit().SetComp(ch, r);
}

void CompEditor::MirrorCompToLinkGroup(int ch, int kind, int v) {
  const UpdatingGuard updating = host_.RaiseUpdating();
  for (int k : host_.Unit().GetLinkGroupChannels(ch)) {
    const ChannelControls* cc = host_.Controls().Channel(k);
    if (!cc) break;
    const form::CompControls& c = cc->comp;
    if (kind == kThreshold || kind == kAttack || kind == kRelease) {
      LTrackBar* s = kind == kThreshold ? c.isCompThreshold : kind == kAttack ? c.isCompAttack : c.isCompRelease;
      LEditBox* box = kind == kThreshold ? c.cvdCompThreshold : kind == kAttack ? c.cvdCompAttack : c.cvdCompRelease;
      if (!s || !box) break;
      s->setPosition(v);
      box->setText(Q(kind == kThreshold ? typed::ThresholdText(v) : typed::PaddedMsText(v)));
    } else {
      // The edited output's up-down is still changing.
      if (k == ch) continue;
      LUpDown* ud = kind == kRatio ? c.udCompRatio : c.udCompKnee;
      LEditBox* box = kind == kRatio ? c.cvdCompRatio : c.cvdCompKnee;
      if (!ud || !box) break;
      ud->setPosition(v);
      box->setText(Q(kind == kRatio ? typed::RatioText(v, dyn::kRatioMax) : typed::KneeText(v)));
    }
  }
}

// ---- the curve -----------------------------------------------------------------

void CompEditor::tmCompDispTimer() {
  tmCompDisp_.stop();
  DrawCompCurve(CompDispChannel);
}

void CompEditor::isCompThresholdOut1MouseDown(QObject* sender) { MouseDown(sender); }
void CompEditor::cvdCompThresholdOut1MouseDown(QObject* sender) { MouseDown(sender); }
void CompEditor::lbCompOut1MouseDown(QObject* sender) { MouseDown(sender); }

void CompEditor::MouseDown(QObject* sender) {
  if (const ChannelControls* cc = OutputOf(sender)) DrawCompCurve(cc->channel);
}

void CompEditor::DrawCompCurve(int ch) {
  if (!host_.Model().isOutput(ch)) return;
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return;
  const form::CompControls& k = cc->comp;
  if (!k.isCompThreshold || !k.udCompKnee || !k.udCompRatio) return;
  // The curve of the controls' positions, not of the unit model.
  const curves::TransferCurve curve =
      curves::CompCurve(k.isCompThreshold->position(), k.udCompKnee->position(), k.udCompRatio->position());
  const form::CompPageControls& page = host_.Controls().compPage;
  if (page.ipComp) {
    page.ipComp->SetPoints(0, Points(curve.line));
    page.ipComp->SetPoints(1, {QPointF(curve.marker.x, curve.marker.y)});
  }
  shownOutput_ = ch;
  ShowTitle();
  if (page.lbHeadCompOut) page.lbHeadCompOut->setText(QStringLiteral("Out %1").arg(ch - host_.Model().nIn + 1));
}

void CompEditor::ShowTitle() {
  if (QLabel* title = host_.Controls().compPage.lbCompName)
    title->setText(QStringLiteral("Out %1  ").arg(shownOutput_ - host_.Model().nIn + 1) + host_.GetLangText("SID_COMP"));
}

// ---- typed values --------------------------------------------------------------

void CompEditor::cvdCompThresholdOut1Exit(QObject* sender) { TypedEntry(sender, kThreshold); }
void CompEditor::cvdCompAttackOut1Exit(QObject* sender) { TypedEntry(sender, kAttack); }
void CompEditor::cvdCompReleaseOut1Exit(QObject* sender) { TypedEntry(sender, kRelease); }
void CompEditor::cvdCompRatioOut1Exit(QObject* sender) { TypedEntry(sender, kRatio); }
void CompEditor::cvdCompKneeOut1Exit(QObject* sender) { TypedEntry(sender, kKnee); }

void CompEditor::TypedEntry(QObject* sender, int kind) {
  const ChannelControls* cc = OutputOf(sender);
  auto* box = qobject_cast<LEditBox*>(sender);
  if (!cc || !box) return;
  const form::CompControls& k = cc->comp;
  if (kind == kRatio || kind == kKnee) {
    LUpDown* ud = kind == kRatio ? k.udCompRatio : k.udCompKnee;
    if (!ud) return;
    const typed::DynamicsEntry e = typed::EnterDynamicsValue(
        kind == kRatio ? typed::DynamicsKind::Ratio : typed::DynamicsKind::Knee, box->text(), ud->position(),
        ud->min(), ud->max());
    box->clear();
    if (e.valid && e.changed) ud->setPosition(e.position);
    const int p = ud->position();
    box->showText(Q(kind == kRatio ? typed::RatioText(p, ud->max()) : typed::KneeText(p)));
    return;
  }
  LTrackBar* s = kind == kThreshold ? k.isCompThreshold : kind == kAttack ? k.isCompAttack : k.isCompRelease;
  if (!s) return;
  const typed::DynamicsEntry e =
      typed::EnterDynamicsValue(kind == kThreshold ? typed::DynamicsKind::Threshold : typed::DynamicsKind::Milliseconds,
                                box->text(), s->position(), s->min(), s->max());
  box->clear();
  if (e.valid && e.changed) s->setPosition(e.position);
  const int p = s->position();
  box->showText(Q(kind == kThreshold ? typed::ThresholdText(p) : typed::MsText(p)));
}
