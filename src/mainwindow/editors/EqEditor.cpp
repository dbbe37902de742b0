#include "mainwindow/editors/EqEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>

#include "comm/model/CommandSink.h"
#include "comm/model/ImageLayout.h"
#include "comm/model/LUnitControl.h"
#include "comm/model/ValueEncodings.h"
#include "comm/protocol/Commands.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/ChannelCurves.h"
#include "controls/curves/EqBandEntry.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/editors/CurveTimer.h"

namespace {

constexpr int kNoBand = 15;            // the table's selected band when none is
constexpr int kShelfMaxQIndex = 35;    // Q 3.0: the most a shelf or pass band takes
constexpr int kPassTypeQIndex = 10;    // Q 0.71: a shelf or pass band's Q on a type change
constexpr double kClearedHz = 19.7;    // what the sliders show with no band selected
constexpr double kClearedQ = 0.4;

bool IsPeakLike(int type) { return type == 0 || type == 5 || type == 6; }  // Peak, Allpass 1, Allpass 2
bool IsShelfOrPass(int type) { return type >= 1 && type <= 4; }

int FreqIndexOf(double hz) { return enc::FreqToIndex(hz).value_or(0); }
int QIndexOf(double q) { return enc::QToCode(q).value_or(0); }

}  // namespace

EqEditor::EqEditor(EditorHost& host, QObject* parent) : QObject(parent), host_(host), tmEqCurve_(this) {
  SetUpCurveTimer(tmEqCurve_, "tmEqCurve");
}

void EqEditor::Attach() {
  connect(&tmEqCurve_, &QTimer::timeout, this, &EqEditor::tmEqCurveTimer);
  for (const ChannelControls& cc : host_.Controls().channels) AttachPage(cc.channel);
}

void EqEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const form::EqControls& e = cc->eq;
  if (e.peqPeq) {
    connect(e.peqPeq, &MyPEQAllpass::OnChange, this, [this](MyPEQAllpass* t) { peqPeqInAChange(t); });
    connect(e.peqPeq, &MyPEQAllpass::OnEditMouseDown, this,
            [this](MyPEQAllpass* t, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) {
              peqPeqInAEditMouseDown(t);
            });
    connect(e.peqPeq, &MyPEQAllpass::OnPeqTypeMouseWheel, this,
            [this](LComboBox*, QWheelEvent*, bool* handled) { peqPeqInAPeqTypeMouseWheel(handled); });
  }
  for (int b = 0; b < e.bands; ++b)
    if (LBmpButton* button = e.rzbEq[b])
      connect(button, &LBmpButton::clicked, this, [this, button] { rzbEq1InAClick(button); });
  if (e.isEqFreq) connect(e.isEqFreq, &LTrackBar::changed, this, [this, s = e.isEqFreq] { isEqFreqInAChange(s); });
  if (e.isEqBw) connect(e.isEqBw, &LTrackBar::changed, this, [this, s = e.isEqBw] { isEqBwInAChange(s); });
  if (e.isEqGain) connect(e.isEqGain, &LTrackBar::changed, this, [this, s = e.isEqGain] { isEqGainInAChange(s); });
  if (e.cvdEqFreq) e.cvdEqFreq->installEventFilter(this);
  if (LBmpButton* reset = cc->plot.vrbEqReset)
    connect(reset, &LBmpButton::clicked, this, [this, reset] { vrbEqResetInAClick(reset); });
}

bool EqEditor::eventFilter(QObject* watched, QEvent* event) {
  // The key is passed on: the box itself is read-only.
  if (event->type() == QEvent::KeyPress) cvdEqFreqInAKeyDown(watched, static_cast<QKeyEvent*>(event)->key());
  return QObject::eventFilter(watched, event);
}

// ---- texts ---------------------------------------------------------------------

