#include "mainwindow/editors/CrossoverEditor.h"

#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "comm/model/LUnitControl.h"
#include "comm/model/ValueEncodings.h"
#include "controls/curves/ChannelSettings.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/CrossoverTables.h"
#include "controls/curves/Plot.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/editors/CurveTimer.h"

namespace {

// What the selected filter's parameter text shows: the high-pass its
// frequency, the low-pass a Q line (no Q is passed) above it.
constexpr int kHighPassDisplay = 5;
constexpr int kLowPassDisplay = 6;

int Side(bool highPass) { return highPass ? 0 : 1; }

}  // namespace

CrossoverEditor::CrossoverEditor(EditorHost& host, QObject* parent)
    : QObject(parent), host_(host), tmHpLpCurve_(this) {
  SetUpCurveTimer(tmHpLpCurve_, "tmHpLpCurve");
  unshownSlope_.assign(static_cast<std::size_t>(host_.Model().channels()), {0, 0});
}

void CrossoverEditor::Attach() {
  connect(&tmHpLpCurve_, &QTimer::timeout, this, &CrossoverEditor::tmHpLpCurveTimer);
  for (const ChannelControls& cc : host_.Controls().channels) AttachPage(cc.channel);
}

void CrossoverEditor::AttachPage(int c) {
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  for (bool highPass : {true, false}) {
    const form::CrossoverFilter f = cc->xo.Filter(highPass);
    if (f.freq)
      connect(f.freq, &LTrackBar::changed, this, [this, s = f.freq, highPass] {
        highPass ? isLowCutFreqInAChange(s) : isHighCutFreqInAChange(s);
      });
    if (f.slope) {
      connect(f.slope, &LComboBox::changed, this, [this, s = f.slope, highPass] {
        highPass ? rzcLowCutSlopInAChange(s) : rzcHighCutSlopInAChange(s);
      });
      connect(f.slope, &LComboBox::wheelTurned, this, [this, highPass](QWheelEvent*, bool* handled) {
        highPass ? rzcLowCutSlopInAMouseWheel(handled) : rzcHighCutSlopInAMouseWheel(handled);
      });
    }
    if (f.bypass)
      connect(f.bypass, &LBmpButton::clicked, this, [this, b = f.bypass, highPass] {
        highPass ? rzbLowCutBypassInAClick(b) : rzbHighCutBypassInAClick(b);
      });
  }
}

QString CrossoverEditor::FreqText(int position, bool atLoad) {
  // The unit is chosen before rounding: 1250 Hz gives "1.25KHz" and 80 Hz gives "80.0Hz" at load,
  // but 999.96 would still come out as "1000.0Hz".
  const float hz = static_cast<float>(enc::IndexToFreq(position));
  if (hz >= 1000) return QString::fromStdString(enc::FormatFixed(hz / 1000.0f, 2, 4)) + QStringLiteral("KHz");
  return (atLoad ? QString() : QStringLiteral(" ")) + QString::fromStdString(enc::FormatFixed(hz, 1, 4)) +
         QStringLiteral("Hz");
}

int CrossoverEditor::SlopeCode(int ch, bool highPass) const {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  if (!cc) return 0;
  const form::CrossoverFilter f = cc->xo.Filter(highPass);
  // The bypass has to be tested before the selector, because the selector keeps its item while the
  // filter is bypassed. Missing controls count as no slope.
  if (!f.bypass || !f.slope || f.bypass->isDown()) return 0;
  const int item = f.slope->itemIndex();
  // Codes start at 1 because 0 means bypassed, so the first item is code 1 and the last is
  // enc::kMaxSlope.
  if (item >= 0) return item + 1;
  // With no item selected the loaded code is returned. A stored 25 thus survives a move of the
  // frequency slider, which stores the slope again together with the new frequency.
  return unshownSlope_[static_cast<std::size_t>(ch)][Side(highPass)];
}

// ---- load --------------------------------------------------------------------------

