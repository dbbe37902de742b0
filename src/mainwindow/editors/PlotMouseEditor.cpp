#include "mainwindow/editors/PlotMouseEditor.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "comm/model/LUnitControl.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/BandCurve.h"
#include "controls/curves/Plot.h"
#include "controls/curves/ResponseGrid.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/CurveTimer.h"
#include "mainwindow/editors/EqEditor.h"

namespace {

constexpr int kNoBand = 15;          // the table's selected band when none is
constexpr int kColumnTolerance = 5;  // a marker is hit within 4 pixels beside it...
constexpr double kLevelTolerance = 2;  // ...and within a level window of about 2 dB
constexpr int kHoverNarrowDpi = 96;  // at this resolution the hover strip is 1.5 times narrower
constexpr double kHoverNarrowScale = 1.5;
constexpr double kMaxBandGain = 12;
constexpr double kLowestHz = 19.6, kLowestGridHz = 19.7, kHighestHz = 20160;
const QColor kDraggedFilterText(0x00, 0x80, 0x00);  // green

// Truncation toward zero of a pixel value that may lie far outside.
long Trunc(double v) { return static_cast<long>(std::clamp(v, -1e9, 1e9)); }

void SetTextColour(LEditBox* box, const QColor& colour) {
  if (!box || box->palette().color(QPalette::Text) == colour) return;
  QPalette p = box->palette();
  p.setColor(QPalette::Text, colour);
  box->setPalette(p);
}

}  // namespace

PlotMouseEditor::PlotMouseEditor(EditorHost& host, EqEditor& eq, CrossoverEditor& crossover, QObject* parent)
    : QObject(parent), host_(host), eq_(eq), crossover_(crossover), tmMouseEqCurve_(this) {
  SetUpCurveTimer(tmMouseEqCurve_, "tmMouseEqCurve");
  eq_.SetMarkerDragQuery([this] { return draggedMarker_ != -1; });
}

PlotMouseEditor::~PlotMouseEditor() { eq_.SetMarkerDragQuery({}); }

void PlotMouseEditor::Attach() {
  connect(&tmMouseEqCurve_, &QTimer::timeout, this, &PlotMouseEditor::tmMouseEqCurveTimer);
  for (const ChannelControls& cc : host_.Controls().channels) AttachPage(cc.channel);
}

void PlotMouseEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  if (LMyFFTDrawPhase* plot = cc->plot.fftDraw) {
    connect(plot, &LMyFFTDrawPhase::mouseDown, this, [this, plot](QMouseEvent* e) { fftDrawInAMouseDown(plot, e); });
    connect(plot, &LMyFFTDrawPhase::mouseMove, this, [this, plot](QMouseEvent* e) { fftDrawInAMouseMove(plot, e); });
    connect(plot, &LMyFFTDrawPhase::mouseUp, this, [this, plot](QMouseEvent* e) { fftDrawInAMouseUp(plot, e); });
    plot->installEventFilter(this);
    // The window losing the focus or blocked by a modal window ends a drag:
    // the release would never reach the plot. Watched from the first plot on.
    if (QWidget* window = plot->window(); window && !windowWatched_) {
      windowWatched_ = true;
      window->installEventFilter(this);
      if (!dpiX_) dpiX_ = [window] { return window->logicalDpiX(); };
    }
  }
  if (LBmpButton* b = cc->plot.vrbEqShowAll)
    connect(b, &LBmpButton::clicked, this, [this, b] { vrbEqShowAllInAClick(b); });
  // What a filter's frequency text shows when no drag marks it.
  if (!filterText_.isValid() && cc->xo.cvdLowCutFreq)
    filterText_ = cc->xo.cvdLowCutFreq->palette().color(QPalette::Text);
}

bool PlotMouseEditor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
    case QEvent::FocusOut:  // the plot takes no focus today; the window's loss is WindowDeactivate
    case QEvent::UngrabMouse:
      if (watched == dragPlot_) EndDrag();
      break;
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
      if (dragPlot_ && watched == dragPlot_->window()) EndDrag();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