QString EqEditor::FreqText(double hz) {
  if (hz >= 1000) return QString::fromStdString(enc::FormatFixed(hz * 0.001, 2, 4)) + QStringLiteral("KHz");
  return QLatin1Char(' ') + QString::fromStdString(enc::FormatFixed(hz, 1, 4)) + QStringLiteral("Hz");
}

QString EqEditor::GainText(int code) {
  const long double db = (code - enc::kEqGainZero) * 0.1L;
  const std::string number = code >= enc::kEqGainZero ? "+" + enc::FormatFixed(db, 1, 3) : enc::FormatFixed(db, 1, 4);
  return QString::fromStdString(number) + QStringLiteral("dB");
}

QString EqEditor::QText(int qIndex) {
  return QString::fromStdString(enc::FormatFixed(enc::QTable[enc::ClampInt(qIndex, 0, enc::kMaxQIndex)], 2, 3));
}

// ---- helpers ---------------------------------------------------------------------

bool EqEditor::ValidBand(int ch, int band) const {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  return cc && band >= 0 && band < cc->eq.bands;
}

int EqEditor::BandType(int ch, int band) const {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc || !cc->eq.peqPeq) return 0;
  const int shown = cc->eq.peqPeq->GetTypeValue(band);
  return shown >= 0 ? shown : host_.Unit().GetBand(ch, band).type;
}

// ---- showing a band --------------------------------------------------------------

void EqEditor::SetEqEditors(int ch, bool enabled, double hz, double db, double q) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return;
  const form::EqControls& e = cc->eq;
  if (!e.isEqFreq || !e.isEqBw || !e.isEqGain || !e.cvdEqFreq || !e.cvdEqBw || !e.cvdEqGain) return;
  const UpdatingGuard updating = host_.RaiseUpdating();
  e.isEqFreq->setPosition(FreqIndexOf(hz));
  e.isEqFreq->setEnabled(enabled);
  e.cvdEqFreq->setText(FreqText(hz));
  e.isEqGain->setPosition(enc::GainToCode(db));
  e.isEqGain->setEnabled(enabled);
  e.cvdEqGain->setText(GainText(e.isEqGain->position()));
  e.isEqBw->setPosition(QIndexOf(q));
  e.isEqBw->setEnabled(enabled);
  e.cvdEqBw->setText(QText(e.isEqBw->position()));
}

// Band n of channel ch selected: its row highlighted, its values in the
// sliders, its marker, text and fill on the plot.
void EqEditor::SelectBand(int ch, int band, bool focus) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  curves::Plot* plot = host_.ChannelPlot(ch);
  if (!cc || !plot || !ValidBand(ch, band) || !cc->eq.peqPeq || !cc->plot.lbFftParam || !cc->plot.fftDraw) return;
  MyPEQAllpass* t = cc->eq.peqPeq;
  const double hz = t->GetFreqValue(band), db = t->GetGainValue(band), q = t->GetQValue(band);
  t->SetNowIndex(band);
  SetEqEditors(ch, true, hz, db, q);
  plot->DrawEqPoint(band, static_cast<float>(db), curves::Plot::kShapeBand);
  plot->ShowBandParam(BandType(ch, band), band, static_cast<float>(db), static_cast<float>(q), true);
  plot->DrawTotalCurve(ch);
  cc->plot.fftDraw->UpdateCurvePage();
  cc->plot.lbFftParam->setVisible(true);
  if (focus) FocusEqFreqEdit(ch);
}

void EqEditor::FocusEqFreqEdit(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (cc && cc->eq.cvdEqFreq) cc->eq.cvdEqFreq->setFocus(Qt::OtherFocusReason);
}

void EqEditor::rzbEq1InAClick(QObject* sender) {
  auto* button = qobject_cast<LBmpButton*>(sender);
  if (!button) return;
  // The channel is the button's group, the band its tag.
  SelectBand(button->groupIndex() - 1, TagOf(button), true);
}

