// The overview pages: Gain (every channel side by side), Delay, Comp (every
// output), Gate (every input) and Matrix. Each page's controls are built in
// form/.

#include "controls/widgets/LMyFFTDrawPhase.h"
#include "mainwindow/BuildHelpers.h"
#include "mainwindow/TfmMain.h"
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
  Form.delayPage = form::BuildDelayPage(ctx, MakePlotPanel(pages_.Delay()), MakeParamPanel(pages_.Delay()));
}

void TfmMain::BuildCompPage() {
  const form::FormContext ctx{model_, layout_};
  Form.compPage = form::BuildCompPage(ctx, MakePlotPanel(pages_.Comp()), MakeParamPanel(pages_.Comp()));
}

void TfmMain::BuildGatePage() {
  const form::FormContext ctx{model_, layout_};
  Form.gatePage = form::BuildGatePage(ctx, MakePlotPanel(pages_.Gate()), MakeParamPanel(pages_.Gate()));
}

void TfmMain::BuildMatrixPage() {
  const form::FormContext ctx{model_, layout_};
  Form.matrixPage = form::BuildMatrixPage(ctx, MakePlotPanel(pages_.Matrix()), MakeParamPanel(pages_.Matrix()));
}