void CrossoverEditor::LoadCrossover(int c) {
  // Sets controls and texts; no curve is drawn here.
  const ChannelControls* cc = host_.Controls().Channel(c);
  if (!cc) return;
  const CrossoverRecord x = host_.Unit().GetCrossover(c);
  // A slider redraw still waiting would draw the values this load replaces.
  std::erase_if(pending_, [c](const Pending& p) { return p.channel == c; });
  for (bool highPass : {true, false}) {
    const form::CrossoverFilter f = cc->xo.Filter(highPass);
    // An incomplete filter is passed over and the other one is still loaded.
    if (!f.complete()) continue;
    const int slope = highPass ? x.hpSlope : x.lpSlope;
    f.freq->setPosition(highPass ? x.hpFreq : x.lpFreq);
    int& unshown = unshownSlope_[static_cast<std::size_t>(c)][Side(highPass)];
    // Overwritten by each load, so a code from an earlier one does not linger. A stored 25 is
    // remembered and the selector shows nothing; a stored 12 gives 0 here and item 11.
    unshown = slope > enc::kMaxSlope ? slope : 0;
    if (slope != 0) {
      // A code the selector has no item for shows no slope; the edits keep it.
      f.slope->setItemIndex(slope <= enc::kMaxSlope ? slope - 1 : -1);
      f.bypass->setDown(false);
    } else {
      f.bypass->setDown(true);  // the selector keeps the slope it showed
    }
    // Taken from the slider after it was set, so a stored index it could not hold shows as the
    // position it took.
    f.text->setText(FreqText(f.freq->position(), true));
  }
}

// ---- curves ------------------------------------------------------------------------

void CrossoverEditor::RefreshCurve(QObject* component, bool highPass) {
  const ChannelControls* cc = host_.Controls().Channel(TagOf(component));
  if (!cc || cc->plot.fftDraw != component) return;  // only a channel page's plot
  RefreshCurve(cc->channel, highPass);
}

curves::CrossoverSetting CrossoverEditor::ModelFilter(int ch, bool highPass) const {
  const CrossoverRecord x = host_.Unit().GetCrossover(ch);
  // A stored index beyond the grid is drawn where the slider holds it.
  const int index = enc::ClampInt(highPass ? x.hpFreq : x.lpFreq, 0, enc::kMaxFreqIndex);
  return {highPass ? x.hpSlope : x.lpSlope, static_cast<float>(enc::IndexToFreq(index))};
}

void CrossoverEditor::RefreshCurve(int ch, bool highPass) {
  curves::Plot* plot = host_.ChannelPlot(ch);
  if (!plot) return;
  const curves::CrossoverSetting x = ModelFilter(ch, highPass);
  curves::ComposeCrossoverCurve(*plot, highPass, x.slopeCode, x.hz);
  plot->DrawTotalCurve(ch);
}

void CrossoverEditor::SetCrossoverCurves(int ch) {
  curves::Plot* plot = host_.ChannelPlot(ch);
  if (!plot) return;
  for (const bool highPass : {true, false}) {
    const curves::CrossoverSetting x = ModelFilter(ch, highPass);
    curves::ComposeCrossoverCurve(*plot, highPass, x.slopeCode, x.hz);
  }
}

void CrossoverEditor::RefreshLowCutCurve(QObject* component) { RefreshCurve(component, true); }
void CrossoverEditor::RefreshHighCutCurve(QObject* component) { RefreshCurve(component, false); }

// The values come as arguments because the model can be behind: SettingChanged draws before it
// stores.
void CrossoverEditor::Redraw(int ch, bool highPass, int slope, double hz) {
  const ChannelControls* cc = host_.Controls().Channel(ch);
  curves::Plot* plot = host_.ChannelPlot(ch);
  if (!cc || !plot) return;
  curves::ComposeCrossoverCurve(*plot, highPass, slope, hz);
  plot->ShowBandParam(highPass ? kHighPassDisplay : kLowPassDisplay,
                      highPass ? curves::Plot::kHighPassSlot : curves::Plot::kLowPassSlot, 0, 0, true);
  // The total is drawn after the filter's curve has been composed, and the screen is updated last;
  // in another order the page would show the former curve.
  plot->DrawTotalCurve(ch);
  if (cc->plot.fftDraw) cc->plot.fftDraw->UpdateCurvePage();
}

// ---- edits ---------------------------------------------------------------------------

void CrossoverEditor::Store(int ch, bool highPass, int position, int slope) {
  if (highPass) {
    host_.Unit().SetHighPass(ch, static_cast<unsigned>(position), static_cast<unsigned>(slope));
    return;
  }
  // SetLowPass takes the whole record, so the current one is read first and the high-pass fields
  // go back unchanged. The high-pass call takes just its own two values.
  CrossoverRecord x = host_.Unit().GetCrossover(ch);
  x.lpFreq = static_cast<uint16_t>(position);
  x.lpSlope = static_cast<uint8_t>(slope);
  host_.Unit().SetLowPass(ch, x);
}

