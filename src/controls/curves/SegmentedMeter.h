#pragma once
// State of a segmented level meter: three groups of segments from the top, each
// with an unlit and a lit colour, and the position that lights the bottom ones.
// The lit state lives only in the segment colours, and a segment changes its
// colour only when it matches one of the groups' colours, so a position change
// touches only the segments whose state changes. No Qt here; LProgressBar paints it.

#include <cstddef>
#include <vector>

#include "controls/curves/Colours.h"

// The limiter lamps (one-segment meters): unlit a dark brown, as dark as the
// meters' unlit segments, lit a light orange, so that the two are told apart
// at a glance on the dark panels.
inline constexpr TColor kLampUnlit = 0x002850;  // RGB 80, 40, 0
inline constexpr TColor kLampLit = 0x46A3FF;    // RGB 255, 163, 70

class SegmentedMeter {
 public:
  SegmentedMeter();

  int GetFirstNum() const { return num_[0]; }
  int GetSecondNum() const { return num_[1]; }
  int GetThirdNum() const { return num_[2]; }
  // Group sizes (below 0 taken as 0). A new size rebuilds every segment unlit;
  // the stored position is not applied again until it changes.
  bool SetFirstNum(int n) { return SetNum(0, n); }
  bool SetSecondNum(int n) { return SetNum(1, n); }
  bool SetThirdNum(int n) { return SetNum(2, n); }

  TColor GetFirstColor() const { return unlit_[0]; }
  TColor GetSecondColor() const { return unlit_[1]; }
  TColor GetThirdColor() const { return unlit_[2]; }
  TColor GetLFirstColor() const { return lit_[0]; }
  TColor GetLSecondColor() const { return lit_[1]; }
  TColor GetLThirdColor() const { return lit_[2]; }
  // A new unlit colour fills every segment of its group, lit or not.
  bool SetFirstColor(TColor c) { return SetUnlit(0, c); }
  bool SetSecondColor(TColor c) { return SetUnlit(1, c); }
  bool SetThirdColor(TColor c) { return SetUnlit(2, c); }
  // A new lit colour replaces the old one on the group's lit segments.
  bool SetLFirstColor(TColor c) { return SetLit(0, c); }
  bool SetLSecondColor(TColor c) { return SetLit(1, c); }
  bool SetLThirdColor(TColor c) { return SetLit(2, c); }

  int GetMax() const { return max_; }
  int GetMin() const { return min_; }
  // Stored only; the segments follow at the next position change.
  void SetMax(int v) { max_ = v; }
  void SetMin(int v) { min_ = v; }

  int GetPosition() const { return position_; }
  // Lights the bottom segments in proportion to the position's share of Max.
  // A repeated position is ignored. Returns whether any segment changed.
  bool SetPosition(int p);
  // Number of bottom segments a position lights (0 when there are no segments or Max <= 0).
  int LitCountFor(int p) const;

  int SegmentCount() const { return static_cast<int>(fill_.size()); }
  // Fill of segment i, 0 at the top.
  TColor Fill(int i) const { return fill_[static_cast<std::size_t>(i)]; }
  int GroupOf(int i) const;

  // Vertical place of segment i (0 at the top) in a meter h pixels high with n
  // segments: neighbours overlap so their outlines form the separators.
  struct Span {
    int top, height;
  };
  static Span SegmentSpan(int i, int n, int h);

 private:
  bool SetNum(int group, int n);
  bool SetUnlit(int group, TColor c);
  bool SetLit(int group, TColor c);
  void RebuildUnlit();

  int num_[3] = {1, 1, 3};
  TColor unlit_[3] = {128, 32896, 32768};    // maroon, olive, green
  TColor lit_[3] = {255, 65535, 65280};      // red, yellow, lime
  int max_ = 100, min_ = 0, position_ = 0;
  std::vector<TColor> fill_;
};