void EqEditor::peqPeqInAEditMouseDown(MyPEQAllpass* sender) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc) return;
  const int n = sender->GetNowIndex();  // the row clicked is already selected
  LBmpButton* button = cc->eq.BandButton(n);
  if (!button) return;
  button->setDown(true);
  SelectBand(cc->channel, n, false);
}

void EqEditor::peqPeqInAPeqTypeMouseWheel(bool* handled) {
  if (handled) *handled = true;  // the wheel never changes a band's type
}

void EqEditor::ClearEqSelection(Sliders sliders) {
  // A slider value still waiting belongs to a selection that is gone (a load
  // follows): it is not applied over what comes.
  tmEqCurve_.stop();
  pending_ = {};
  for (const ChannelControls& cc : host_.Controls().channels) ClearEqSelection(cc.channel, sliders);
}

void EqEditor::ClearEqSelection(int ch, Sliders sliders) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  MyPEQAllpass* t = cc ? cc->eq.peqPeq : nullptr;
  const int selected = t ? t->GetNowIndex() : -1;
  // A page not built yet has nothing selected to clear.
  if (!t || !cc->eq.BandButton(ValidBand(ch, selected) ? selected : 0)) return;
  if (pending_.channel == ch) {
    tmEqCurve_.stop();
    pending_ = {};
  }
  // The band's button keeps its place in the channel's exclusive group:
  // one band button is always down.
  if (sliders == Sliders::Clear) SetEqEditors(ch, false, kClearedHz, 0, kClearedQ);
  t->SetNowIndex(kNoBand);
  t->SetNowIndex(-1);
  if (curves::Plot* plot = host_.ChannelPlot(ch)) {
    plot->ShowBandParam(1, 0, 0, static_cast<float>(kClearedQ), false);
    plot->DrawTotalCurve(ch);
  }
  if (cc->plot.fftDraw) cc->plot.fftDraw->UpdateCurvePage();
}

void EqEditor::SelectFirstEqBand() {
  for (const ChannelControls& cc : host_.Controls().channels) SelectFirstEqBand(cc.channel);
}

void EqEditor::SelectFirstEqBand(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  LBmpButton* first = cc ? cc->eq.BandButton(0) : nullptr;
  if (!first || !cc->eq.peqPeq) return;
  first->setDown(true);
  SelectBand(ch, 0, false);
}

// ---- curves ------------------------------------------------------------------------

void EqEditor::RefreshEqCurves(LMyFFTDrawPhase* plotControl) {
  const ChannelControls* cc = host_.Controls().Channel(TagOf(plotControl));
  if (cc && cc->plot.fftDraw == plotControl) RefreshEqCurves(cc->channel);
}

void EqEditor::RefreshEqCurves(int ch) {
  SetBandCurves(ch);
  if (curves::Plot* plot = host_.Controls().Channel(ch) ? host_.ChannelPlot(ch) : nullptr) plot->DrawTotalCurve(ch);
}

void EqEditor::SetBandCurves(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  curves::Plot* plot = host_.ChannelPlot(ch);
  if (!cc || !plot) return;
  const std::vector<curves::BandSetting> bands = ShownBands(ch);
  curves::SetBandCurves(*plot, bands);
  if (cc->eq.peqPeq) curves::DrawBandMarkers(*plot, bands);
}

std::vector<curves::BandSetting> EqEditor::ShownBands(int ch) const {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  MyPEQAllpass* t = cc ? cc->eq.peqPeq : nullptr;
  if (!t) return ModelBands(ch);
  std::vector<curves::BandSetting> out;
  for (int n = 0; n < t->GetChannelNumber() && n < curves::Plot::kBandSlots; ++n)
    out.push_back({BandType(ch, n), t->GetBypassValue(n), t->GetGainValue(n), t->GetFreqValue(n), t->GetQValue(n)});
  return out;
}

