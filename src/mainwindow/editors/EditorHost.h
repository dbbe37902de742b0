#pragma once
// What a channel editor needs of the main window. The window implements it;
// an editor reaches nothing of the window but this, so each editor can be
// read, and driven by a test, on its own.

#include <QString>

#include "mainwindow/ChannelControls.h"
#include "mainwindow/UpdatingGuard.h"
#include "models/ModelParams.h"

class CommandSink;
class LUnitControl;
namespace curves {
class Plot;
}

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  virtual const models::ModelParams& Model() const = 0;
  // The unit model; its setters store into the link group and send.
  virtual LUnitControl& Unit() = 0;
  // The updating flag: while it is up, control handlers return at once and
  // the unit model stores without sending. An editor raises it for a scope,
  // with the guard this returns (`const UpdatingGuard g = host.RaiseUpdating();`).
  virtual UpdatingGuard RaiseUpdating() = 0;
  virtual bool IsUpdating() const = 0;
  // Raised while the window's first fill runs, before the dialogs are offered.
  virtual bool IsInitialising() const = 0;
  virtual QString GetLangText(const char* key) const = 0;
  virtual const WindowControls& Controls() const = 0;
  // Where a request goes that no unit-model setter makes.
  virtual CommandSink& Commands() = 0;

  // The page of that index shown, as a click on its page button shows it.
  virtual void OpenPage(int page) = 0;
  // The window's height above its base size, as last laid out.
  virtual int LaidOutExtraHeight() const = 0;
  // The channel name dialog for channel c, showing `name`.
  virtual void ShowChannelNameDialog(int c, const QString& name) = 0;

  // --- EQ, crossover and the plot's view
  // The curve holder of channel c's plot; null for no channel.
  virtual curves::Plot* ChannelPlot(int c) = 0;
  // The EQ reset confirmation for channel c; its OK resets the channel's EQ.
  virtual void ShowEqResetDialog(int c) = 0;
  // Channel c's response changed: the overlays of its side copy it again.
  virtual void MarkCurveDirty(int c) = 0;
  // The overlays of a channel page's plot brought up to date and shown.
  virtual void RefreshChannelOverlay(int page) = 0;
  // The curve holder of the Gain page's input or output plot.
  virtual curves::Plot* GainPagePlot(bool outputs) = 0;
  // --- link changes and copies
  // No more level requests until the next read; the meters keep what they show.
  virtual void PauseLevelPoll() = 0;
  // The next acknowledgement starts reading the whole unit again.
  virtual void RereadOnNextAck() = 0;
  virtual void FocusLinkButton() = 0;
  // The whole unit model into the window again.
  virtual void ReloadControls() = 0;
  // The overlay buttons that show channel c, on every page of its side.
  virtual void SetOverlayButtonsVisible(int c, bool visible) = 0;
};
