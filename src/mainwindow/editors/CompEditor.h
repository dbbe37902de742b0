#pragma once
// The compressor of every output on the Comp page: threshold, attack and
// release on sliders, ratio and knee on up-downs, each with a value box that
// takes typed values (the shared steps are DynamicsEditor's). The transfer
// curve of the edited output is drawn once a burst of moves has ended
// (tmCompDisp); a press on a slider, a value box or the output's name shows
// that output's curve at once.

#include <QTimer>

#include "mainwindow/editors/DynamicsEditor.h"

class CompEditor : public DynamicsEditor {
  Q_OBJECT
 public:
  // Parameter kinds of SetCompParam and MirrorCompToLinkGroup.
  enum Kind { kThreshold = 0, kAttack = 1, kRelease = 2, kRatio = 3, kKnee = 4 };

  explicit CompEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load step of output c (the caller holds the updating flag up): its
  // controls and texts; for Out1, outside start-up, the page's curve too.
  void LoadComp(int c) { Load(c); }

  // Handlers; `sender` is the control.
  void isCompThresholdOut1Change(QObject* sender) { SliderMoved(sender, kThreshold); }
  void isCompAttackOut1Change(QObject* sender) { SliderMoved(sender, kAttack); }
  void isCompReleaseOut1Change(QObject* sender) { SliderMoved(sender, kRelease); }
  void udCompRatioOut1ChangingEx(QObject* sender, int newValue) { UpDownChanging(sender, kRatio, newValue); }
  void udCompKneeOut1ChangingEx(QObject* sender, int newValue) { UpDownChanging(sender, kKnee, newValue); }
  // A press on a slider, a value box or the output's name shows its curve.
  void isCompThresholdOut1MouseDown(QObject* sender) { MouseDown(sender); }
  void cvdCompThresholdOut1MouseDown(QObject* sender) { MouseDown(sender); }
  void lbCompOut1MouseDown(QObject* sender) { MouseDown(sender); }
  // Enter in a value box, or leaving it.
  void cvdCompThresholdOut1Exit(QObject* sender) { TypedEntry(sender, kThreshold); }
  void cvdCompAttackOut1Exit(QObject* sender) { TypedEntry(sender, kAttack); }
  void cvdCompReleaseOut1Exit(QObject* sender) { TypedEntry(sender, kRelease); }
  void cvdCompRatioOut1Exit(QObject* sender) { TypedEntry(sender, kRatio); }
  void cvdCompKneeOut1Exit(QObject* sender) { TypedEntry(sender, kKnee); }
  void tmCompDispTimer();

  void SetCompParam(int ch, int kind, int value) { SetParam(ch, kind, value); }
  void MirrorCompToLinkGroup(int ch, int kind, int value) { MirrorToLinkGroup(ch, kind, value); }
  // The output's curve from its controls, the page titles, and the output shown.
  void DrawCompCurve(int ch) { DrawCurve(ch); }

  // The output the page shows (channel index). Out1 until another is touched.
  int ShownOutput() const { return ShownChannel(); }
  // The output whose curve the timer draws next.
  int CompDispChannel = 0;

 protected:
  ParamControls Param(const ChannelControls& cc, int kind) const override;
  LMouseLabel* NameLabel(const ChannelControls& cc) const override { return cc.comp.lbComp; }
  PageControls Page() const override;
  std::vector<int> StoredCodes(int ch) const override;
  void Store(int ch, int kind, int value) override;
  std::optional<curves::TransferCurve> CurveOf(const ChannelControls& cc) const override;
  void CurveFollows(int ch) override;

 private:
  QTimer tmCompDisp_;  // 1 ms: the edited output's curve drawn once a burst
};
