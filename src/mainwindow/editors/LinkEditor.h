#pragma once
// Link groups and channel copy: what the link, copy and name-list dialogs
// ask of the window. The unit model's group rule is the one source of truth;
// this reads and stores the masks through it, copies one channel's settings
// onto another (the processor copies while online), marks followers on their
// page buttons ("B=A", "3=1") and commits a link change (online by reading
// the whole unit again, offline by refreshing the window).

#include <QObject>

#include "dialogs/ChannelDialogHost.h"
#include "mainwindow/editors/EditorHost.h"

class MatrixEditor;

class LinkEditor : public QObject, public ChannelDialogHost {
  Q_OBJECT
 public:
  LinkEditor(EditorHost& host, MatrixEditor& matrix, QObject* parent = nullptr);

  // --- names, through the Matrix page's labels
  ChannelName GetChannelNamePtr(int ch) const override;
  void SetChannelName(int ch, const ChannelName& name) override;

  // --- link groups
  int GetLinkLeader(int ch) const override;
  unsigned GetChannelLinkMask(int ch) const override;
  unsigned GetLinkGroup(int ch) const;
  void SetLinkMask(int ch, unsigned mask) override;
  void CopyChannel(int src, int dst, bool reread) override;
  void CommitLinkChange() override;
  void ShowOverlayButtons(int ch, bool visible) override;
  void SetLinkCaption(int leader, int member) override;
  void OpenGainPage() override;

 private:
  bool SameSide(int a, int b) const;

  EditorHost& host_;
  MatrixEditor& matrix_;
};
