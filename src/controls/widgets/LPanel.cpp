/*
 * Keeps the fill colour both as a field and as the palette's Window role, which autofill paints
 * behind the sunken frame.
 */
#include "controls/widgets/LPanel.h"

LPanel::LPanel(QWidget* parent) : LPanel(QColor(0x2a, 0x31, 0x3b), parent) {}

LPanel::LPanel(const QColor& colour, QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setColour(colour);
}

void LPanel::setColour(const QColor& colour) {
  colour_ = colour;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
}
