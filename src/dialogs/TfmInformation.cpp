/*
 * Shows one centred message with an OK button as a modal dialog; the text starts as the
 * connect-first notice, and FormShow replaces only the title and the button caption.
 */
#include "dialogs/TfmInformation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"

TfmInformation::TfmInformation(const LLanguage& language, QWidget* parent) : LangDialog(language, parent) {
  setObjectName(QStringLiteral("fmInformation"));
  setModal(true);
  lbMessage = PlainLabel(QStringLiteral("You Must Connect First !!"), this);
  lbMessage->setObjectName(QStringLiteral("lbMessage"));
  lbMessage->setAlignment(Qt::AlignCenter);
  // Wrapping lets a longer message fit the 340-pixel width.
  lbMessage->setWordWrap(true);
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addStretch();
  auto* box = new QVBoxLayout(this);
  box->addWidget(lbMessage, 1);
  box->addLayout(buttons);
  resize(340, 140);
}

// The message label is left as it is, so text set before showing survives.
void TfmInformation::FormShow() {
  setWindowTitle(Text("SID_INFO_TITLE"));
  btnOK->setText(Text("SID_EXIT_OK"));
}
