#include "mainwindow/editors/CompEditor.h"

#include "comm/model/DynamicsRanges.h"
#include "comm/model/LUnitControl.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/editors/CurveTimer.h"

namespace {

using typed::DynamicsKind;

}  // namespace

CompEditor::CompEditor(EditorHost& host, QObject* parent)
    : DynamicsEditor(host, true,
                     {{DynamicsKind::Threshold, false, false},
                      {DynamicsKind::Milliseconds, false, true},
                      {DynamicsKind::Milliseconds, false, true},
                      {DynamicsKind::Ratio, true, false},
                      {DynamicsKind::Knee, true, false}},
                     "SID_COMP", parent),
      tmCompDisp_(this) {
  SetUpCurveTimer(tmCompDisp_, "tmCompDisp");
  connect(&tmCompDisp_, &QTimer::timeout, this, &CompEditor::tmCompDispTimer);
}

void CompEditor::Attach() {
  Handlers<CompEditor> h;
  h.params = {{&CompEditor::isCompThresholdOut1Change, nullptr, &CompEditor::cvdCompThresholdOut1Exit},
              {&CompEditor::isCompAttackOut1Change, nullptr, &CompEditor::cvdCompAttackOut1Exit},
              {&CompEditor::isCompReleaseOut1Change, nullptr, &CompEditor::cvdCompReleaseOut1Exit},
              {nullptr, &CompEditor::udCompRatioOut1ChangingEx, &CompEditor::cvdCompRatioOut1Exit},
              {nullptr, &CompEditor::udCompKneeOut1ChangingEx, &CompEditor::cvdCompKneeOut1Exit}};
  h.sliderPress = &CompEditor::isCompThresholdOut1MouseDown;
  h.boxPress = &CompEditor::cvdCompThresholdOut1MouseDown;
  h.namePress = &CompEditor::lbCompOut1MouseDown;
  Connect(this, h);
}

DynamicsEditor::ParamControls CompEditor::Param(const ChannelControls& cc, int kind) const {
  const form::CompControls& k = cc.comp;
  switch (kind) {
    case kThreshold: return {k.isCompThreshold, nullptr, k.cvdCompThreshold};
    case kAttack: return {k.isCompAttack, nullptr, k.cvdCompAttack};
    case kRelease: return {k.isCompRelease, nullptr, k.cvdCompRelease};
    case kRatio: return {nullptr, k.udCompRatio, k.cvdCompRatio};
    case kKnee: return {nullptr, k.udCompKnee, k.cvdCompKnee};
    default: return {};
  }
}

DynamicsEditor::PageControls CompEditor::Page() const {
  const form::CompPageControls& page = host_.Controls().compPage;
  return {page.ipComp, page.lbCompName, page.lbHeadCompOut};
}

std::vector<int> CompEditor::StoredCodes(int ch) const {
  const CompRecord r = host_.Unit().GetComp(ch);
  return {r.threshold, r.attack, r.release, r.ratio, r.knee};
}

void CompEditor::Store(int ch, int kind, int v) {
  CompRecord r = host_.Unit().GetComp(ch);
  switch (kind) {
    case kThreshold: r.threshold = static_cast<uint16_t>(v + dyn::kThresholdCodeOffset); break;
    case kAttack: r.attack = static_cast<uint16_t>(v); break;
    case kRelease: r.release = static_cast<uint16_t>(v); break;
    case kRatio: r.ratio = static_cast<uint8_t>(v); break;
    case kKnee: r.knee = static_cast<uint8_t>(v); break;
    default: return;
  }
  host_.Unit().SetComp(ch, r);
}

std::optional<curves::TransferCurve> CompEditor::CurveOf(const ChannelControls& cc) const {
  const form::CompControls& k = cc.comp;
  if (!k.isCompThreshold || !k.udCompKnee || !k.udCompRatio) return std::nullopt;
  return curves::CompCurve(k.isCompThreshold->position(), k.udCompKnee->position(), k.udCompRatio->position());
}

void CompEditor::CurveFollows(int ch) {
  // The curve is drawn once, when the burst of moves has ended.
  tmCompDisp_.start();
  CompDispChannel = ch;
}

void CompEditor::tmCompDispTimer() {
  tmCompDisp_.stop();
  DrawCurve(CompDispChannel);
}
