#pragma once
// The mouse on the channel plots: a press with the left button picks the
// marker under the pointer (the low-pass and high-pass markers before the
// bands, and of bands on one spot the lowest), moves with the button held
// drag it (a band: frequency on the 1/30-octave grid and gain; a filter: its
// frequency), and over a marker the pointer is a cross. The "show all"
// button of each plot switches the parameter texts of all its markers.
//
// The pointer is read through the plot's own page mapping, so it and the
// marker it drags agree to the pixel at any size. A drag lasts only while
// the left button is held: it ends on release, when the plot is hidden, when
// the window loses the focus or a modal window blocks it, and on any move
// that reports the button up. Each move stores and sends the band (the link
// keeps only the newest waiting frame); the curve, the sliders and the text
// follow from a 1 ms timer, once a burst.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <optional>

#include "mainwindow/editors/EditorHost.h"

class QMouseEvent;
class CrossoverEditor;
class EqEditor;
class LMyFFTDrawPhase;

class PlotMouseEditor : public QObject {
  Q_OBJECT
 public:
  // The EQ editor leaves the band table's changes alone while a drag runs.
  PlotMouseEditor(EditorHost& host, EqEditor& eq, CrossoverEditor& crossover, QObject* parent = nullptr);
  ~PlotMouseEditor() override;

  void Attach();
  // Connects channel c's plot and its show-all button, once its page is built.
  void AttachPage(int c);

  // The screen's horizontal resolution in dots per inch; at 96 the hover
  // strip of a marker is narrower than the pick's. The window's by default.
  void SetDpiReader(std::function<int()> dpiX) { dpiX_ = std::move(dpiX); }

  // The marker under the pointer (widget pixels of the channel's plot) with
  // the pick's rule, -1 for none.
  int MarkerAt(int ch, QPointF pos) const;
  // The drag, if one runs, ends; nothing is edited.
  void EndDrag();
  // The marker being dragged: 0..9 a band, 10 high-pass, 11 low-pass, -1 none.
  int DraggedMarker() const { return draggedMarker_; }

  // Handlers.
  void fftDrawInAMouseDown(LMyFFTDrawPhase* sender, QMouseEvent* event);
  void fftDrawInAMouseMove(LMyFFTDrawPhase* sender, QMouseEvent* event);
  void fftDrawInAMouseUp(LMyFFTDrawPhase* sender, QMouseEvent* event);
  void tmMouseEqCurveTimer();
  void vrbEqShowAllInAClick(QObject* sender);

  // Marker indices of the filters.
  static constexpr int kHighPassMarker = 10;
  static constexpr int kLowPassMarker = 11;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A band move waiting for the timer: the channel and band it was made for
  // and the values it set.
  struct Pending {
    int channel;
    int band;
    double hz, db, q;
    int type;
    bool bypassed;
  };
  // The channel whose plot this is; null for any other control (the Gain
  // page's plots belong to no channel).
  const ChannelControls* ChannelOfPlot(const QObject* plot) const;
  // Marker n hit at the pointer, both columns scaled by s.
  bool Hit(const ChannelControls& cc, int n, QPointF pos, double scale) const;
  int Pick(const ChannelControls& cc, QPointF pos, double scale) const;
  void Drag(const ChannelControls& cc, int marker, QPointF pos);
  void DragBand(const ChannelControls& cc, int band, double hz, double db);
  void DragFilter(const ChannelControls& cc, bool highPass, double hz);
  void ApplyPending(const Pending& p);
  // The filters' value boxes in their own colour again.
  void RestoreFilterColours(const ChannelControls& cc);

  EditorHost& host_;
  EqEditor& eq_;
  CrossoverEditor& crossover_;
  QTimer tmMouseEqCurve_;  // 1 ms: the newest band move drawn once a burst
  int draggedMarker_ = -1;
  std::function<int()> dpiX_;
  const LMyFFTDrawPhase* dragPlot_ = nullptr;  // the plot of the drag that runs
  std::optional<QPointF> lastMove_;            // the last pointer position a move handled
  std::optional<Pending> pending_;
  bool windowWatched_ = false;
  QColor filterText_;  // the filters' value boxes' own text colour
};
