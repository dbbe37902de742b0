/*
 * A validator blocks characters above 0xFF, and the box turns Qt's inputRejected into its own
 * refused signal unless it was simply full. AddRefusalNote links that signal from several boxes to
 * one shared note.
 */
#include "dialogs/NameEdit.h"

#include <QLabel>
#include <QValidator>

#include "controls/widgets/PlainText.h"

namespace {

class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid, not Intermediate, makes the line edit drop the input at once.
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

void NameEdit::ShowName(const QString& name) {
  // Blanks and carriage returns go in any mix, from the end only: "A B \r " shows as "A B", and a
  // name of blanks alone as empty.
  QString shown = name;
  while (!shown.isEmpty() && (shown.endsWith(QLatin1Char(' ')) || shown.endsWith(QLatin1Char('\r')))) shown.chop(1);
  setText(shown);
}

bool NameEdit::IsLatin1(const QString& text) {
  // A character beyond 16 bits is stored as two surrogates, both above 0xFF, so it fails too.
  for (QChar ch : text)
    if (ch.unicode() > 0xFF) return false;
  return true;
}

QLabel* AddRefusalNote(QWidget* dialog, std::function<QString()> text, const std::vector<NameEdit*>& edits) {
  auto* note = PlainLabel(QString(), dialog);
  note->setObjectName(QStringLiteral("lbRefused"));
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: #c03030;"));
  note->hide();
  for (NameEdit* edit : edits)
    QObject::connect(edit, &NameEdit::refused, note, [note, text] {
      // Once shown, the note stays until its dialog hides it, as NameDialog::ShowCaptions does.
      note->setText(text());
      note->show();
    });
  return note;
}
