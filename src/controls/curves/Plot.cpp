/*
 * Keeps curves in slots and passes their responses to the attached view, allocating a slot only
 * when it is asked for through a writable path. Reads use the const Curve, which falls back to a
 * shared flat curve; the non-const Curve also clears totalCurrent_ for slots up to the total.
 * SumTotal skips its work while that flag is set, so a caller must ask for the curve again before
 * each new change.
 */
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

namespace {

// A gainless high shelf is flat; every slot starts as one. Its response is all
// zeros, so it is only marked evaluated.
FilterCurve FlatStartCurve(bool phaseView) {
  FilterCurve c;
  c.phaseView = phaseView;
  c.gain = 0;
  c.frequency = 1000;
  c.q = 0.4;
  c.kind = FilterKind::HighShelf;
  // Taken after the fields are set, since Description copies them; a setter given equal values
  // then keeps the zero response.
  c.evaluatedFor = c.Description();
  return c;
}

}  // namespace

Plot::Plot(PlotView* view, std::vector<TColor> channelColours)
    : view_(view), channelColours_(std::move(channelColours)) {}

const FilterCurve& Plot::Flat() const {
  static const FilterCurve kMagnitude = FlatStartCurve(false);
  static const FilterCurve kPhase = FlatStartCurve(true);
  return phaseView_ ? kPhase : kMagnitude;
}

FilterCurve& Plot::Curve(int slot) {
  std::unique_ptr<FilterCurve>& c = curves_.at(static_cast<std::size_t>(slot));
  if (!c) c = std::make_unique<FilterCurve>(Flat());
  if (slot <= kTotalSlot) totalCurrent_ = false;  // the sections and overlays are no part of the sum
  return *c;
}

// Gives write access to slot 12 without clearing totalCurrent_, which the non-const Curve would
// do.
FilterCurve& Plot::OwnTotal() {
  std::unique_ptr<FilterCurve>& c = curves_[kTotalSlot];
  if (!c) c = std::make_unique<FilterCurve>(Flat());
  return *c;
}

const FilterCurve& Plot::Curve(int slot) const {
  const std::unique_ptr<FilterCurve>& c = curves_.at(static_cast<std::size_t>(slot));
  return c ? *c : Flat();
}

void Plot::SetPhaseView(bool phase) {
  // Stored responses keep their old units until evaluated again; the new phaseView makes a curve's
  // description differ from evaluatedFor.
  phaseView_ = phase;
  totalCurrent_ = false;
  for (auto& c : curves_)
    if (c) c->phaseView = phase;
}

void Plot::DrawEqPoint(int n, float gain, int shape) {
  if (!IsSlot(n) || !view_) return;
  // The const overload is chosen so that drawing a marker neither allocates the slot nor marks the
  // total as changed.
  const FilterCurve& c = std::as_const(*this).Curve(n);
  view_->DrawBlock(gain, GridPosition(c.frequency), MarkerColour(n), n, false, shape);
  view_->SetBlockParameter(n, c.frequency, c.gain, c.q, CodeOf(c.kind));
}

double Plot::WrapPhase(double t) { return fast::WrapPhase(t); }

void Plot::DrawTotalCurve(int ch) {
  SumTotal();
  DrawTotal(ch);
}

void Plot::SumTotal() {
  if (totalCurrent_) return;
  const Response* parts[kTotalSlot];
  // Slots without their own curve share the flat zeros and add nothing. The pointers stay valid
  // below, as OwnTotal can allocate only slot 12.
  for (int slot = 0; slot < kTotalSlot; ++slot) parts[slot] = &std::as_const(*this).Curve(slot).response;
  FilterCurve& total = OwnTotal();
  SumResponses(parts, kTotalSlot, total.response);
  // Wrapped once, after the whole sum: parts of 15 and 10 give 25, which becomes -11.
  if (phaseView_) curves::WrapPhase(total.response);
  total.evaluatedFor.reset();  // a sum, not the slot's own design
  totalCurrent_ = true;
}

void Plot::DrawSummedTotal(int ch) {
  if (HasOwnCurve(kTotalSlot)) {
    FilterCurve& totalCurve = OwnTotal();
    if (phaseView_) curves::WrapPhase(totalCurve.response);
    totalCurve.evaluatedFor.reset();  // a sum, not the slot's own design
  }
  DrawTotal(ch);
}

void Plot::DrawTotal(int ch) {
  if (view_) view_->FFTDraw(std::as_const(*this).Curve(kTotalSlot).response.data(), kGridPoints, kTotalSlot,
                            ChannelColour(ch), 0);
}

void Plot::DrawCurve(int n, TColor colour) {
  if (!IsSlot(n) || !view_) return;
  view_->FFTDraw(std::as_const(*this).Curve(n).response.data(), kGridPoints, n, colour, 0);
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
  const FilterCurve& c = std::as_const(*this).Curve(band);
  view_->DrawParam(type, gain, GridPosition(c.frequency), static_cast<float>(c.frequency), q,
                   kSelectedTextColour);
  view_->DrawCurveFill(type, c.response.data(), kGridPoints);
  view_->SetCurveDisplay(true);
}

TColor Plot::ChannelColour(int ch) const {
  // Covers a negative channel, one past the list and an empty list.
  if (ch < 0 || ch >= static_cast<int>(channelColours_.size())) return kUnknownChannelColour;
  return channelColours_[ch];
}

}  // namespace curves
