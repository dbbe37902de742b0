#pragma once
// Small helpers the page builders share: every control gets its name, its
// place and, for a channel family, its channel as the tag; labels show plain
// text.

#include <QLabel>
#include <QString>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LPanel.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/PlainText.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/MainSkin.h"

namespace build {

inline QLabel* Label(QWidget* parent, const QString& name, const QRect& place, const QString& text = QString(),
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int tag = -1) {
  QLabel* l = PlainLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  l->setAlignment(align);
  if (tag >= 0) SetTag(l, tag);
  return l;
}

// A label's text colour, through its palette: a style sheet would give the
// same colour at the price of parsing and polishing one sheet a label.
inline void TextColour(QLabel* l, const QColor& colour) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
}

// A title label: bold and bright.
inline QLabel* Title(QWidget* parent, const QString& name, const QRect& place, const QString& text = QString(),
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int tag = -1) {
  QLabel* l = Label(parent, name, place, text, align, tag);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// A push button (group 0) or a toggle (its own group index, all-up allowed).
inline LBmpButton* Button(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                          const LBmpButton::Skin& look, int group = 0, int tag = -1) {
  auto* b = new LBmpButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setSkin(look);
  if (group > 0) {
    b->setGroupIndex(group);
    b->setAllowAllUp(true);
  }
  if (tag >= 0) SetTag(b, tag);
  return b;
}

inline LGroupBox* Group(QWidget* parent, const QString& name, const QRect& place) {
  auto* g = new LGroupBox(parent);
  g->setObjectName(name);
  g->setGeometry(place);
  return g;
}

inline LPanel* Panel(QWidget* parent, const QString& name, const QRect& place, const QColor& colour) {
  auto* p = new LPanel(colour, parent);
  p->setObjectName(name);
  p->setGeometry(place);
  return p;
}

// A slider of a family: its range, page size and channel.
inline LTrackBar* Slider(QWidget* parent, const QString& name, const QRect& place, int min, int max,
                         Qt::Orientation orientation, int pageSize, int tag = -1) {
  auto* s = new LTrackBar(min, max, orientation, parent);
  s->setObjectName(name);
  s->setGeometry(place);
  s->setPageSize(pageSize);
  s->setSingleStep(1);
  if (tag >= 0) SetTag(s, tag);
  return s;
}

// A value box; read-only ones only show the value their slider holds.
inline LEditBox* ValueBox(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                          bool readOnly, int tag = -1) {
  auto* e = new LEditBox(text, parent);
  e->setObjectName(name);
  e->setGeometry(place);
  e->setAlignment(Qt::AlignCenter);
  e->setReadOnly(readOnly);
  if (readOnly) e->setFocusPolicy(Qt::NoFocus);
  if (tag >= 0) SetTag(e, tag);
  return e;
}

}  // namespace build
