#include "controls/curves/Plot.h"

#include <cmath>
#include <utility>

#include "controls/curves/Biquad.h"
#include "controls/curves/Evaluation.h"
#include "controls/curves/FastMath.h"

namespace curves {

namespace {
constexpr TColor kUnknownChannelColour = 0xFFFFFF;
}  // namespace

Plot::Plot(PlotView* view, std::vector<TColor> channelColours)
    : view_(view), channelColours_(std::move(channelColours)), curves_(kCount) {
  // A gainless high shelf is flat; every slot starts as one. Its response is
  // all zeros, as the new curve's already is, so it is only marked evaluated
  // (the memory of a slot no one uses is written once, not twice).
  for (FilterCurve& c : curves_) {
    c.gain = 0;
    c.frequency = 1000;
    c.q = 0.4;
    c.kind = FilterKind::HighShelf;
    c.evaluatedFor = c.Description();
  }
}

void Plot::SetPhaseView(bool phase) {
  phaseView_ = phase;
  for (FilterCurve& c : curves_) c.phaseView = phase;
}

void Plot::DrawEqPoint(int n, float gain, int shape) {
  if (!IsSlot(n) || !view_) return;
  const FilterCurve& c = curves_[n];
  view_->DrawBlock(gain, GridPosition(c.frequency), MarkerColour(n), n, false, shape);
  view_->SetBlockParameter(n, c.frequency, c.gain, c.q, CodeOf(c.kind));
}

double Plot::WrapPhase(double t) { return fast::WrapPhase(t); }

void Plot::DrawTotalCurve(int ch) {
  const Response* parts[kTotalSlot];
  for (int slot = 0; slot < kTotalSlot; ++slot) parts[slot] = &curves_[slot].response;
  Response& total = curves_[kTotalSlot].response;
  SumResponses(parts, kTotalSlot, total);
  if (phaseView_) curves::WrapPhase(total);
  curves_[kTotalSlot].evaluatedFor.reset();  // a sum, not the slot's own design
  if (view_) view_->FFTDraw(total.data(), kGridPoints, kTotalSlot, ChannelColour(ch), 0);
}

void Plot::DrawCurve(int n, TColor colour) {
  if (!IsSlot(n) || !view_) return;
  view_->FFTDraw(curves_[n].response.data(), kGridPoints, n, colour, 0);
}

void Plot::RemoveCurve(int n) {
  if (view_) view_->RemovePlot(n);
}

void Plot::ShowBandParam(int type, int band, float gain, float q, bool show) {
  if (!view_) return;
  if (band == -1) band = 0;
  if (!show || band < 0 || band > kMaxBand) {
    view_->SetCurveDisplay(false);
    return;
  }
  const FilterCurve& c = curves_[band];
  view_->DrawParam(type, gain, GridPosition(c.frequency), static_cast<float>(c.frequency), q,
                   kSelectedTextColour);
  view_->DrawCurveFill(type, c.response.data(), kGridPoints);
  view_->SetCurveDisplay(true);
}

TColor Plot::ChannelColour(int ch) const {
  if (ch < 0 || ch >= static_cast<int>(channelColours_.size())) return kUnknownChannelColour;
  return channelColours_[ch];
}

}  // namespace curves
