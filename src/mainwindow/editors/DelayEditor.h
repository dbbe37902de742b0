#pragma once
// The delay of every channel on the Delay page: a slider with a value box
// that takes typed values in the unit shown, a line whose marker shows (and
// drags) the delay, and the three unit buttons (ms, m, ft). Every edit is
// stored and sent through the unit model and shown on every channel of its
// link group.

#include <QObject>

#include "mainwindow/editors/EditorHost.h"

class QMouseEvent;
class QString;

class DelayEditor : public QObject {
  Q_OBJECT
 public:
  explicit DelayEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load steps (the caller holds the updating flag up): the slider and marker
  // of channel c; then, once for all channels, the unit buttons and texts.
  void LoadDelay(int c);
  void LoadUnit();

  // The unit the texts are in: the model's, ms for a stored unit outside 0..2.
  int ShownUnit() const;
  // The text of a delay in the unit shown.
  QString DelayText(int samples) const;

  // Handlers.
  void isDelayInAChange(QObject* sender);
  void rzbUnit0Click(QObject* sender);
  void lbDelayLineInAMouseDown(QObject* sender, QMouseEvent* event);
  void lbDelayLineInAMouseMove(QObject* sender, QMouseEvent* event);
  void lbDelayLineInAMouseUp(QObject* sender);
  // Enter in a value box, or leaving it.
  void cvdDelayInAExit(QObject* sender);

  void MirrorDelayToLinkGroup(int ch, int position, int markerLeft);
  // The time label beside the marker and the dashes up to it.
  void DrawDelayLine(int ch);
  // The marker and time label where the slider's delay puts them.
  void PlaceMarker(int ch);

  // A marker is being dragged.
  bool Dragging() const { return DelayDragging != 0; }

  // The marker's left for a delay on a line of that width (the line's panel's
  // pixels); the line's delay under a pointer at x (the line's pixels).
  static int MarkerLeft(int position, int lineWidth);
  static int PositionAt(int x, int lineWidth);

 private:
  // The pointer is over the marker of the line (line coordinates).
  bool OverMarker(const ChannelControls& cc, const QPoint& pos) const;
  void EndDrag() { DelayDragging = 0; }

  EditorHost& host_;
  int DelayDragging = 0;
};