std::vector<curves::BandSetting> EqEditor::ModelBands(int ch) const {
  // Each band's values as the load step puts them into the table (the same
  // conversions to and from its steps), and the type the model holds, which
  // is what the table reads back.
  std::vector<curves::BandSetting> out;
  if (!host_.Model().isChannel(ch)) return out;
  const int bands = ImageLayout(host_.Model()).bandCount(ch);
  for (int n = 0; n < bands; ++n) {
    const EqBandRecord band = host_.Unit().GetBand(ch, n);
    curves::BandSetting b;
    b.type = band.type;
    b.bypassed = host_.Unit().IsBandBypassed(ch, n);
    b.hz = eqentry::FreqOfStep(eqentry::FreqStepOf(static_cast<float>(enc::IndexToFreq(band.freq))));
    b.q = eqentry::QOfStep(eqentry::QStepOf(band.q));
    b.gain = eqentry::GainOfStep(eqentry::GainStepOf(static_cast<double>((band.gain - enc::kEqGainZero) * 0.1L)));
    out.push_back(b);
  }
  return out;
}

// ---- the band change ------------------------------------------------------------

void EqEditor::peqPeqInAChange(MyPEQAllpass* sender) {
  // A marker drag updates the plot, the model and the sliders itself.
  if ((markerDragging_ && markerDragging_()) || !sender) return;
  BandChanged(sender, changeBand_ >= 0 ? changeBand_ : sender->GetNowIndex());
}

void EqEditor::BandChanged(MyPEQAllpass* t, int n) {
  const ChannelControls* cc = host_.Controls().ChannelOf(t);
  if (!cc || cc->eq.peqPeq != t) return;
  const int ch = cc->channel;
  curves::Plot* plot = host_.ChannelPlot(ch);
  // No band selected (15), or a row the channel has not got: nothing to do.
  LBmpButton* button = cc->eq.BandButton(n);
  if (!button || !plot || !cc->plot.fftDraw || !cc->plot.lbFftParam) return;

  const double hz = t->GetFreqValue(n);
  const double db = t->GetGainValue(n);
  double q = t->GetQValue(n);
  const int shownType = t->GetTypeValue(n);  // -1: the table shows no type
  const bool bypassed = t->GetBypassValue(n);

  // Q rules, by Q index, against the type the model holds (a type change is
  // a table type that differs from it). Correcting the Q runs this change
  // again, nested, with the corrected Q; then this run goes on with it.
  const EqBandRecord stored = host_.Unit().GetBand(ch, n);
  const int qIndex = t->GetQStep(n);
  const bool typeChanged = stored.type != shownType;
  std::optional<int> corrected;
  if (IsPeakLike(shownType)) {
    const int defaultQ = host_.Unit().GetDefaultBand(ch, n).q;
    if (typeChanged && qIndex != defaultQ) corrected = defaultQ;
  } else if (IsShelfOrPass(shownType)) {
    if (!typeChanged && qIndex > kShelfMaxQIndex) corrected = kShelfMaxQIndex;
    else if (typeChanged && qIndex != kPassTypeQIndex) corrected = kPassTypeQIndex;
  }
  if (corrected) {
    q = enc::QTable[enc::ClampInt(*corrected, 0, enc::kMaxQIndex)];
    const int outer = changeBand_;
    changeBand_ = n;  // the nested run is for this band too
    t->SetQValue(n, *corrected);
    changeBand_ = outer;
  }

  // The codes the band is stored and sent with: the table's steps, and, while
  // the table shows no type, the code the model holds (never a type the user
  // did not pick).
  EqBandRecord band;
  band.freq = static_cast<uint16_t>(t->GetFreqStep(n) - eqentry::kMinFreqStep);
  band.gain = static_cast<uint16_t>(t->GetGainStep(n) + enc::kEqGainZero);
  band.q = static_cast<uint8_t>(t->GetQStep(n));
  const int type = shownType >= 0 ? shownType : stored.type;
  band.type = static_cast<uint8_t>(type);

  if (host_.IsUpdating()) return;  // the Q rules run even then

  // Stored and sent first: the processor gets the band while the window
  // redraws it, as with a marker drag.
  host_.Unit().SetBand(ch, n, band, bypassed ? 1 : 0);
  // A change for a band other than the one selected (a slider value applied
  // after another band was picked) stores and draws that band but leaves the
  // selection, its text and the sliders as they are.
  const bool selected = t->GetNowIndex() == n;
  if (selected) {
    button->setDown(true);
    t->SetNowIndex(n);
  }
  curves::SetBandCurve(plot->Curve(n), type, bypassed, db, hz, q);
  plot->DrawEqPoint(n, static_cast<float>(db), curves::Plot::kShapeBand);
  if (selected) plot->ShowBandParam(type, n, static_cast<float>(db), static_cast<float>(q), true);
  plot->DrawTotalCurve(ch);
  cc->plot.fftDraw->UpdateCurvePage();
  if (selected) SetEqEditors(ch, true, hz, db, q);
}

