#pragma once
// The window's layout for its size. Every control that follows the window's
// size registers one rule when it is built: its place as a function of the
// size laid out for. The window lays out for max(W, base width) x max(H, base
// height), so below the base size the base layout shows with scroll bars and
// a shrink after a maximise never leaves a stale big layout behind.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

struct LayoutSize {
  static constexpr int kBaseWidth = 1118;
  static constexpr int kBaseHeight = 720;

  int W = kBaseWidth;   // window width laid out for (the window's own, at least the base)
  int H = kBaseHeight;  // window height laid out for, menu bar included
  int t = 0;            // H - base height (the window's ExtraHeight)
  int v = 0;            // W - base width
  int h = 0;            // v / 2
  int contentHeight = kBaseHeight;  // height of the area under the menu bar

  // The size laid out for a window of w x h whose menu bar is menuHeight tall.
  static LayoutSize For(int w, int h, int menuHeight);
};

class WindowLayout {
 public:
  using Rule = std::function<QRect(const LayoutSize&)>;

  // The control's place for every size. The rule runs once at once with the
  // base size, so a control is in its base place as soon as it is registered.
  void Add(QWidget* control, Rule rule);
  // A control whose place at the base size is `base` and which keeps it.
  void Fixed(QWidget* control, const QRect& base);

  void Apply(const LayoutSize& size) const;
  // Only the rules from the first-th on (those of controls built later).
  void ApplyFrom(std::size_t first, const LayoutSize& size) const;
  std::size_t Count() const { return rules_.size(); }

 private:
  struct Entry {
    QPointer<QWidget> control;
    Rule rule;
  };
  std::vector<Entry> rules_;
};
