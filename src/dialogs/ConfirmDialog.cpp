/*
 * Builds a centred, wrapping message above a centred pair of buttons and connects no signals
 * itself; the buttons are reached through the accessors.
 */
#include "dialogs/ConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"

ConfirmDialog::ConfirmDialog(const LLanguage& language, QWidget* parent, const char* labelName,
                             const char* okName, const char* cancelName)
    : LangDialog(language, parent) {
  message_ = PlainLabel(QString(), this);
  message_->setObjectName(QString::fromLatin1(labelName));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  ok_ = MakeButton(okName, QStringLiteral("OK"));
  cancel_ = MakeButton(cancelName, QStringLiteral("Cancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addWidget(message_, 1);
  box->addLayout(buttons);
  // A starting size only: on the first show LangDialog fixes it, larger where the message needs
  // more room.
  resize(360, 150);
}
