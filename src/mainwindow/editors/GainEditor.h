#pragma once
// Gain, mute and polarity of every channel, on its own page and on the Gain
// page: the two sets of a channel stay equal, every edit is stored and sent
// through the unit model and shown on every channel of its link group.

#include <QObject>

#include "mainwindow/editors/EditorHost.h"

class GainEditor : public QObject {
  Q_OBJECT
 public:
  explicit GainEditor(EditorHost& host, QObject* parent = nullptr);

  // Connects the handlers to every channel's controls.
  void Attach();
  // Connects the gain block of channel c's page, once it is built.
  void AttachPage(int c);

  // Load steps: the model's values into the controls (the caller holds the
  // updating flag up).
  void LoadGain(int c);
  void LoadPolarity(int c);
  void LoadMute(int c);

  // Handlers; `sender` is the control that changed.
  void isGainInAChange(QObject* sender);
  void isGainBackupInAChange(QObject* sender);
  void rzbMuteInAClick(QObject* sender);
  void rzbMuteBackupInAClick(QObject* sender);
  void rzbPhaseInAClick(QObject* sender);
  void rzbPhaseBackupInAClick(QObject* sender);

  void MirrorGainToLinkGroup(int ch, int position);
  void MirrorMuteToLinkGroup(int ch, bool muted);
  void MirrorPhaseToLinkGroup(int ch, bool inverted);

 private:
  // The gain path of either set: `own` is the page the sender is on.
  void GainMoved(QObject* sender, bool backup);
  void MuteToggled(QObject* sender, bool backup);
  void PhaseToggled(QObject* sender, bool backup);
  QString PhaseCaption(bool inverted) const;

  EditorHost& host_;
};