void CrossoverEditor::isLowCutFreqInAChange(QObject* sender) { SliderMoved(sender, true); }
void CrossoverEditor::isHighCutFreqInAChange(QObject* sender) { SliderMoved(sender, false); }

void CrossoverEditor::SliderMoved(QObject* sender, bool highPass) {
  if (host_.IsUpdating()) return;
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  auto* slider = qobject_cast<LTrackBar*>(sender);
  if (!cc || !slider) return;
  const form::CrossoverFilter f = cc->xo.Filter(highPass);
  // A sender can belong to the channel and still be the other filter's slider; such a call is
  // ignored.
  if (!f.complete() || f.freq != slider) return;
  const int position = slider->position();
  f.text->setText(FreqText(position, false));
  // With the bypass down this is 0, so dragging stores the new frequency and the filter stays
  // bypassed.
  const int slope = SlopeCode(cc->channel, highPass);
  QueueRedraw(cc->channel, highPass, static_cast<float>(enc::IndexToFreq(position)), slope);
  Store(cc->channel, highPass, position, slope);
}

void CrossoverEditor::QueueRedraw(int ch, bool highPass, float hz, int slope) {
  // The curve follows from the timer with the newest values; every channel
  // and filter keeps its own, so none is left undrawn.
  const Pending p{ch, highPass, hz, slope};
  auto same = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Pending& q) { return q.channel == p.channel && q.highPass == p.highPass; });
  // Three moves of one slider before the timer fires leave one entry with the third values, while
  // moves of both filters leave two entries.
  if (same != pending_.end()) *same = p;
  else pending_.push_back(p);
  // A running timer keeps its time, so a fast drag still redraws as it goes.
  if (!tmHpLpCurve_.isActive()) tmHpLpCurve_.start();
}

void CrossoverEditor::tmHpLpCurveTimer() {
  tmHpLpCurve_.stop();
  // The list is taken over before drawing, so an entry queued during a redraw goes into the
  // emptied member and waits for the next timeout instead of disturbing this loop.
  const std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  for (const Pending& p : pending) Redraw(p.channel, p.highPass, p.slope, p.hz);
}

void CrossoverEditor::rzcLowCutSlopInAChange(QObject* sender) {
  // The user picked a slope: a code loaded that the selector could not show is gone.
  if (const ChannelControls* cc = host_.Controls().ChannelOf(sender))
    unshownSlope_[static_cast<std::size_t>(cc->channel)][Side(true)] = 0;
  // The remembered code is cleared before this call, since SettingChanged reads it through
  // SlopeCode when the selector has no item.
  SettingChanged(sender, true);
}

void CrossoverEditor::rzcHighCutSlopInAChange(QObject* sender) {
  if (const ChannelControls* cc = host_.Controls().ChannelOf(sender))
    unshownSlope_[static_cast<std::size_t>(cc->channel)][Side(false)] = 0;
  SettingChanged(sender, false);
}

// The bypass handlers leave the remembered code alone: after loading 25, pressing the bypass gives
// slope 0 and releasing it gives 25 again.
void CrossoverEditor::rzbLowCutBypassInAClick(QObject* sender) { SettingChanged(sender, true); }
void CrossoverEditor::rzbHighCutBypassInAClick(QObject* sender) { SettingChanged(sender, false); }

void CrossoverEditor::SettingChanged(QObject* sender, bool highPass) {
  const ChannelControls* cc = host_.Controls().ChannelOf(sender);
  if (!cc) return;
  const form::CrossoverFilter f = cc->xo.Filter(highPass);
  if (!f.complete()) return;
  const int position = f.freq->position();
  // Read after the control has changed, so it already reflects the new item or bypass state.
  const int slope = SlopeCode(cc->channel, highPass);
  // Drawn now with the newest values: a slider redraw still waiting for the
  // timer would bring back the slope it was armed with.
  std::erase_if(pending_, [&](const Pending& p) { return p.channel == cc->channel && p.highPass == highPass; });
  Redraw(cc->channel, highPass, slope, enc::IndexToFreq(position));
  if (host_.IsUpdating()) return;  // drawn, not stored nor sent
  Store(cc->channel, highPass, position, slope);
}

void CrossoverEditor::rzcLowCutSlopInAMouseWheel(bool* handled) {
  if (handled) *handled = true;  // the wheel never changes a slope
}
void CrossoverEditor::rzcHighCutSlopInAMouseWheel(bool* handled) {
  if (handled) *handled = true;
}
