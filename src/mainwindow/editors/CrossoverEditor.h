#pragma once
// The high-pass (low cut) and low-pass (high cut) filters of every channel:
// frequency slider and text, slope selector (20 slopes) and bypass button,
// stored and sent through the unit model, and their curves on the channel's
// plot, composed from the slope's prototype sections.

#include <QObject>
#include <QTimer>

#include <array>
#include <vector>

#include "mainwindow/editors/EditorHost.h"

namespace curves {
struct CrossoverSetting;
}

class CrossoverEditor : public QObject {
  Q_OBJECT
 public:
  explicit CrossoverEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();
  // Connects the crossover controls of channel c's page, once it is built.
  void AttachPage(int c);

  // Load step (the caller holds the updating flag up): both filters of
  // channel c from the model into the controls.
  void LoadCrossover(int c);

  // The high-pass or low-pass curve of the channel whose plot `component` is,
  // from the model, and the total; anything else does nothing. The screen is
  // the caller's.
  void RefreshLowCutCurve(QObject* component);
  // Both filters' curves of channel ch from the model, whether or not its
  // page is built, without the total: the caller changes more of the plot's
  // curves and draws the total once after them.
  void SetCrossoverCurves(int ch);
  void RefreshHighCutCurve(QObject* component);
  // Channel ch's high-pass or low-pass filter as the unit model holds it,
  // as its curve is drawn.
  curves::CrossoverSetting ModelFilter(int ch, bool highPass) const;

  // The slope code a filter has now: 0 when its bypass is down, else the
  // selector's; while the selector shows no slope (the stored code names
  // none), the code loaded.
  int SlopeCode(int ch, bool highPass) const;

  // The filter's curve redrawn from the timer with these values (the
  // newest a channel and filter; a marker drag asks for it too).
  void QueueRedraw(int ch, bool highPass, float hz, int slope);

  // Handlers (LowCut: the high-pass, HighCut: the low-pass).
  void isLowCutFreqInAChange(QObject* sender);
  void isHighCutFreqInAChange(QObject* sender);
  void rzcLowCutSlopInAChange(QObject* sender);
  void rzcHighCutSlopInAChange(QObject* sender);
  void rzbLowCutBypassInAClick(QObject* sender);
  void rzbHighCutBypassInAClick(QObject* sender);
  void rzcLowCutSlopInAMouseWheel(bool* handled);
  void rzcHighCutSlopInAMouseWheel(bool* handled);
  void tmHpLpCurveTimer();

  // The frequency text of a slider position: " %4.1fHz" after an edit,
  // "%4.1fHz" at load; "%4.2fKHz" from 1 kHz on in both.
  static QString FreqText(int position, bool atLoad);

 private:
  // A slider's newest values waiting for the timer, one a channel and filter.
  struct Pending {
    int channel;
    bool highPass;
    float hz;
    int slope;
  };
  void SliderMoved(QObject* sender, bool highPass);
  void SettingChanged(QObject* sender, bool highPass);
  // The filter's curve at its slope and frequency, its text and fill, the total.
  void Redraw(int ch, bool highPass, int slope, double hz);
  void Store(int ch, bool highPass, int position, int slope);
  void RefreshCurve(QObject* component, bool highPass);
  void RefreshCurve(int ch, bool highPass);

  EditorHost& host_;
  QTimer tmHpLpCurve_;  // 1 ms: the newest slider values drawn once a burst
  std::vector<Pending> pending_;
  // Per channel, high-pass then low-pass: a stored slope code that the
  // selector cannot show (above 20), kept for the edits until the user picks
  // a slope; 0 for none.
  std::vector<std::array<int, 2>> unshownSlope_;
};