const ChannelControls* PlotMouseEditor::ChannelOfPlot(const QObject* plot) const {
  const ChannelControls* cc = plot ? host_.Controls().ChannelOf(plot) : nullptr;
  return cc && cc->plot.fftDraw == plot && cc->eq.peqPeq ? cc : nullptr;
}

// ---- the marker test ---------------------------------------------------------------

bool PlotMouseEditor::Hit(const ChannelControls& cc, int n, QPointF pos, double scale) const {
  const LMyFFTDrawPhase* plot = cc.plot.fftDraw;
  const QPoint at = plot->GetBlockPos(n);
  if (at.x() == LMyFFTDrawPhase::kOffPage) return false;
  // Columns in plot-page pixels, both scaled.
  const long mx = Trunc(at.x() * scale);
  const long p = Trunc(plot->ScreenX(plot->PlotX(pos.x())) * scale);
  // Levels counted downward from the top line: a band's marker stands at
  // minus its gain, a filter's at 0; the pointer's whole units below the top
  // count, plus one over a band below 0 dB.
  const bool band = n >= 0 && n < cc.eq.bands;
  const double m = band ? -cc.eq.peqPeq->GetGainValue(n) : 0;
  double mv = static_cast<double>(Trunc(plot->YMax() - plot->PlotY(pos.y()))) - plot->YMax();
  if (m > 0) mv += 1;
  const double dy = std::trunc(std::fabs(mv - m));
  return std::labs(p - mx) < kColumnTolerance && dy < kLevelTolerance;
}

int PlotMouseEditor::Pick(const ChannelControls& cc, QPointF pos, double scale) const {
  // The filters first; of the bands on one spot the lowest. Only the markers
  // the channel has are tested.
  for (int n : {kLowPassMarker, kHighPassMarker})
    if (Hit(cc, n, pos, scale)) return n;
  int picked = -1;
  for (int n = cc.eq.bands - 1; n >= 0; --n)
    if (Hit(cc, n, pos, scale)) picked = n;
  return picked;
}

int PlotMouseEditor::MarkerAt(int ch, QPointF pos) const {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  return cc && ChannelOfPlot(cc->plot.fftDraw) ? Pick(*cc, pos, 1.0) : -1;
}

// ---- press, move, release ----------------------------------------------------------

void PlotMouseEditor::fftDrawInAMouseDown(LMyFFTDrawPhase* sender, QMouseEvent* event) {
  EndDrag();
  const ChannelControls* cc = ChannelOfPlot(sender);
  if (!cc || !event || event->button() != Qt::LeftButton) return;
  const int n = Pick(*cc, event->position(), 1.0);
  if (n < 0) return;
  draggedMarker_ = n;
  dragPlot_ = sender;
  // A band's marker selects the band as its button does; a filter's has none.
  LBmpButton* button = cc->eq.BandButton(n);
  if (!button) return;
  button->setDown(true);
  button->click();
}

void PlotMouseEditor::fftDrawInAMouseMove(LMyFFTDrawPhase* sender, QMouseEvent* event) {
  if (!event) return;
  const QPointF pos = event->position();
  if (lastMove_ && *lastMove_ == pos) return;  // the same place again: nothing to do
  lastMove_ = pos;
  const ChannelControls* cc = ChannelOfPlot(sender);
  if (!cc) return;
  if (draggedMarker_ != -1) {
    if (sender == dragPlot_ && (event->buttons() & Qt::LeftButton)) {
      Drag(*cc, draggedMarker_, pos);
      return;
    }
    EndDrag();  // the button went up where no release reached the plot
  }
  const double scale = dpiX_ && dpiX_() == kHoverNarrowDpi ? kHoverNarrowScale : 1.0;
  const Qt::CursorShape shape = Pick(*cc, pos, scale) >= 0 ? Qt::CrossCursor : Qt::ArrowCursor;
  if (sender->cursor().shape() != shape) sender->setCursor(shape);
}

