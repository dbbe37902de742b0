#include "dialogs/NameEdit.h"

#include <QValidator>

namespace {

class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return NameEdit::IsLatin1(input) ? Acceptable : Invalid;
  }
};

}  // namespace

NameEdit::NameEdit(int bytes, QWidget* parent) : QLineEdit(parent) {
  setMaxLength(bytes);
  setValidator(new Latin1Validator(this));
  connect(this, &QLineEdit::inputRejected, this, [this] {
    // A full box just stops taking more; below its length only a character
    // out of range is refused.
    if (text().size() < maxLength()) emit refused();
  });
}

bool NameEdit::IsLatin1(const QString& text) {
  for (QChar ch : text)
    if (ch.unicode() > 0xFF) return false;
  return true;
}
