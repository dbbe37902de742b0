#pragma once
// Vertical segmented level meter: the segments fill the meter from top to
// bottom, three colour groups (top, middle, bottom), and the position lights the
// bottom ones. Painted by the meter itself; each segment is a rectangle with a
// one-pixel black outline, and neighbours overlap so the outlines separate them.

#include <QWidget>

#include "controls/curves/SegmentedMeter.h"

class LProgressBar : public QWidget {
  Q_OBJECT
 public:
  enum class Bevel { None, Lowered, Raised };

  explicit LProgressBar(QWidget* parent = nullptr);

  void SetPosition(int p);
  int GetPosition() const { return meter_.GetPosition(); }

  void SetFirstNum(int n) { Changed(meter_.SetFirstNum(n)); }
  void SetSecondNum(int n) { Changed(meter_.SetSecondNum(n)); }
  void SetThirdNum(int n) { Changed(meter_.SetThirdNum(n)); }
  int GetFirstNum() const { return meter_.GetFirstNum(); }
  int GetSecondNum() const { return meter_.GetSecondNum(); }
  int GetThirdNum() const { return meter_.GetThirdNum(); }

  void SetFirstColor(TColor c) { Changed(meter_.SetFirstColor(c)); }
  void SetSecondColor(TColor c) { Changed(meter_.SetSecondColor(c)); }
  void SetThirdColor(TColor c) { Changed(meter_.SetThirdColor(c)); }
  void SetLFirstColor(TColor c) { Changed(meter_.SetLFirstColor(c)); }
  void SetLSecondColor(TColor c) { Changed(meter_.SetLSecondColor(c)); }
  void SetLThirdColor(TColor c) { Changed(meter_.SetLThirdColor(c)); }
  TColor GetFirstColor() const { return meter_.GetFirstColor(); }
  TColor GetSecondColor() const { return meter_.GetSecondColor(); }
  TColor GetThirdColor() const { return meter_.GetThirdColor(); }
  TColor GetLFirstColor() const { return meter_.GetLFirstColor(); }
  TColor GetLSecondColor() const { return meter_.GetLSecondColor(); }
  TColor GetLThirdColor() const { return meter_.GetLThirdColor(); }

  void SetMax(int v) { meter_.SetMax(v); }
  void SetMin(int v) { meter_.SetMin(v); }
  int GetMax() const { return meter_.GetMax(); }
  int GetMin() const { return meter_.GetMin(); }

  // Panel colour and bevels; they show only where no segment covers the panel.
  void SetColor(TColor c);
  TColor GetColor() const { return color_; }
  void SetBevelInner(Bevel b);
  void SetBevelOuter(Bevel b);
  Bevel GetBevelInner() const { return bevelInner_; }
  Bevel GetBevelOuter() const { return bevelOuter_; }

  // Segment i + 1 counted from the top is index i.
  int SegmentCount() const { return meter_.SegmentCount(); }
  TColor SegmentColor(int i) const { return meter_.Fill(i); }
  QRect SegmentRect(int i) const;  // in widget pixels, before clipping
  const SegmentedMeter& Model() const { return meter_; }

  QSize sizeHint() const override { return {14, 132}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Changed(bool changed) {
    if (changed) update();
  }
  void PaintBevel(class QPainter& p, QRect& r, Bevel b) const;

  SegmentedMeter meter_;
  TColor color_ = 0;  // black
  Bevel bevelInner_ = Bevel::Lowered;
  Bevel bevelOuter_ = Bevel::Lowered;
};