// ---- sliders, the timer and the keys ------------------------------------------

EqEditor::Pending& EqEditor::PendingFor(int ch, int band) {
  // A value for another band or channel than the one waiting: the waiting
  // one is applied first, so no slider value is lost.
  if (pending_.channel >= 0 && (pending_.channel != ch || pending_.band != band)) {
    const Pending earlier = pending_;
    pending_ = {};
    ApplyPending(earlier);
  }
  pending_.channel = ch;
  pending_.band = band;
  return pending_;
}

void EqEditor::isEqFreqInAChange(QObject* sender) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider || !cc->eq.cvdEqFreq || !cc->eq.peqPeq) return;
  const double hz = static_cast<float>(enc::IndexToFreq(slider->position()));
  cc->eq.cvdEqFreq->setText(FreqText(hz));
  PendingFor(cc->channel, cc->eq.peqPeq->GetNowIndex()).hz = hz;
  tmEqCurve_.start();
}

void EqEditor::isEqBwInAChange(QObject* sender) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider || !cc->eq.cvdEqBw || !cc->eq.peqPeq) return;
  const int band = cc->eq.peqPeq->GetNowIndex();
  // A shelf or pass band stops at Q 3.0; the move back runs this handler
  // again, nested, for the held position.
  if (!IsPeakLike(cc->eq.peqPeq->GetTypeValue(band)) && slider->position() > kShelfMaxQIndex)
    slider->setPosition(kShelfMaxQIndex);
  const int position = slider->position();
  cc->eq.cvdEqBw->setText(QText(position));
  PendingFor(cc->channel, band).qIndex = position;
  tmEqCurve_.start();
}

void EqEditor::isEqGainInAChange(QObject* sender) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider || !cc->eq.cvdEqGain || !cc->eq.peqPeq) return;
  cc->eq.cvdEqGain->setText(GainText(slider->position()));
  PendingFor(cc->channel, cc->eq.peqPeq->GetNowIndex()).db =
      static_cast<double>(enc::CodeToGain(slider->position()));
  tmEqCurve_.start();
}

void EqEditor::tmEqCurveTimer() {
  tmEqCurve_.stop();
  const Pending p = pending_;
  pending_ = {};
  ApplyPending(p);
}

void EqEditor::ApplyPending(const Pending& p) {
  const ChannelControls* cc = host_.Controls().Channel(p.channel);
  // A band that is none of the channel's (no band selected) is never written.
  if (!cc || !cc->eq.peqPeq || !ValidBand(p.channel, p.band)) return;
  MyPEQAllpass* t = cc->eq.peqPeq;
  const int outer = changeBand_;
  changeBand_ = p.band;
  if (p.hz) t->SetFreqValue(p.band, *p.hz);
  if (p.qIndex) t->SetQValue(p.band, *p.qIndex);
  if (p.db) t->SetGainValue(p.band, *p.db);
  changeBand_ = outer;
}

