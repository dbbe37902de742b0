#include "controls/curves/SegmentedMeter.h"

#include <cmath>

SegmentedMeter::SegmentedMeter() { RebuildUnlit(); }

int SegmentedMeter::GroupOf(int i) const {
  if (i < num_[0]) return 0;
  if (i < num_[0] + num_[1]) return 1;
  return 2;
}

void SegmentedMeter::RebuildUnlit() {
  fill_.assign(static_cast<std::size_t>(num_[0] + num_[1] + num_[2]), 0);
  for (int i = 0; i < SegmentCount(); ++i) fill_[static_cast<std::size_t>(i)] = unlit_[GroupOf(i)];
}

bool SegmentedMeter::SetNum(int group, int n) {
  if (n < 0) n = 0;
  if (n == num_[group]) return false;
  num_[group] = n;
  RebuildUnlit();
  return true;
}

bool SegmentedMeter::SetUnlit(int group, TColor c) {
  if (c == unlit_[group]) return false;
  unlit_[group] = c;
  for (int i = 0; i < SegmentCount(); ++i)
    if (GroupOf(i) == group) fill_[static_cast<std::size_t>(i)] = c;
  return true;
}

bool SegmentedMeter::SetLit(int group, TColor c) {
  if (c == lit_[group]) return false;
  for (int i = 0; i < SegmentCount(); ++i)
    if (GroupOf(i) == group && fill_[static_cast<std::size_t>(i)] == lit_[group]) fill_[static_cast<std::size_t>(i)] = c;
  lit_[group] = c;
  return true;
}

int SegmentedMeter::LitCountFor(int p) const {
  const int n = SegmentCount();
  if (n == 0 || max_ <= 0) return 0;
  const int pos = p > max_ ? max_ : (p < min_ ? min_ : p);
  // The step is kept in single precision; a position at Max lights every
  // segment even where that rounding leaves the quotient just below n.
  const float step = static_cast<float>(static_cast<double>(max_) / n);
  const long double q = static_cast<long double>(pos) / step;
  int c = q >= n ? n : (q <= 0 ? 0 : static_cast<int>(q));
  if (p >= max_ && c < n) ++c;
  return c;
}

bool SegmentedMeter::SetPosition(int p) {
  if (p == position_) return false;
  position_ = p > max_ ? max_ : (p < min_ ? min_ : p);
  const int n = SegmentCount();
  const int c = LitCountFor(p);
  bool changed = false;
  // Colours are matched in group order, whatever group a segment is in, so a
  // segment that is already in the wanted state stays untouched.
  auto recolour = [&](int i, const TColor (&from)[3], const TColor (&to)[3]) {
    TColor& f = fill_[static_cast<std::size_t>(i)];
    for (int g = 0; g < 3; ++g) {
      if (f == from[g]) {
        changed |= f != to[g];
        f = to[g];
        return;
      }
    }
  };
  for (int k = 0; k < c; ++k) recolour(n - 1 - k, unlit_, lit_);
  for (int i = 0; i < n - c; ++i) recolour(i, lit_, unlit_);
  return changed;
}

SegmentedMeter::Span SegmentedMeter::SegmentSpan(int i, int n, int h) {
  if (n <= 0) return {0, 0};
  const long double top = static_cast<long double>(h) / n * i;
  return {static_cast<int>(top) - 1, h / n + 2};
}
