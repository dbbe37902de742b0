/*
 * Stands in for the screen in tests: each override except the page update appends its name to one
 * shared call list and its arguments to a list for that kind of call. A test hands the object to a
 * Plot, drives the Plot and reads the lists afterwards. They keep growing until Clear, so a test
 * with several steps clears in between.
 */
#pragma once
// A PlotView that records what a Plot asks of its plot control.

#include <string>
#include <vector>

#include "controls/curves/PlotView.h"

struct RecordingView : curves::PlotView {
  struct Drawn {
    std::vector<double> y;
    int id;
    TColor colour;
    int style;
  };
  // The fields follow DrawBlock's parameter order, y before x, because the braces there fill them
  // by position.
  struct Block {
    double y, x;
    TColor colour;
    int n;
    bool hidden;
    int shape;
  };
  struct BlockParameter {
    int n;
    double frequency, gain, q;
    int kind;
  };
  struct Param {
    int type;
    double gain, x;
    float frequency;
    double q;
    TColor colour;
  };

  std::vector<std::string> calls;  // names in call order
  std::vector<Drawn> drawn;
  std::vector<int> removed;
  std::vector<Block> blocks;
  std::vector<BlockParameter> parameters;
  std::vector<Param> params;
  std::vector<std::vector<double>> fills;
  std::vector<int> fillTypes;
  std::vector<bool> displays;
  int updates = 0;

  bool FFTDraw(const double* y, int n, int id, TColor colour, int style) override {
    calls.push_back("FFTDraw");
    // Copies the n values, so the record stays as drawn even if the caller's curve changes later.
    drawn.push_back({std::vector<double>(y, y + n), id, colour, style});
    return false;
  }
  bool RemovePlot(int id) override {
    calls.push_back("RemovePlot");
    removed.push_back(id);
    return true;
  }
  void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) override {
    calls.push_back("DrawBlock");
    blocks.push_back({y, x, colour, n, hidden, shape});
  }
  void SetBlockParameter(int n, double frequency, double gain, double q, int kind) override {
    calls.push_back("SetBlockParameter");
    parameters.push_back({n, frequency, gain, q, kind});
  }
  void DrawParam(int type, double gain, double x, float frequency, double q, TColor colour) override {
    calls.push_back("DrawParam");
    params.push_back({type, gain, x, frequency, q, colour});
  }
  void DrawCurveFill(int type, const double* values, int n) override {
    calls.push_back("DrawCurveFill");
    fillTypes.push_back(type);
    fills.emplace_back(values, values + n);
  }
  void SetCurveDisplay(bool on) override {
    calls.push_back("SetCurveDisplay");
    displays.push_back(on);
  }
  // Counted apart from the call list, so tests that compare the exact list are not affected by
  // page updates.
  void UpdateCurvePage() override { ++updates; }

  // Assigning a fresh object empties every list and zeroes the counter, while the address stays
  // the same, so a Plot holding a pointer to this view can go on using it.
  void Clear() { *this = RecordingView{}; }
};
