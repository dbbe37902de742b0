// The page of one channel, block by block: the plot panel (title, key hint,
// EQ buttons, the response plot) and the parameter panel (gain, EQ and
// crossover blocks). Each block's controls are built in form/. A page is
// built when it is first shown; the unit model holds its values until then.

#include <QWidget>

#include <vector>

#include "controls/curves/ChannelCurves.h"
#include "controls/curves/CurveWorkers.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/EqEditor.h"
#include "mainwindow/editors/EqViewEditor.h"
#include "mainwindow/editors/GainEditor.h"
#include "mainwindow/editors/OverlayEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"
#include "mainwindow/form/ChannelPlotBlock.h"
#include "mainwindow/form/CrossoverBlock.h"
#include "mainwindow/form/EqBlock.h"
#include "mainwindow/form/GainBlock.h"
#include "mainwindow/form/OverlayBlock.h"

void TfmMain::BuildChannelPageContent(int c) {
  const form::FormContext ctx{model_, layout_};
  LGroupBox* plot = PlotPanel(c);
  form::BuildChannelPlot(ctx, plot, c);
  form::BuildChannelOverlayButtons(ctx, plot, c);
  LGroupBox* param = ParamPanel(c);
  form::BuildGainBlock(ctx, param, c);
  form::BuildEqBlock(ctx, param, c);
  form::BuildCrossoverBlock(ctx, param, c);
}

void TfmMain::BuildChannelPage(int c) {
  if (!model_.isChannel(c) || static_cast<std::size_t>(c) >= Form.channels.size()) return;
  ChannelControls& cc = Form.channels[static_cast<std::size_t>(c)];
  LGroupBox* plotPanel = PlotPanel(c);
  LGroupBox* paramPanel = ParamPanel(c);
  if (cc.pageBuilt || !plotPanel || !paramPanel) return;

  QWidget* lastBefore = previousInFocusChain();
  const std::size_t firstRule = layout_.Count();
  BuildChannelPageContent(c);
  layout_.ApplyFrom(firstRule, laidOut_);
PlaceInFocusOrder(lastBefore, plotPanel);
  cc.ResolvePage(form::ControlIndex({plotPanel, paramPanel}), model_);

  // The plot's curves were kept while it had no control; it draws from now on.
  const auto i = static_cast<std::size_t>(c);
  if (i < PlotControls.size()) PlotControls[i] = cc.plot.fftDraw;
  if (i < Plots.size() && Plots[i]) Plots[i]->SetView(cc.plot.fftDraw);

ApplyPageLanguage(cc);
  if (editors.gain) {
    editors.gain->AttachPage(c);
    editors.eq->AttachPage(c);
    editors.crossover->AttachPage(c);
    editors.eqView->AttachPage(c);
    editors.plotMouse->AttachPage(c);
    editors.overlay->AttachPage(c);
    LoadChannelPage(c);
  }
}

void TfmMain::BuildAllPages() {
  for (int c = 0; c < model_.channels(); ++c) BuildChannelPage(c);
  for (int page : {pages_.Comp(), pages_.Delay(), pages_.Matrix(), pages_.Gate()}) BuildOverviewPage(page);
}

void TfmMain::PlaceInFocusOrder(QWidget* lastBefore, QWidget* plotPanel) {
  // The new controls were appended to the window's focus order, in the order
  // they were made (the plot panel's, then the parameter panel's); they go,
  // in that order, right after the nearest control before the plot panel
  // that takes the focus. Only controls that take the focus can be moved,
  // and only they count in the order.
  std::vector<QWidget*> made;
  for (QWidget* w = lastBefore ? lastBefore->nextInFocusChain() : nullptr; w && w != this; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus) made.push_back(w);
  QWidget* before = nullptr;
  for (QWidget* w = plotPanel->previousInFocusChain(); w && w != this && w != plotPanel; w = w->previousInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus) {
      before = w;
      break;
    }
  for (QWidget* w : made) {
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}

void TfmMain::LoadChannelPage(int c) {
  // As the window's loads left every page: the channel's values, its curves,
  // band 1 selected, the overlay toggles of its row as the Gain page's show
  // them (a follower's hidden).
  editors.eq->ClearEqSelection(c);
  {
    const UpdatingGuard updating = RaiseUpdating();
    editors.eq->LoadBands(c);
    editors.crossover->LoadCrossover(c);
    editors.gain->LoadGain(c);
    editors.gain->LoadPolarity(c);
    editors.gain->LoadMute(c);
    editors.eqView->LoadEqBypassMark(c);
  }
  RefreshChannelCurves(c);
  editors.eq->SelectFirstEqBand(c);
  editors.overlay->PageBuilt(c);
}

void TfmMain::RefreshChannelCurves(int c) {
  curves::Plot* plot = ChannelPlot(c);
  const ChannelControls* cc = Controls().Channel(c);
  if (!plot || !cc) {
    editors.crossover->SetCrossoverCurves(c);
    return;
  }
  const curves::ChannelSettings settings = ChannelCurveSettings(c);
  curves::ComputeChannelCurves(*plot, settings);
  curves::DrawChannelCurves(*plot, settings, cc->eq.peqPeq != nullptr, c);
}

void TfmMain::RefreshBuiltChannelCurves() {
  struct Job {
    int channel;
    curves::Plot* plot;
    curves::ChannelSettings settings;
  };
  std::vector<Job> jobs;
  for (int c = 0; c < model_.channels(); ++c) {
    if (!IsChannelPageBuilt(c)) continue;
    curves::Plot* plot = ChannelPlot(c);
    if (!plot || !Controls().Channel(c)) RefreshChannelCurves(c);
    else jobs.push_back({c, plot, ChannelCurveSettings(c)});
  }
  if (jobs.size() > 1 && !curveWorkers_)
    curveWorkers_ = std::make_unique<curves::CurveWorkers>(curves::CurveWorkers::DefaultHelpers());
  const auto compute = [&jobs](int i) {
    Job& job = jobs[static_cast<std::size_t>(i)];
    curves::ComputeChannelCurves(*job.plot, job.settings);
  };
  if (curveWorkers_) curveWorkers_->Run(static_cast<int>(jobs.size()), compute);
  else
    for (int i = 0; i < static_cast<int>(jobs.size()); ++i) compute(i);
  for (const Job& job : jobs)
    curves::DrawChannelCurves(*job.plot, job.settings, Controls().Channel(job.channel)->eq.peqPeq != nullptr,
                              job.channel);
}

curves::ChannelSettings TfmMain::ChannelCurveSettings(int c) const {
  return {editors.eq->ShownBands(c), editors.crossover->ModelFilter(c, true), editors.crossover->ModelFilter(c, false)};
}
