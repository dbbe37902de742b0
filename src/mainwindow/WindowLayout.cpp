#include "mainwindow/WindowLayout.h"

#include <algorithm>

LayoutSize LayoutSize::For(int w, int h, int menuHeight) {
  LayoutSize s;
  s.W = std::max(w, kBaseWidth);
  s.H = std::max(h, kBaseHeight);
  // The surplus over the base size, never negative because W and H are clamped first.
  s.t = s.H - kBaseHeight;
  s.v = s.W - kBaseWidth;
  s.h = s.v / 2;
  s.contentHeight = s.H - std::max(menuHeight, 0);
  return s;
}

void WindowLayout::Add(QWidget* control, Rule rule) {
  if (!control || !rule) return;
  // Must run before the move below, which gives the rule away.
  control->setGeometry(rule(LayoutSize{}));
  rules_.push_back({control, std::move(rule)});
}

void WindowLayout::Fixed(QWidget* control, const QRect& base) {
  if (control) control->setGeometry(base);
}

void WindowLayout::Apply(const LayoutSize& size) const { ApplyFrom(0, size); }

void WindowLayout::ApplyFrom(std::size_t first, const LayoutSize& size) const {
  for (std::size_t i = first; i < rules_.size(); ++i) {
    const Entry& e = rules_[i];
    if (!e.control) continue;
    const QRect r = e.rule(size);
    if (e.control->geometry() != r) e.control->setGeometry(r);
  }
}
