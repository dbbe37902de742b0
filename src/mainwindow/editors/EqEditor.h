#pragma once
// The parametric EQ of every channel: the band table, the band buttons, the
// frequency, Q and gain sliders of the selected band with their value boxes
// and step keys, the band curves on the channel's plot and the EQ reset.
//
// Every change of a band, from the table, a slider, a key or the reset, ends
// in the band table's change event: its handler applies the Q rules, redraws
// the band's curve, marker and the channel total, stores the band through the
// unit model (which sends it) and shows it in the sliders. Slider moves only
// record the newest value; a 1 ms timer applies it to the band it was moved
// for, so a burst of slider events costs one update.

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "mainwindow/editors/EditorHost.h"

class LMyFFTDrawPhase;
class MyPEQAllpass;
namespace curves {
struct BandSetting;
}

class EqEditor : public QObject {
  Q_OBJECT
 public:
  explicit EqEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();
  // Connects the EQ controls of channel c's page, once it is built.
  void AttachPage(int c);
  // A marker drag on the plots runs: it updates the plot, the model and the
  // sliders itself, and the band table's changes are left alone meanwhile.
  void SetMarkerDragQuery(std::function<bool()> dragging) { markerDragging_ = std::move(dragging); }

  // Load step (the caller holds the updating flag up): every band of channel
  // c from the model into its table, band 1 selected.
  void LoadBands(int c);

  // Shows one band's values in the channel's sliders and boxes and enables
  // or disables the sliders; nothing while the updating flag is up.
  void SetEqEditors(int ch, bool enabled, double hz, double db, double q);
  // No band selected on any channel, the sliders disabled. A caller that
  // selects a band on every channel next (the load) leaves the sliders as
  // they are: the band's values replace them.
  enum class Sliders { Clear, Keep };
  void ClearEqSelection(Sliders sliders = Sliders::Clear);
  void ClearEqSelection(int ch, Sliders sliders = Sliders::Clear);
  // Band 1 selected on every channel and shown in its sliders.
  void SelectFirstEqBand();
  void SelectFirstEqBand(int ch);
  // Every band curve of the channel whose plot this is, its markers and the
  // total; the screen is its caller's.
  void RefreshEqCurves(LMyFFTDrawPhase* plotControl);
  // The same for channel ch; while its page is not built, from the bands the
  // unit model holds, as its table would hold them.
  void RefreshEqCurves(int ch);
  // As RefreshEqCurves(ch) without the total, for a caller that changes more
  // of the plot's curves and draws the total once after them.
  void SetBandCurves(int ch);
  // Channel ch's bands as the unit model holds them, with the values its
  // table would hold (what the curves of a page not built yet are made of).
  std::vector<curves::BandSetting> ModelBands(int ch) const;
  // The bands channel ch's plot is drawn from: its table's (up to the band
  // slots), or ModelBands while its page has none.
  std::vector<curves::BandSetting> ShownBands(int ch) const;
  // Every band of the channel back to the default, in the model (for the link
  // group, bypass cleared) and on the processor (last band first, appended).
  void ResetChannelEq(int ch);
  void FocusEqFreqEdit(int ch);

  // Handlers.
  void peqPeqInAChange(MyPEQAllpass* sender);
  void peqPeqInAEditMouseDown(MyPEQAllpass* sender);
  void peqPeqInAPeqTypeMouseWheel(bool* handled);
  void rzbEq1InAClick(QObject* sender);
  void isEqFreqInAChange(QObject* sender);
  void isEqBwInAChange(QObject* sender);
  void isEqGainInAChange(QObject* sender);
  void tmEqCurveTimer();
  // A key on the frequency box: Qt key code.
  void cvdEqFreqInAKeyDown(QObject* sender, int key);
  void vrbEqResetInAClick(QObject* sender);

  // The type code a band sends and draws: the table's, or, while the table
  // shows no type (the stored code names none), the code the model holds.
  int BandType(int ch, int band) const;

  // Texts of the value boxes.
  static QString FreqText(double hz);   // " 977.2Hz", "1.00KHz"
  static QString GainText(int code);    // "+1.0dB", "-1.0dB"
  static QString QText(int qIndex);     // "3.00"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The slider values waiting for the timer, for the band they were moved for.
  struct Pending {
    int channel = -1;
    int band = -1;
    std::optional<double> hz;
    std::optional<int> qIndex;
    std::optional<double> db;
  };
  Pending& PendingFor(int ch, int band);
  void ApplyPending(const Pending& p);
  void SelectBand(int ch, int band, bool focus);
  // The band change for band n of channel ch's table.
  void BandChanged(MyPEQAllpass* table, int n);
  bool ValidBand(int ch, int band) const;

  EditorHost& host_;
  QTimer tmEqCurve_;  // 1 ms: the newest slider values applied once a burst
  std::function<bool()> markerDragging_;
  Pending pending_;
  // The band the current table change is for, when it is not the table's
  // selected band (a timer or reset step); -1 otherwise.
  int changeBand_ = -1;
};
