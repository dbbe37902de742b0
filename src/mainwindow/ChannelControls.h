#pragma once
// The controls of one channel, found once by their names (prefix + "InA",
// "Out1", ...) after the window is built, block by block. The channel's own
// page (its plot panel and parameter panel) is built when it is first shown:
// until then its pointers are null and `pageBuilt` is false. So are the
// Delay, Matrix, Comp and Gate pages: the channel's controls on one of them
// are found when that page is built, and are null until then. Its strip on
// the Gain page, the page the window starts on, is there from the start. A
// family handler takes the channel from the sender's tag and reaches the
// siblings through this struct; a name that was not found leaves its pointer
// null and is listed in `missing`, and the handlers test `complete` (or the
// pointer) before they touch a sibling.

#include <QString>
#include <QStringList>

#include <vector>

#include "mainwindow/form/ChannelPlotBlock.h"
#include "mainwindow/form/CompBlock.h"
#include "mainwindow/form/CrossoverBlock.h"
#include "mainwindow/form/DelayBlock.h"
#include "mainwindow/form/EqBlock.h"
#include "mainwindow/form/GainBlock.h"
#include "mainwindow/form/GateBlock.h"
#include "mainwindow/form/MatrixBlock.h"
#include "mainwindow/form/OverlayBlock.h"
#include "models/ModelParams.h"

class QObject;
class QWidget;
class LBmpButton;
class LGroupBox;

struct ChannelControls {
  int channel = -1;
  QString suffix;  // "InA", "Out1"

  // The page: its button and its two panels.
  LBmpButton* rzbMenu = nullptr;
  LGroupBox* rzgFft = nullptr;
  LGroupBox* rzgParam = nullptr;

  form::ChannelPlotControls plot;
  form::GainControls gain;
  form::EqControls eq;
  form::CrossoverControls xo;
  form::DelayControls delay;
  form::MatrixControls matrix;
  form::GateControls gate;  // inputs only
  form::CompControls comp;  // outputs only
  form::OverlayControls overlay;

  bool pageBuilt = false;  // the channel page's controls are built and found
  QStringList missing;  // names that were looked for and not found
  bool complete() const { return channel >= 0 && pageBuilt && missing.isEmpty(); }

  // Finds the controls of channel c of the model in the index of the window:
  // its page button and panels and its strip on the Gain page.
  static ChannelControls Resolve(const form::ControlIndex& index, const models::ModelParams& model, int c);
  // Finds the content of the channel's page, once it is built, in the index
  // of its two panels.
  void ResolvePage(const form::ControlIndex& index, const models::ModelParams& model);
  // Finds the channel's controls on the Delay, the Matrix, and the Comp (an
  // output) or Gate (an input) page, once that page is built, in the index of
  // its two panels. The Comp and Gate pages are one step: a channel is on one
  // of them.
  void ResolveDelay(const form::ControlIndex& index);
  void ResolveMatrix(const form::ControlIndex& index, const models::ModelParams& model);
  void ResolveDynamics(const form::ControlIndex& index, const models::ModelParams& model);
};

// Every control of the window the editors reach: the channels' and the
// overview pages' own.
struct WindowControls {
  std::vector<ChannelControls> channels;
  form::DelayPageControls delayPage;
  form::MatrixPageControls matrixPage;
  form::CompPageControls compPage;
  form::GatePageControls gatePage;
  form::GainOverlayControls gainOverlay;

  // The channel a family control stands for, from its tag; null when the tag
  // names no channel.
  const ChannelControls* ChannelOf(const QObject* sender) const;
  const ChannelControls* Channel(int c) const {
    return c >= 0 && static_cast<std::size_t>(c) < channels.size() ? &channels[static_cast<std::size_t>(c)] : nullptr;
  }
};
