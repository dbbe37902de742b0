#pragma once
// The Matrix page: the routing of every output from the inputs (toggle
// buttons, and the lines between the columns), the signal-chain labels that
// open the page of a block, and the channel names.

#include <QObject>

#include "comm/model/Records.h"
#include "mainwindow/editors/EditorHost.h"

class QPainter;

class MatrixEditor : public QObject {
  Q_OBJECT
 public:
  explicit MatrixEditor(EditorHost& host, QObject* parent = nullptr);

  void Attach();

  // Load steps: the name of channel c on its label and page button; the
  // routing buttons of output c; the lines drawn again.
  void LoadName(int c);
  void LoadRouting(int c);
  void RepaintLines();

  // A routing button of output channel `output` toggled (one handler serves
  // every output; the button's tag is its input).
  void rzbAMatrixOut1Click(int output, QObject* sender);
  // Chain labels: the channel's own page, or the Delay, Comp or Gate page.
  void lbMatrixHpLpInAClick(QObject* sender);
  void lbMatrixDelayInAClick(QObject* sender);
  void lbMatrixCompOut1Click(QObject* sender);
  void lbMatrixGateInAClick(QObject* sender);
  void lbMatrixChNameInAClick(QObject* sender);
  void lbMatrixChNameInAMouseMove(QObject* sender);
  void lbMatrixChNameInAMouseLeave(QObject* sender);

  // The lines of the current masks, input colours, on the line box.
  void DrawMatrixLines(QPainter& p) const;
  // Where input i's lines start and output j's end (j side-relative), in the
  // line box's pixels.
  QPoint LineStart(int input) const;
  QPoint LineEnd(int output) const;

  // The name on the window and in the unit model (stored and sent).
  void SetChannelName(int c, const ChannelName& name);
  ChannelName GetChannelNamePtr(int c) const;

  // The mask of output c confined to the inputs the model has.
  unsigned RouteMask(int c) const;

 private:
  void OpenOverviewPage(int page);

  EditorHost& host_;
};

// A channel name as it is shown: the bytes up to the first NUL, at most 8, one
// Latin-1 character each.
QString ChannelNameText(const ChannelName& name);
