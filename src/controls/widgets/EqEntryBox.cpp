#include "controls/widgets/EqEntryBox.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include "controls/curves/EqBandEntry.h"

namespace {

// Limits typing only: QLineEdit's maxLength would also cut texts set by the program.
class TypedLengthLimit : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return input.size() <= eqentry::kMaxTypedLength ? Acceptable : Invalid;
  }
};

}  // namespace

EqEntryBox::EqEntryBox(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
  setValidator(new TypedLengthLimit(this));
}

void EqEntryBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit entered();
    return;
  }
  // The validator cannot hold the limit once the program has set a longer text
  // (QLineEdit only reverts to a text that was itself acceptable), so a typed or
  // pasted text that would pass it is refused here.
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  QString inserted = shortcut ? QString() : event->text();
  if (event->matches(QKeySequence::Paste)) inserted = QGuiApplication::clipboard()->text();
  if (!inserted.isEmpty() && inserted.front().isPrint() &&
      text().size() - selectedText().size() + inserted.size() > eqentry::kMaxTypedLength) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EqEntryBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit entered();
}

void EqEntryBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  emit mousePressed(event);
}
