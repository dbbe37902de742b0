#include "controls/widgets/LGroupBox.h"

#include <QApplication>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include "controls/widgets/GroupBoxFrame.h"

namespace {

QStyleOptionFrame FrameOf(const QStyleOptionGroupBox& option, const QGroupBox* box) {
  QStyleOptionFrame frame;
  frame.QStyleOption::operator=(option);
  frame.features = option.features;
  frame.lineWidth = option.lineWidth;
  frame.midLineWidth = option.midLineWidth;
  frame.rect = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
  return frame;
}

}  // namespace

QStyleOptionFrame LGroupBox::FrameOption() const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  return FrameOf(option, this);
}

void LGroupBox::paintEvent(QPaintEvent* event) {
  // Fusion draws the frame first and on its own, then the caption; another
  // style (or a style sheet, the box's, a parent's or the application's)
  // may draw them together.
  if (style() != QApplication::style() || style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
      !qApp->styleSheet().isEmpty() || isCheckable()) {
    QGroupBox::paintEvent(event);
    return;
  }
  QStylePainter paint(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  if (option.subControls & QStyle::SC_GroupBoxFrame) {
    group_box_frame::Draw(paint, FrameOf(option, this), this);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
  }
  paint.drawComplexControl(QStyle::CC_GroupBox, option);
}
