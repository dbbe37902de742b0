// Putting the unit model into the controls: one pass, in a fixed order, each
// block through its editor's load step. The pass holds the updating flag up
// while it moves controls, so their handlers neither store nor send.

#include <QLabel>

#include "controls/curves/ChannelTotal.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmTest.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CompEditor.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/DelayEditor.h"
#include "mainwindow/editors/EqEditor.h"
#include "mainwindow/editors/EqViewEditor.h"
#include "mainwindow/editors/GainEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "mainwindow/editors/MatrixEditor.h"
#include "mainwindow/editors/OverlayEditor.h"

namespace {

// Up to max bytes, cut at the first NUL; bytes are shown one character each.
QString TextOfBytes(const uint8_t* bytes, std::size_t max) {
  std::size_t n = 0;
  while (n < max && bytes[n] != 0) ++n;
  return QString::fromLatin1(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
}

}  // namespace

void TfmMain::LoadInputToControls(int c) {
  editors.matrix->LoadName(c);
  editors.eq->LoadBands(c);
  editors.gate->LoadGate(c);
  editors.crossover->LoadCrossover(c);
  editors.gain->LoadGain(c);
  editors.gain->LoadPolarity(c);
  editors.delay->LoadDelay(c);
  if (TfmLinkSel* links = LinkSelDialog()) links->LoadLink(c, Unit().GetLinkLeader(c));
  editors.gain->LoadMute(c);
  MarkCurveDirty(c);
  editors.eqView->LoadEqBypassMark(c);
}

void TfmMain::LoadOutputToControls(int c) {
  editors.matrix->LoadName(c);
  editors.matrix->LoadRouting(c);
  editors.crossover->LoadCrossover(c);
  editors.eq->LoadBands(c);
  editors.comp->LoadComp(c);
  editors.gain->LoadGain(c);
  editors.gain->LoadPolarity(c);
  editors.delay->LoadDelay(c);
  if (TfmLinkSel* links = LinkSelDialog()) links->LoadLink(c, Unit().GetLinkLeader(c));
  editors.gain->LoadMute(c);
  MarkCurveDirty(c);
  editors.eqView->LoadEqBypassMark(c);
}

void TfmMain::LoadUnitToControls() {
  // Band 1 is selected on every channel at the end, into the sliders.
  editors.eq->ClearEqSelection(EqEditor::Sliders::Keep);
  {
    const UpdatingGuard updating = RaiseUpdating();

    // Preset label: "U%02d" for a user preset, "F%02d" otherwise.
    lbPstNum->setText(QStringLiteral("%1%2")
                          .arg(session_->CurrentPreset() >= 1 ? QLatin1Char('U') : QLatin1Char('F'))
                          .arg(session_->CurrentPreset(), 2, 10, QLatin1Char('0')));
    const PresetName name = Unit().GetPresetName();
    lbPstName->setText(TextOfBytes(name.data(), name.size()));

    // Every plot copies every total of its side again; the Gain page's
    // plots take the totals as they stand.
    editors.overlay->MarkEveryChannelDirty();
    RefreshGainOverlay();

    for (int c = 0; c < model_.nIn; ++c) LoadInputToControls(c);
    for (int c = model_.nIn; c < model_.channels(); ++c) LoadOutputToControls(c);

    // Every delay text in the unit the model holds.
    editors.delay->LoadUnit();
    if (TfmTest* tone = TestDialog()) tone->LoadFromModel();
    editors.matrix->RepaintLines();
    if (TfmLinkSel* links = LinkSelDialog()) {
      links->ShowLeaders();
      links->ShowMembers();
    }
    for (int c = 0; c < model_.channels(); ++c) editors.delay->DrawDelayLine(c);
  }
  // Every channel plot's curves from the loaded model, then band 1 selected
  // on every channel (which brings each plot to the screen). A page not
  // built yet shows none of its band and crossover curves: its plot keeps
  // only the total, which the overlays show, and the page computes the rest
  // when it is built.
  RefreshBuiltChannelCurves();
  curves::ChannelTotal totals;
  for (int c = 0; c < model_.channels(); ++c) {
    if (IsChannelPageBuilt(c)) continue;
    if (curves::Plot* plot = ChannelPlot(c)) {
      totals.Sum(*plot,
                 {editors.eq->ModelBands(c), editors.crossover->ModelFilter(c, true),
                  editors.crossover->ModelFilter(c, false)},
                 c);
    }
  }
  editors.eq->SelectFirstEqBand();
  // The load may have changed the links (a recall, a read, a file): a channel
  // page on show then shows the panels its channel has now, its own or its
  // new leader's, and never another channel's under its name.
  if (pages_.IsChannel(CurrentPage) && ShownChannel(CurrentPage) != shownPanels_) ShowPagePanels(CurrentPage);
  else if (CurrentPage == pages_.Gain()) RefreshGainOverlay();
  else RefreshChannelOverlay(CurrentPage);
}
