/*
 * Shows a plain text box with a Clear button wired straight to the box's own clear(), so the text
 * goes at once without a question.
 */
#include "dialogs/TfmMemo.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogLook.h"

TfmMemo::TfmMemo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmMemo"));
  ApplyWindowLook(this);
  SetTitleButtons(this, TitleButtons::Close);
  setWindowTitle(QStringLiteral("Message List"));
  Memo = new QPlainTextEdit(QStringLiteral("Memo"), this);
  Memo->setObjectName(QStringLiteral("Memo"));
  bnClearMemo = new QPushButton(QStringLiteral("Clear"), this);
  bnClearMemo->setObjectName(QStringLiteral("bnClearMemo"));
  connect(bnClearMemo, &QPushButton::clicked, Memo, &QPlainTextEdit::clear);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnClearMemo);
  auto* box = new QVBoxLayout(this);
  // The stretch factor of 1 gives the text box the extra height when the window grows.
  box->addWidget(Memo, 1);
  box->addLayout(buttons);
  resize(480, 360);
}
