/*
 * Sets labels and message boxes to Qt's plain text format, wraps tool tips as escaped markup, and
 * uses an event filter to catch boxes that other code opens under an owner.
 */
#include "controls/widgets/PlainText.h"

#include <QChildEvent>
#include <QLabel>
#include <QMessageBox>

QLabel* MakePlain(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) { return MakePlain(new QLabel(text, parent)); }

QMessageBox* MakePlain(QMessageBox* box) {
  box->setTextFormat(Qt::PlainText);
  return box;
}

QString PlainToolTip(const QString& text) {
  if (text.isEmpty()) return text;
  // The paragraph tag makes Qt read the tip as rich text, so each escape turns back into its
  // character on screen.
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

namespace {

// A message box is polished just before it shows, its text already set.
class PlainMessageBoxes : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends child events to the parent alone, so this catches direct children of the owner.
    if (event->type() == QEvent::ChildPolished)
      if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child())) MakePlain(box);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepMessageBoxesPlain(QWidget* owner) { owner->installEventFilter(new PlainMessageBoxes(owner)); }
