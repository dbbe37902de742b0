// Laying the window out for its size: every control's rule for the size laid
// out for (never below the base size: a smaller window scrolls over the base
// layout), then the delay markers and lines, which follow their sliders.

#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>

#include "controls/widgets/LPanel.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/DelayEditor.h"

void TfmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TfmMain::FormResize() {
  if (!content_) return;
  const int menu = menuBar() ? menuBar()->heightForWidth(width()) : 0;
  const LayoutSize s = LayoutSize::For(width(), height(), menu > 0 ? menu : 0);
  ExtraHeight = s.t;
  laidOut_ = s;
  content_->setFixedSize(s.W, s.contentHeight);
  layout_.Apply(s);
  if (editors.delay) {
    for (int c = 0; c < model_.channels(); ++c) {
      editors.delay->PlaceMarker(c);
      editors.delay->DrawDelayLine(c);
    }
  }
  rzgMain->update();
}