void PlotMouseEditor::fftDrawInAMouseUp(LMyFFTDrawPhase* sender, QMouseEvent* event) {
  if (const ChannelControls* cc = ChannelOfPlot(sender)) RestoreFilterColours(*cc);
  if (!event || !(event->buttons() & Qt::LeftButton)) EndDrag();
}

void PlotMouseEditor::EndDrag() {
  const LMyFFTDrawPhase* plot = dragPlot_;
  dragPlot_ = nullptr;
  if (draggedMarker_ == -1) return;
  draggedMarker_ = -1;
  if (const ChannelControls* cc = ChannelOfPlot(plot)) RestoreFilterColours(*cc);
}

void PlotMouseEditor::RestoreFilterColours(const ChannelControls& cc) {
  if (!filterText_.isValid()) return;
  SetTextColour(cc.xo.cvdLowCutFreq, filterText_);
  SetTextColour(cc.xo.cvdHighCutFreq, filterText_);
}

// ---- the drag ------------------------------------------------------------------------

void PlotMouseEditor::Drag(const ChannelControls& cc, int marker, QPointF pos) {
  const LMyFFTDrawPhase* plot = cc.plot.fftDraw;
  MyPEQAllpass* t = cc.eq.peqPeq;
  // The frequency under the pointer, on the 1/30-octave grid.
  const double x = plot->PlotX(pos.x());
  double hz = std::pow(10.0, std::log10(curves::kNyquist) * x / curves::kGridPoints);
  const std::optional<int> index = enc::FreqToIndex(hz);
  hz = index ? enc::IndexToFreq(*index) : 0;
  if (hz < kLowestHz) hz = kLowestGridHz;
  else if (hz > kHighestHz) hz = kHighestHz;
  // The level under the pointer, counted downward; a band below 0 dB is set
  // 1 dB below it (so the marker sits 1 dB under the pointer).
  const bool band = marker >= 0 && marker < cc.eq.bands;
  double down = -plot->PlotY(pos.y());
  if (band && t->GetGainValue(marker) < 0) down += 1;
  down = std::clamp(down, -kMaxBandGain, kMaxBandGain);
  const double db = std::trunc(-10 * down) * 0.1;

  if (band) DragBand(cc, marker, hz, db);
  else if (marker == kHighPassMarker) DragFilter(cc, true, hz);
  else if (marker == kLowPassMarker) DragFilter(cc, false, hz);
}

void PlotMouseEditor::DragBand(const ChannelControls& cc, int b, double hz, double db) {
  MyPEQAllpass* t = cc.eq.peqPeq;
  LBmpButton* button = cc.eq.BandButton(b);
  if (!button || !cc.plot.lbFftParam) return;
  const int ch = cc.channel;
  const double q = t->GetQValue(b);
  const int type = eq_.BandType(ch, b);
  // The table's change handler leaves these to the drag.
  t->SetFreqValue(b, hz);
  t->SetGainValue(b, db);
  button->setDown(true);
  const bool bypassed = t->GetBypassValue(b);
  // The curve, sliders and text follow from the timer, for this channel and
  // band; a move of another band still waiting is drawn first.
  if (pending_ && (pending_->channel != ch || pending_->band != b)) {
    const Pending earlier = *pending_;
    pending_.reset();
    ApplyPending(earlier);
  }
  pending_ = Pending{ch, b, hz, db, q, type, bypassed};
  // A running timer keeps its time: moves faster than it never hold the
  // redraw back until the pointer rests.
  if (!tmMouseEqCurve_.isActive()) tmMouseEqCurve_.start();
  EqBandRecord r;
  r.freq = static_cast<uint16_t>(std::clamp(enc::FreqToIndex(hz).value_or(0), 0, enc::kMaxFreqIndex));
  r.gain = static_cast<uint16_t>(enc::GainToCode(db));
  r.q = static_cast<uint8_t>(std::clamp(enc::QToCode(q).value_or(0), 0, enc::kMaxQIndex));
  r.type = static_cast<uint8_t>(type);
  t->SetNowIndex(b);
  host_.Unit().SetBand(ch, b, r, bypassed ? 1 : 0);
}