void EqEditor::cvdEqFreqInAKeyDown(QObject* sender, int key) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc || cc->eq.cvdEqFreq != sender) return;
  const form::EqControls& e = cc->eq;
  if (!e.isEqFreq || !e.isEqBw || !e.isEqGain || !e.peqPeq || !cc->plot.lbFftParam) return;
  // A step moves the slider (which keeps it within its range), and the value
  // its change handler left for the timer is applied at once: a key is one
  // event, with nothing to gather, and the band goes out without waiting for
  // the timer's next turn.
  const auto step = [this](LTrackBar* s, int by) {
    s->setPosition(s->position() + by);
    if (tmEqCurve_.isActive()) tmEqCurveTimer();
  };
  switch (key) {
    case Qt::Key_Left: step(e.isEqFreq, -1); break;
    case Qt::Key_Right: step(e.isEqFreq, 1); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: step(e.isEqBw, 1); break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: step(e.isEqBw, -1); break;
    case Qt::Key_Up: step(e.isEqGain, 1); break;
    case Qt::Key_Down: step(e.isEqGain, -1); break;
    default: break;
  }
}

// ---- load and reset -------------------------------------------------------------

void EqEditor::LoadBands(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc || !cc->eq.peqPeq) return;
  MyPEQAllpass* t = cc->eq.peqPeq;
  t->SetNowIndex(0);
  for (int b = 0; b < cc->eq.bands; ++b) {
    const EqBandRecord band = host_.Unit().GetBand(c, b);
    // A stored code outside its range is shown as the table holds it (Q up to
    // 128, frequency and gain within the band range, no type for a type code
    // that names none); the model keeps its bytes.
    t->SetEqParamValue(b, static_cast<float>(enc::IndexToFreq(band.freq)), band.q,
                       static_cast<double>((band.gain - enc::kEqGainZero) * 0.1L), band.type,
                       host_.Unit().IsBandBypassed(c, b));
  }
}

void EqEditor::vrbEqResetInAClick(QObject* sender) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (cc) host_.ShowEqResetDialog(cc->channel);
}

void EqEditor::ResetChannelEq(int ch) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc || !cc->eq.peqPeq) return;
  MyPEQAllpass* t = cc->eq.peqPeq;
  const int bands = cc->eq.bands;
  std::vector<EqBandRecord> defaults;
  for (int b = 0; b < bands; ++b) defaults.push_back(host_.Unit().GetDefaultBand(ch, b));
  {
    // The model first (the link group, bypass cleared; nothing sent while
    // updating), then the table, each band's change for that band.
    const UpdatingGuard updating = host_.RaiseUpdating();
    const int outer = changeBand_;
    for (int b = bands - 1; b >= 0; --b) {
      const EqBandRecord& d = defaults[static_cast<std::size_t>(b)];
      host_.Unit().SetBand(ch, b, d, 0);
      changeBand_ = b;
      t->SetEqParamValue(b, enc::IndexToFreq(d.freq), d.q, static_cast<double>(enc::CodeToGain(d.gain)), d.type,
                         false);
    }
    changeBand_ = outer;
  }
  // One burst, last band first, each frame appended so none is replaced.
  CommandSink& commands = host_.Commands();
  for (int b = bands - 1; b >= 0; --b)
    commands.SendCommand(CM_MCS_PEQ(commands.GetDeviceId(), ch, b, defaults[static_cast<std::size_t>(b)], 0),
                         cmd::kAppend);
  // The curves once, then the band that was selected selected again.
  if (cc->plot.fftDraw) RefreshEqCurves(cc->plot.fftDraw);
  const int selected = t->GetNowIndex();
  if (ValidBand(ch, selected)) {
    if (LBmpButton* button = cc->eq.BandButton(selected)) button->setDown(true);
    SelectBand(ch, selected, false);
  } else if (cc->plot.fftDraw) {
    cc->plot.fftDraw->UpdateCurvePage();
  }
}
