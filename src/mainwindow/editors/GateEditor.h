#pragma once
// The gate of every input on the Gate page: threshold, attack, release and
// hold on sliders, each with a value box that takes typed values. Every edit
// is stored and sent through the unit model and shown on every input of its
// link group; the transfer curve of the moved input is drawn at once.

#include <QObject>

#include "mainwindow/editors/EditorHost.h"

class GateEditor : public QObject {
  Q_OBJECT
 public:
  // Parameter kinds of SetGateParam and MirrorGateToLinkGroup.
  enum Kind { kThreshold = 0, kAttack = 1, kRelease = 2, kHold = 3 };

  explicit GateEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load step of input c (the caller holds the updating flag up): its sliders
  // and texts; for InA, outside start-up, the page's curve too.
  void LoadGate(int c);

  // Handlers; `sender` is the control.
  void isGateThresholdInAChange(QObject* sender);
  void isGateAttackInAChange(QObject* sender);
  void isGateReleaseInAChange(QObject* sender);
  void isGateHoldInAChange(QObject* sender);
  // A press on a value box or the input's name shows its curve.
  void cvdGateThresholdInAMouseDown(QObject* sender);
  void lbGateInAMouseDown(QObject* sender);
  // Enter in a value box, or leaving it.
  void cvdGateThresholdInAExit(QObject* sender);
  void cvdGateAttackInAExit(QObject* sender);
  void cvdGateReleaseInAExit(QObject* sender);
  void cvdGateHoldInAExit(QObject* sender);

  void SetGateParam(int ch, int kind, int value);
  void MirrorGateToLinkGroup(int ch, int kind, int value);
  // The input's curve from its threshold slider, the page titles, and the input shown.
  void DrawGateCurve(int ch);
  // The page's title names the input shown, in the language now chosen.
  void ShowTitle();

  // The input the page shows (channel index): its curve, titles and the
  // page's own meter. InA until another is touched.
  int ShownInput() const { return shownInput_; }

 private:
  void SliderMoved(QObject* sender, int kind);
  void TypedEntry(QObject* sender, int kind);
  void MouseDown(QObject* sender);
  // The curve and both titles of input ch at threshold position t.
  void ShowCurve(int ch, int t);
  const ChannelControls* InputOf(QObject* sender) const;

  EditorHost& host_;
  int shownInput_ = 0;
};
