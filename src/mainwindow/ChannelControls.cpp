#include "mainwindow/ChannelControls.h"

#include <QLabel>
#include <QWidget>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"

namespace {

class Finder {
 public:
  Finder(const QWidget& root, ChannelControls& c) : root_(root), c_(c) {}
  template <typename T>
  void operator()(T*& field, const char* prefix) {
    const QString name = QString::fromLatin1(prefix) + c_.suffix;
    field = root_.findChild<T*>(name);
    if (!field) c_.missing.append(name);
  }

 private:
  const QWidget& root_;
  ChannelControls& c_;
};

}  // namespace

ChannelControls ChannelControls::Resolve(const QWidget& root, const models::ModelParams& model, int c) {
  ChannelControls cc;
  if (!model.isChannel(c)) return cc;
  cc.channel = c;
  cc.suffix = QString::fromStdString(model.channelSuffix(c));
  Finder find(root, cc);

  find(cc.rzbMenu, "rzbMenu");
  find(cc.rzgFft, "rzgFft");
  find(cc.rzgParam, "rzgParam");
  find(cc.lbFftChannel, "lbFftChannel");
  find(cc.lbFftParam, "lbFftParam");
  find(cc.vrbEqShowAll, "vrbEqShowAll");
  find(cc.vrbEqReset, "vrbEqReset");
  find(cc.vrbEqBypass, "vrbEqBypass");
  find(cc.lbGainName, "lbGainName");
  find(cc.lbGain, "lbGain");
  find(cc.rzbMute, "rzbMute");
  find(cc.rzbPhase, "rzbPhase");
  find(cc.rzbMuteBackup, "rzbMuteBackup");
  find(cc.rzbPhaseBackup, "rzbPhaseBackup");
  find(cc.lbEqParam, "lbEqParam");
  find(cc.lbEqFreq, "lbEqFreq");
  find(cc.lbEqBw, "lbEqBw");
  find(cc.lbEqGain, "lbEqGain");
  find(cc.lbEq, "lbEq");
  find(cc.lbLowCutFreq, "lbLowCutFreq");
  find(cc.lbLowCutSlop, "lbLowCutSlop");
  find(cc.rzbLowCutBypass, "rzbLowCutBypass");
  find(cc.lbHighCutFreq, "lbHighCutFreq");
  find(cc.lbHighCutSlop, "lbHighCutSlop");
  find(cc.rzbHighCutBypass, "rzbHighCutBypass");
  if (model.isInput(c)) {
    find(cc.lbGateThreshold, "lbGateThreshold");
    find(cc.lbGateAttack, "lbGateAttack");
    find(cc.lbGateRelease, "lbGateRelease");
    find(cc.lbGateHold, "lbGateHold");
  } else {
    find(cc.lbCompRatio, "lbCompRatio");
    find(cc.lbCompThreshold, "lbCompThreshold");
    find(cc.lbCompAttack, "lbCompAttack");
    find(cc.lbCompRelease, "lbCompRelease");
    find(cc.lbCompKnee, "lbCompKnee");
  }
  return cc;
}
