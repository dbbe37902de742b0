#pragma once
// The other channels' totals laid over a plot: every channel page can show
// the totals of the other channels of its side, the Gain page's two plots
// those of all inputs and all outputs, each under a toggle of its own.
//
// A total is copied from its channel's plot into a showing plot only when it
// changed: every plot keeps a mask with one bit a channel (bit = channel
// index), set when that channel's total changes and cleared when the plot
// takes the new total. So switching pages without edits copies nothing.

#include <QObject>

#include <vector>

#include "mainwindow/editors/EditorHost.h"

class LBmpButton;
namespace curves {
class Plot;
}

class OverlayEditor : public QObject {
  Q_OBJECT
 public:
  explicit OverlayEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();
  // Connects the toggles of channel c's page, once it is built.
  void AttachPage(int c);
  // Channel c's page was just built: its plot copies every total of its side
  // at its next refresh, and its toggles are shown as the Gain page's for
  // the same channels (a follower's hidden).
  void PageBuilt(int c);

  // The mask of a plot: channel plots 0 .. channels - 1, then the Gain
  // page's input plot and its output plot.
  int GainInputPlot() const;
  int GainOutputPlot() const;
  unsigned Mask(int plot) const;

  // Channel ch's total changed: every plot that can show it copies it again.
  void MarkCurveDirty(int ch);
  // Load step: every plot is to copy every channel of its side again.
  void MarkEveryChannelDirty();
  // The overlays of channel page p's plot up to date, then the plot to the
  // screen; nothing for a page that is no channel's.
  void RefreshChannelOverlay(int p);
  // Both Gain-page plots: every total copied, the changed ones that are on
  // drawn again.
  void RefreshGainOverlay();
  // The toggles that show channel ch, on the Gain page and every other page
  // of its side, shown or hidden; a hidden one is also switched off and its
  // curve removed (a follower's total is its leader's).
  void ShowOverlayButtons(int ch, bool visible);

  // Handlers: a channel page's toggle (page = the page's channel), and the
  // Gain page's input and output toggles.
  void vrbShowBInAClick(int page, QObject* sender);
  void vrbShowAGainClick(QObject* sender);
  void vrbShow1GainClick(QObject* sender);

  // Where channel k's total lies on a channel page's plot.
  int OverlaySlot(int k) const;

 private:
  unsigned SideBits(int ch) const;  // the bits of every channel of ch's side
  void CopyTotal(int k, curves::Plot& to, int slot) const;
  curves::Plot* PlotAt(int plot);
  void Toggle(int plot, int slot, LBmpButton* button);

  EditorHost& host_;
  std::vector<unsigned> masks_;
};
