/*
 * Supplies the gate's side of the shared dynamics editor: which controls belong to a parameter,
 * how its values sit in the gate record and which curve is drawn. The base class calls these
 * overrides while it handles slider moves, typed entries and loads. The order threshold, attack,
 * release, hold is shared by the constructor's list, the handler table, StoredCodes and the Kind
 * values, and has to change in all of them together.
 */
#include "mainwindow/editors/GateEditor.h"

#include "comm/model/DynamicsRanges.h"
#include "comm/model/LUnitControl.h"
#include "controls/widgets/LTrackBar.h"

namespace {

using typed::DynamicsKind;

}  // namespace

GateEditor::GateEditor(EditorHost& host, QObject* parent)
    : DynamicsEditor(host, false,
                     {{DynamicsKind::Threshold, false, false},
                      {DynamicsKind::Milliseconds, false, false},
                      {DynamicsKind::Milliseconds, false, false},
                      {DynamicsKind::Milliseconds, false, false}},
                     "SID_GATE", parent) {}

void GateEditor::Attach() {
  Handlers<GateEditor> h;
  // The middle entry is null here and in Param alike: a gate parameter has just a slider and a
  // value box.
  h.params = {{&GateEditor::isGateThresholdInAChange, nullptr, &GateEditor::cvdGateThresholdInAExit},
              {&GateEditor::isGateAttackInAChange, nullptr, &GateEditor::cvdGateAttackInAExit},
              {&GateEditor::isGateReleaseInAChange, nullptr, &GateEditor::cvdGateReleaseInAExit},
              {&GateEditor::isGateHoldInAChange, nullptr, &GateEditor::cvdGateHoldInAExit}};
  // Every value box and the input's name show the input's curve, in every model.
  h.boxPress = &GateEditor::cvdGateThresholdInAMouseDown;
  h.namePress = &GateEditor::lbGateInAMouseDown;
  Connect(this, h);
}

DynamicsEditor::ParamControls GateEditor::Param(const ChannelControls& cc, int kind) const {
  const form::GateControls& g = cc.gate;
  switch (kind) {
    case kThreshold: return {g.isGateThreshold, nullptr, g.cvdGateThreshold};
    case kAttack: return {g.isGateAttack, nullptr, g.cvdGateAttack};
    case kRelease: return {g.isGateRelease, nullptr, g.cvdGateRelease};
    case kHold: return {g.isGateHold, nullptr, g.cvdGateHold};
    // An unknown kind yields a set of null controls.
    default: return {};
  }
}

DynamicsEditor::PageControls GateEditor::Page() const {
  const form::GatePageControls& page = host_.Controls().gatePage;
  return {page.ipGate, page.lbGateName, page.lbHeadGateIn};
}

std::vector<int> GateEditor::StoredCodes(int ch) const {
  // The threshold is returned as stored, with the offset that Store adds still in it.
  const GateRecord r = host_.Unit().GetGate(ch);
  return {r.threshold, r.attack, r.release, r.hold};
}

void GateEditor::Store(int ch, int kind, int v) {
  // The record is read, changed in one field and written back whole, so the other three parameters
  // keep their values. An unknown kind returns before anything is written.
  GateRecord r = host_.Unit().GetGate(ch);
  switch (kind) {
    // The offset moves the threshold into the range of an unsigned field: a value of 0 is stored
    // as the offset itself. The sum must not be negative, or the cast would wrap it to a large
    // code.
    case kThreshold: r.threshold = static_cast<uint16_t>(v + dyn::kThresholdCodeOffset); break;
    case kAttack: r.attack = static_cast<uint16_t>(v); break;
    case kRelease: r.release = static_cast<uint16_t>(v); break;
    case kHold: r.hold = static_cast<uint16_t>(v); break;
    default: return;
  }
  host_.Unit().SetGate(ch, r);
}

std::optional<curves::TransferCurve> GateEditor::CurveOf(const ChannelControls& cc) const {
  // Without the threshold slider there is no curve. The times play no part in it, so the threshold
  // is all that is read.
  if (!cc.gate.isGateThreshold) return std::nullopt;
  return curves::GateCurve(cc.gate.isGateThreshold->position());
}
