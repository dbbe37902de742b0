#pragma once
// The curve holder behind one response plot: 27 curves, the channel total,
// the markers and the selected band's text and fill. It draws through a
// PlotView and never brings anything to the screen itself: callers end with
// the view's UpdateCurvePage.

#include <array>
#include <memory>
#include <vector>

#include "controls/curves/Colours.h"
#include "controls/curves/FilterCurve.h"
#include "controls/curves/PlotView.h"

namespace curves {

class Plot {
 public:
  static constexpr int kCount = 27;
  // Slots of a channel page's plot.
  static constexpr int kBandSlots = 10;         // 0..9: EQ bands
  static constexpr int kHighPassSlot = 10;
  static constexpr int kLowPassSlot = 11;
  static constexpr int kTotalSlot = 12;         // sum of 0..11
  static constexpr int kFirstSectionSlot = 13;  // 13..17: crossover sections, shared scratch
  static constexpr int kSectionSlots = 5;
  static constexpr int kFirstOverlaySlot = 18;  // 18 + k: total of channel k of the same side
  static constexpr int kMaxBand = 11;           // bands, high-pass and low-pass a parameter text can show
  // Marker shapes of the plot control.
  static constexpr int kShapeBand = 1, kShapeLowPass = 2, kShapeHighPass = 3;
  static constexpr TColor kSelectedTextColour = 0x00FFFF;  // yellow

  // channelColours: the colour of each channel's total (ChannelColours(nIn)).
  Plot(PlotView* view, std::vector<TColor> channelColours);

  static constexpr bool IsSlot(int n) { return n >= 0 && n < kCount; }
  // Slot 0..kCount - 1; anything else throws std::out_of_range. A slot gets
  // its own curve (4096 points) when it is first asked for through the
  // non-const form; until then it reads as the flat curve every slot starts
  // as, so the slots a plot never uses cost no memory. The non-const form
  // counts as a change of the slot (of the total for slots 0..12).
  FilterCurve& Curve(int slot);
  const FilterCurve& Curve(int slot) const;
  // Whether the slot has its own curve yet.
  bool HasOwnCurve(int slot) const { return IsSlot(slot) && curves_[static_cast<std::size_t>(slot)] != nullptr; }
  PlotView* View() const { return view_; }
  // The control drawn into, once it exists; until then the curves are kept
  // and computed, and nothing is drawn.
  void SetView(PlotView* view) { view_ = view; }

  // Stores the view in the plot and every curve; recomputes nothing.
  void SetPhaseView(bool phase);
  bool GetViewMode() const { return phaseView_; }

  // Marker n at curve n's frequency and the given level, with curve n's own
  // values as its parameter text. n outside the slots is ignored.
  void DrawEqPoint(int n, float gain, int shape);
  // Slot 12 := sum of slots 0..11 (in the phase view wrapped into +-18),
  // drawn as plot id 12 in the channel's colour. The sum is formed again
  // only when a slot may have changed since it was last formed.
  void DrawTotalCurve(int ch);
  // Its first half: slot 12 formed when it may have changed, nothing drawn
  // (any thread, while no other uses this plot).
  void SumTotal();
  // Slot 12 has just been given the plain sum of its parts by other means
  // (ChannelTotal): wrapped and drawn as DrawTotalCurve finishes its own sum.
  // A slot left without its own curve (the sum was the flat curve it reads
  // as) is drawn as that.
  void DrawSummedTotal(int ch);
  void DrawCurve(int n, TColor colour);
  void RemoveCurve(int n);
  // The selected band's text and fill; show false only hides them. Band -1
  // stands for band 0; any other band outside 0..11 hides the display.
  void ShowBandParam(int type, int band, float gain, float q, bool show);

  // A phase total moved by whole turns (36 units) until it lies within
  // -18..+18 (the limits themselves stay); a non-finite total reads 0.
  static double WrapPhase(double t);

 private:
  TColor ChannelColour(int ch) const;
  FilterCurve& OwnTotal();
  void DrawTotal(int ch);

  bool phaseView_ = false;
  PlotView* view_;
  std::vector<TColor> channelColours_;
  // The flat start curve of the view on show, for slots without their own.
  const FilterCurve& Flat() const;

  std::array<std::unique_ptr<FilterCurve>, kCount> curves_;
  // Slot 12 holds the sum DrawTotalCurve formed, and none of slots 0..12
  // was handed out for a change since. A load draws each total several
  // times over (the selection cleared, the bands, the crossover, the first
  // band selected).
  bool totalCurrent_ = false;
};

}  // namespace curves
