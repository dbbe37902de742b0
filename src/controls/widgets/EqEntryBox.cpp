#include "controls/widgets/EqEntryBox.h"

#include <QFocusEvent>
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
