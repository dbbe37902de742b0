// The overview pages: Gain (every channel side by side), Delay, Comp (every
// output), Gate (every input) and Matrix. Each page's controls are built in
// form/. The window starts on the Gain page, which is built with it; the
// others are built when first shown.

#include "controls/widgets/LMyFFTDrawPhase.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/DelayEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "mainwindow/editors/LevelMeters.h"
#include "mainwindow/editors/MatrixEditor.h"
#include "mainwindow/form/CompBlock.h"
#include "mainwindow/form/DelayBlock.h"
#include "mainwindow/form/GainBlock.h"
#include "mainwindow/form/GateBlock.h"
#include "mainwindow/form/MatrixBlock.h"
#include "mainwindow/form/OverlayBlock.h"

void TfmMain::BuildGainPage() {
  using namespace build;
  const form::FormContext ctx{model_, layout_};
  LGroupBox* plot = MakePlotPanel(pages_.Gain());
  lbFftGainIn = Title(plot, QStringLiteral("lbFftGainIn"), QRect(15, 4, 200, 20));
  lbFftGainOut = Title(plot, QStringLiteral("lbFftGainOut"), QRect());
  layout_.Add(lbFftGainOut, [](const LayoutSize& s) { return QRect(s.h + 553, 4, 200, 20); });
  // The two plots share the width: the inputs' on the left, the outputs' on the right.
  fftDrawGainIn = new LMyFFTDrawPhase(plot);
  fftDrawGainIn->setObjectName(QStringLiteral("fftDrawGainIn"));
  layout_.Add(fftDrawGainIn, [](const LayoutSize& s) { return QRect(12, 26, s.h + 530, s.H - 465); });
  fftDrawGainOut = new LMyFFTDrawPhase(plot);
  fftDrawGainOut->setObjectName(QStringLiteral("fftDrawGainOut"));
  layout_.Add(fftDrawGainOut, [](const LayoutSize& s) { return QRect(s.h + 550, 26, s.h + 530, s.H - 465); });
  for (LMyFFTDrawPhase* d : {fftDrawGainIn, fftDrawGainOut}) {
    d->UseResponsePlotSettings();
    SetTag(d, 0);
  }
  Form.gainOverlay = form::BuildGainOverlayButtons(ctx, plot);

  // One strip a channel, inputs on the left, outputs on the right.
  LGroupBox* param = MakeParamPanel(pages_.Gain());
  lbGainInput = Title(param, QStringLiteral("lbGainInput"), QRect(12, 4, 200, 20));
  lbGainOutput = Title(param, QStringLiteral("lbGainOutput"), QRect(form::GainOutputsLeft(model_), 4, 200, 20));
  for (int c = 0; c < model_.channels(); ++c) form::BuildGainStrip(ctx, param, c);
}

void TfmMain::BuildDelayPage() {
  const form::FormContext ctx{model_, layout_};
  Form.delayPage = form::BuildDelayPage(ctx, PlotPanel(pages_.Delay()), ParamPanel(pages_.Delay()));
}

void TfmMain::BuildCompPage() {
  const form::FormContext ctx{model_, layout_};
  Form.compPage = form::BuildCompPage(ctx, PlotPanel(pages_.Comp()), ParamPanel(pages_.Comp()));
}

void TfmMain::BuildGatePage() {
  const form::FormContext ctx{model_, layout_};
  Form.gatePage = form::BuildGatePage(ctx, PlotPanel(pages_.Gate()), ParamPanel(pages_.Gate()));
}

void TfmMain::BuildMatrixPage() {
  const form::FormContext ctx{model_, layout_};
  Form.matrixPage = form::BuildMatrixPage(ctx, PlotPanel(pages_.Matrix()), ParamPanel(pages_.Matrix()));
}

bool TfmMain::IsPageBuilt(int page) const {
  if (pages_.IsChannel(page)) return IsChannelPageBuilt(page);
  if (page == pages_.Gain()) return true;
  return pages_.IsPage(page) && static_cast<std::size_t>(page) < overviewBuilt_.size() &&
         overviewBuilt_[static_cast<std::size_t>(page)];
}

void TfmMain::BuildOverviewPage(int page) {
  if (pages_.IsChannel(page) || page == pages_.Gain() || !pages_.IsPage(page) || IsPageBuilt(page)) return;
  LGroupBox* plotPanel = PlotPanel(page);
  LGroupBox* paramPanel = ParamPanel(page);
  if (!plotPanel || !paramPanel) return;
  overviewBuilt_.resize(static_cast<std::size_t>(pages_.Count()), false);
  overviewBuilt_[static_cast<std::size_t>(page)] = true;

  QWidget* lastBefore = previousInFocusChain();
  const std::size_t firstRule = layout_.Count();
  if (page == pages_.Comp()) BuildCompPage();
  else if (page == pages_.Delay()) BuildDelayPage();
  else if (page == pages_.Matrix()) BuildMatrixPage();
  else BuildGatePage();
  layout_.ApplyFrom(firstRule, laidOut_);
  PlaceInFocusOrder(lastBefore, plotPanel);
  ResolveOverviewPage(page);
  ApplyOverviewLanguage(page);
  // The editors are made right after the frame, and a page is shown after them.
  if (editors.delay) AttachOverviewPage(page);
}

void TfmMain::ResolveOverviewPage(int page) {
  const form::ControlIndex index({PlotPanel(page), ParamPanel(page)});
  for (ChannelControls& cc : Form.channels) {
    if (page == pages_.Delay()) cc.ResolveDelay(index);
    else if (page == pages_.Matrix()) cc.ResolveMatrix(index, model_);
    else if ((page == pages_.Comp()) == model_.isOutput(cc.channel)) cc.ResolveDynamics(index, model_);
  }
}

void TfmMain::ApplyOverviewLanguage(int page) {
  if (page == pages_.Delay()) ApplyDelayLanguage();
  if (page != pages_.Comp() && page != pages_.Gate()) return;
  for (const ChannelControls& c : Form.channels) ApplyDynamicsLanguage(c);
}

void TfmMain::AttachOverviewPage(int page) {
  // The load steps as the window's loads ran them, each under the updating
  // flag (the editors draw their curves and titles themselves).
  if (page == pages_.Delay()) {
    editors.delay->Attach();
    const UpdatingGuard updating = RaiseUpdating();
    for (int c = 0; c < model_.channels(); ++c) editors.delay->LoadDelay(c);
    editors.delay->LoadUnit();
    for (int c = 0; c < model_.channels(); ++c) editors.delay->DrawDelayLine(c);
  } else if (page == pages_.Matrix()) {
    editors.matrix->Attach();
    const UpdatingGuard updating = RaiseUpdating();
    for (int c = 0; c < model_.channels(); ++c) {
      editors.matrix->LoadName(c);
      editors.matrix->LoadRouting(c);
    }
    editors.matrix->RepaintLines();
  } else if (page == pages_.Comp()) {
    editors.comp->Attach();
    editors.comp->PageBuilt();
    editors.levels->PageBuilt();
  } else {
    editors.gate->Attach();
    editors.gate->PageBuilt();
    editors.levels->PageBuilt();
  }
}
