// What the channel editors reach of the window: the curve holders of the
// plots, the editors themselves, the name dialog, and the overlays of a page.

#include "comm/model/LUnitControl.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmPeqRst.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/DelayEditor.h"
#include "mainwindow/editors/EqEditor.h"
#include "mainwindow/editors/EqViewEditor.h"
#include "mainwindow/editors/GainEditor.h"
#include "mainwindow/editors/LinkEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "mainwindow/editors/LevelMeters.h"
#include "mainwindow/editors/MatrixEditor.h"
#include "mainwindow/editors/OverlayEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

// Builds the plots and the channel editors, then serves what the editors ask of the window. Plots
// is kept parallel to PlotControls, channels first and the Gain page's two last, and both plot
// lookups count on that order. CreateEditors follows the editors' dependencies, since some are
// given references to others. The lookups return null, and the dialog and overlay calls do
// nothing, when the channel is not valid or the target does not exist.
void TfmMain::BuildPlots() {
  // One curve holder a plot control: the channels' plots, then the Gain page's two.
  PlotControls.clear();
  // The position in Form.channels becomes the plot index, so it has to equal the channel number
  // that ChannelPlot receives.
  for (const ChannelControls& cc : Form.channels) PlotControls.push_back(cc.plot.fftDraw);
  // Inputs before outputs: GainPagePlot adds 0 or 1 to the channel count to find them.
  PlotControls.push_back(fftDrawGainIn);
  PlotControls.push_back(fftDrawGainOut);
  // Destroys the old plots, so a pointer got earlier from ChannelPlot or GainPagePlot must not be
  // used after a rebuild.
  Plots.clear();
  for (LMyFFTDrawPhase* control : PlotControls) {
    auto plot = std::make_unique<curves::Plot>(control, ChannelColours(model_.nIn));
    plot->SetPhaseView(false);
    Plots.push_back(std::move(plot));
  }
}

void TfmMain::CreateEditors() {
  editors.gain = std::make_unique<GainEditor>(*this, this);
  editors.delay = std::make_unique<DelayEditor>(*this, this);
  editors.matrix = std::make_unique<MatrixEditor>(*this, this);
  editors.eq = std::make_unique<EqEditor>(*this, this);
  editors.crossover = std::make_unique<CrossoverEditor>(*this, this);
  editors.eqView = std::make_unique<EqViewEditor>(*this, *editors.eq, *editors.crossover, this);
  editors.link = std::make_unique<LinkEditor>(*this, *editors.matrix, this);
  // The Delay, Matrix, Comp and Gate editors are attached when their pages are built.
  editors.gain->Attach();
  editors.comp = std::make_unique<CompEditor>(*this, this);
  editors.gate = std::make_unique<GateEditor>(*this, this);
  editors.levels = std::make_unique<LevelMeters>(*this, *editors.comp, *editors.gate);
  editors.eq->Attach();
  editors.crossover->Attach();
  editors.eqView->Attach();
  editors.plotMouse = std::make_unique<PlotMouseEditor>(*this, *editors.eq, *editors.crossover, this);
  editors.overlay = std::make_unique<OverlayEditor>(*this, this);
  editors.plotMouse->Attach();
  editors.overlay->Attach();
}

curves::Plot* TfmMain::ChannelPlot(int c) {
  // The size test covers calls made before BuildPlots, when a valid channel still has no plot.
  // Callers have to handle null.
  return model_.isChannel(c) && static_cast<std::size_t>(c) < Plots.size() ? Plots[static_cast<std::size_t>(c)].get()
                                                                            : nullptr;
}

curves::Plot* TfmMain::GainPagePlot(bool outputs) {
  // With 12 channels the plots 0 to 11 are theirs, 12 is the input plot and 13 the output plot.
  const std::size_t i = static_cast<std::size_t>(model_.channels() + (outputs ? 1 : 0));
  return i < Plots.size() ? Plots[i].get() : nullptr;
}

void TfmMain::ShowEqResetDialog(int c) {
  if (!model_.isChannel(c)) return;
  TfmPeqRst* ask = PeqRstDialog();
  if (!ask) return;
  ask->SetChannel(c);
  ShowModal(ask, this);
}

void TfmMain::ShowChannelNameDialog(int c, const QString& name) {
  if (!model_.isChannel(c)) return;
  TfmChannelName* dialog = ChannelNameDialog();
  if (!dialog) return;
  dialog->SetChannel(c, QString::fromStdString(model_.channelSuffix(c)));
  dialog->ShowChannelName(name);
  ShowModal(dialog, this);
}

void TfmMain::RefreshChannelOverlay(int page) {
  // Only a channel page has a plot of its own; a follower's page shows its
  // leader's plot, whose overlays are the ones seen.
  if (!pages_.IsChannel(page) || !editors.overlay) return;
  // A page number is not a channel number; ShownChannel translates it once the page is known to be
  // a channel page.
  editors.overlay->RefreshChannelOverlay(ShownChannel(page));
}

void TfmMain::RefreshGainOverlay() {
  if (editors.overlay) editors.overlay->RefreshGainOverlay();
}

void TfmMain::FocusLinkButton() {
  if (rzbMenuLink) rzbMenuLink->setFocus();
}

void TfmMain::SetOverlayButtonsVisible(int c, bool visible) {
  if (editors.overlay) editors.overlay->ShowOverlayButtons(c, visible);
}