void PlotMouseEditor::DragFilter(const ChannelControls& cc, bool highPass, double hz) {
  const form::CrossoverFilter f = cc.xo.Filter(highPass);
  if (!f.complete()) return;
  const int ch = cc.channel;
  if (highPass) f.text->setText(EqEditor::FreqText(hz));
  // The slider's change handler shows, stores and sends the new frequency;
  // the filter is stored and sent once more below.
  f.freq->setPosition(std::clamp(enc::FreqToIndex(hz).value_or(0), 0, enc::kMaxFreqIndex));
  crossover_.QueueRedraw(ch, highPass, static_cast<float>(hz), crossover_.SlopeCode(ch, highPass));
  CrossoverRecord x = host_.Unit().GetCrossover(ch);
  if (highPass) {
    host_.Unit().SetHighPass(ch, static_cast<unsigned>(f.freq->position()), x.hpSlope);
  } else {
    x.lpFreq = static_cast<uint16_t>(f.freq->position());
    host_.Unit().SetLowPass(ch, x);
  }
  // The band selection gives way to the filter.
  MyPEQAllpass* t = cc.eq.peqPeq;
  const int selected = t->GetNowIndex();
  if (selected != kNoBand) {
    LBmpButton* button = cc.eq.BandButton(selected);
    if (!button) return;
    t->SetNowIndex(-1);
    button->setDown(false);
  }
  SetTextColour(f.text, kDraggedFilterText);
}

// ---- the timer -------------------------------------------------------------------------

void PlotMouseEditor::tmMouseEqCurveTimer() {
  tmMouseEqCurve_.stop();
  if (!pending_) return;
  const Pending p = *pending_;
  pending_.reset();
  ApplyPending(p);
}

void PlotMouseEditor::ApplyPending(const Pending& p) {
  const ChannelControls* cc = host_.Controls().Channel(p.channel);
  curves::Plot* plot = host_.ChannelPlot(p.channel);
  if (!cc || !plot || !cc->eq.BandButton(p.band)) return;
  // The sliders and the highlight belong to the selected band: when another
  // was picked since the move, only the moved band's curve and marker follow.
  const bool stillSelected = cc->eq.peqPeq && cc->eq.peqPeq->GetNowIndex() == p.band;
  if (stillSelected) {
    eq_.SetEqEditors(p.channel, true, p.hz, p.db, p.q);
    eq_.FocusEqFreqEdit(p.channel);
  }
  curves::SetBandCurve(plot->Curve(p.band), p.type, p.bypassed, p.db, p.hz, p.q);
  plot->DrawEqPoint(p.band, static_cast<float>(p.db), curves::Plot::kShapeBand);
  if (stillSelected) plot->ShowBandParam(p.type, p.band, static_cast<float>(p.db), static_cast<float>(p.q), true);
  plot->DrawTotalCurve(p.channel);
  if (cc->plot.lbFftParam && cc->plot.fftDraw) {
    cc->plot.lbFftParam->setVisible(true);
    cc->plot.fftDraw->UpdateCurvePage();
  }
}

// ---- parameter texts ---------------------------------------------------------------

void PlotMouseEditor::vrbEqShowAllInAClick(QObject* sender) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* button = qobject_cast<LBmpButton*>(sender);
  if (!cc || !button || cc->plot.vrbEqShowAll != button || !cc->plot.fftDraw || !cc->rzgFft) return;
  cc->plot.fftDraw->SetParameterDisplay(button->isDown());
  cc->plot.fftDraw->UpdateCurvePage();
  cc->rzgFft->update();
}
