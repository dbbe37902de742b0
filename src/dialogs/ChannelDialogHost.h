#pragma once
// What the channel name list, link and copy dialogs need of the main window:
// the channels' names, their link masks and groups, copying one channel onto
// another, and the page buttons that show who follows whom.

#include "comm/model/Records.h"

class ChannelDialogHost {
 public:
  virtual ~ChannelDialogHost() = default;

  // --- names (8 bytes, zero padded)
  virtual ChannelName GetChannelNamePtr(int ch) const = 0;
  // Shows the name and stores and sends it.
  virtual void SetChannelName(int ch, const ChannelName& name) = 0;

  // --- link groups
  // The channel ch follows (ch itself when it leads or stands alone).
  virtual int GetLinkLeader(int ch) const = 0;
  virtual unsigned GetChannelLinkMask(int ch) const = 0;
  // Stores and sends ch's mask.
  virtual void SetLinkMask(int ch, unsigned mask) = 0;
  // src's settings onto dst (same side); with reread the window shows the result.
  virtual void CopyChannel(int src, int dst, bool reread) = 0;
  // After the masks of a link change were stored and sent.
  virtual void CommitLinkChange() = 0;
  // The overlay buttons that show ch, shown or hidden (a follower has none).
  virtual void ShowOverlayButtons(int ch, bool visible) = 0;
  // Member's page button: its own name, or "B=A" / "3=1" when it follows.
  virtual void SetLinkCaption(int leader, int member) = 0;
  virtual void OpenGainPage() = 0;
};
