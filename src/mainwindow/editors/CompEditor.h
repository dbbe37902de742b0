#pragma once
// The compressor of every output on the Comp page: threshold, attack and
// release on sliders, ratio and knee on up-downs, each with a value box that
// takes typed values. Every edit is stored and sent through the unit model,
// shown on every output of its link group, and the transfer curve of the
// edited output is drawn once a burst of moves has ended (tmCompDisp).

#include <QObject>
#include <QTimer>

#include "mainwindow/editors/EditorHost.h"


class CompEditor : public QObject {
  Q_OBJECT
 public:
  // Parameter kinds of SetCompParam and MirrorCompToLinkGroup.
  enum Kind { kThreshold = 0, kAttack = 1, kRelease = 2, kRatio = 3, kKnee = 4 };

  explicit CompEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load step of output c (the caller holds the updating flag up): its
  // controls and texts; for Out1, outside start-up, the page's curve too.
  void LoadComp(int c);

  // Handlers; `sender` is the control.
  void isCompThresholdOut1Change(QObject* sender);
  void isCompAttackOut1Change(QObject* sender);
  void isCompReleaseOut1Change(QObject* sender);
  void udCompRatioOut1ChangingEx(QObject* sender, int newValue);
  void udCompKneeOut1ChangingEx(QObject* sender, int newValue);
  // A press on a slider, a value box or the output's name shows its curve.
  void isCompThresholdOut1MouseDown(QObject* sender);
  void cvdCompThresholdOut1MouseDown(QObject* sender);
  void lbCompOut1MouseDown(QObject* sender);
  // Enter in a value box, or leaving it.
  void cvdCompThresholdOut1Exit(QObject* sender);
  void cvdCompAttackOut1Exit(QObject* sender);
  void cvdCompReleaseOut1Exit(QObject* sender);
  void cvdCompRatioOut1Exit(QObject* sender);
  void cvdCompKneeOut1Exit(QObject* sender);
  void tmCompDispTimer();

  void SetCompParam(int ch, int kind, int value);
  void MirrorCompToLinkGroup(int ch, int kind, int value);
  // The output's curve from its controls, the page titles, and the output shown.
  void DrawCompCurve(int ch);
  // The page's title names the output shown, in the language now chosen.
  void ShowTitle();

  // The output the page shows (channel index): its curve, titles and the
  // page's own meter. Out1 until another is touched.
  int ShownOutput() const { return shownOutput_; }
  // The output whose curve the timer draws next.
  int CompDispChannel = 0;

 private:
  void SliderMoved(QObject* sender, int kind);
  void UpDownChanging(QObject* sender, int kind, int v);
  void TypedEntry(QObject* sender, int kind);
  void MouseDown(QObject* sender);
  // The output a control stands for; null for a tag naming no output.
  const ChannelControls* OutputOf(QObject* sender) const;

  EditorHost& host_;
  QTimer tmCompDisp_;  // 1 ms: the edited output's curve drawn once a burst
  int shownOutput_;
};
