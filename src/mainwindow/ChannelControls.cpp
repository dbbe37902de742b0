#include "mainwindow/ChannelControls.h"

#include <QWidget>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/Tag.h"

ChannelControls ChannelControls::Resolve(const form::ControlIndex& index, const models::ModelParams& model, int c) {
  ChannelControls cc;
  if (!model.isChannel(c)) return cc;
  cc.channel = c;
  cc.suffix = QString::fromStdString(model.channelSuffix(c));
  form::ControlFinder find(index, cc.suffix, cc.missing);

  find(cc.rzbMenu, "rzbMenu");
  find(cc.rzgFft, "rzgFft");
  find(cc.rzgParam, "rzgParam");
  cc.gain.ResolveStrip(find, model.isOutput(c));
  return cc;
}

void ChannelControls::ResolveDelay(const form::ControlIndex& index) {
  if (channel < 0) return;
  form::ControlFinder find(index, suffix, missing);
  delay.Resolve(find);
}

void ChannelControls::ResolveMatrix(const form::ControlIndex& index, const models::ModelParams& model) {
  if (channel < 0) return;
  form::ControlFinder find(index, suffix, missing);
  matrix.Resolve(find, model, channel);
}

void ChannelControls::ResolveDynamics(const form::ControlIndex& index, const models::ModelParams& model) {
  if (channel < 0) return;
  form::ControlFinder find(index, suffix, missing);
  if (model.isInput(channel)) gate.Resolve(find);
  else comp.Resolve(find);
}

void ChannelControls::ResolvePage(const form::ControlIndex& index, const models::ModelParams& model) {
  if (channel < 0 || pageBuilt) return;
  pageBuilt = true;
  form::ControlFinder find(index, suffix, missing);
  plot.Resolve(find);
  gain.ResolveBlock(find, model.isOutput(channel));
  eq.Resolve(find, ImageLayout(model).bandCount(channel));
  xo.Resolve(find);
  overlay.Resolve(find, model, channel);
}

const ChannelControls* WindowControls::ChannelOf(const QObject* sender) const { return Channel(TagOf(sender)); }
