#pragma once
// The parametric-EQ block of a channel page: the band table, a select button
// for every band, and the frequency, Q and gain sliders of the selected band
// with their value boxes.

#include <array>

#include "comm/model/ImageLayout.h"
#include "mainwindow/form/ControlFinder.h"
#include "mainwindow/form/FormContext.h"

class QLabel;
class LBmpButton;
class LEditBox;
class LTrackBar;
class MyPEQAllpass;

namespace form {

constexpr int kMaxBands = ImageLayout::kOutBandCount;

// Slider ranges and page sizes.
constexpr int kEqFreqMax = 300, kEqFreqPage = 15;
constexpr int kEqQMax = 100, kEqQPage = 5;
constexpr int kEqGainMax = 240, kEqGainZero = 120, kEqGainPage = 3;

struct EqControls {
  QLabel* lbEqParam = nullptr;  // block title
  QLabel* lbEq = nullptr;       // the table's column captions
  QLabel* lbEqFreq = nullptr;   // slider captions
  QLabel* lbEqBw = nullptr;
  QLabel* lbEqGain = nullptr;
  MyPEQAllpass* peqPeq = nullptr;
  // rzbEq1.. : index = band; the channel's band count of them are set.
  std::array<LBmpButton*, kMaxBands> rzbEq{};
  int bands = 0;
  LTrackBar* isEqFreq = nullptr;
  LTrackBar* isEqBw = nullptr;
  LTrackBar* isEqGain = nullptr;
  LEditBox* cvdEqFreq = nullptr;  // read-only; takes the focus for the step keys
  LEditBox* cvdEqBw = nullptr;
  LEditBox* cvdEqGain = nullptr;

  // The band's select button; null for a band the channel has not got.
  LBmpButton* BandButton(int band) const { return band >= 0 && band < bands ? rzbEq[band] : nullptr; }
  void Resolve(ControlFinder& find, int bandCount);
};

void BuildEqBlock(const FormContext& ctx, QWidget* param, int c);

}  // namespace form
