#pragma once
// The gate of every input on the Gate page: threshold, attack, release and
// hold on sliders, each with a value box that takes typed values (the shared
// steps are DynamicsEditor's). The transfer curve of the moved input is drawn
// at once; a press on a value box or the input's name shows that input's curve.

#include "mainwindow/editors/DynamicsEditor.h"

class GateEditor : public DynamicsEditor {
  Q_OBJECT
 public:
  // Parameter kinds of SetGateParam and MirrorGateToLinkGroup.
  enum Kind { kThreshold = 0, kAttack = 1, kRelease = 2, kHold = 3 };

  explicit GateEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load step of input c (the caller holds the updating flag up): its sliders
  // and texts; for InA, outside start-up, the page's curve too.
  void LoadGate(int c) { Load(c); }

  // Handlers; `sender` is the control.
  void isGateThresholdInAChange(QObject* sender) { SliderMoved(sender, kThreshold); }
  void isGateAttackInAChange(QObject* sender) { SliderMoved(sender, kAttack); }
  void isGateReleaseInAChange(QObject* sender) { SliderMoved(sender, kRelease); }
  void isGateHoldInAChange(QObject* sender) { SliderMoved(sender, kHold); }
  // A press on a value box or the input's name shows its curve.
  void cvdGateThresholdInAMouseDown(QObject* sender) { MouseDown(sender); }
  void lbGateInAMouseDown(QObject* sender) { MouseDown(sender); }
  // Enter in a value box, or leaving it.
  void cvdGateThresholdInAExit(QObject* sender) { TypedEntry(sender, kThreshold); }
  void cvdGateAttackInAExit(QObject* sender) { TypedEntry(sender, kAttack); }
  void cvdGateReleaseInAExit(QObject* sender) { TypedEntry(sender, kRelease); }
  void cvdGateHoldInAExit(QObject* sender) { TypedEntry(sender, kHold); }

  void SetGateParam(int ch, int kind, int value) { SetParam(ch, kind, value); }
  void MirrorGateToLinkGroup(int ch, int kind, int value) { MirrorToLinkGroup(ch, kind, value); }
  // The input's curve from its threshold slider, the page titles, and the input shown.
  void DrawGateCurve(int ch) { DrawCurve(ch); }

  // The input the page shows (channel index). InA until another is touched.
  int ShownInput() const { return ShownChannel(); }

 protected:
  ParamControls Param(const ChannelControls& cc, int kind) const override;
  LMouseLabel* NameLabel(const ChannelControls& cc) const override { return cc.gate.lbGate; }
  PageControls Page() const override;
  std::vector<int> StoredCodes(int ch) const override;
  void Store(int ch, int kind, int value) override;
  std::optional<curves::TransferCurve> CurveOf(const ChannelControls& cc) const override;
  // The curve follows at once; every slider, the hold one too, names the
  // input over the page's meter.
  void CurveFollows(int ch) override { DrawCurve(ch); }
};
