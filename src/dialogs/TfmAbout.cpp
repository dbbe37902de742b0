/*
 * Shows the product name and version in two labels filled once in the constructor, with an OK
 * button that accepts the dialog; FormShow sets only the title from the language texts.
 */
#include "dialogs/TfmAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"

TfmAbout::TfmAbout(const models::ModelParams& model, const LLanguage& language, QWidget* parent)
    : LangDialog(language, parent) {
  setObjectName(QStringLiteral("fmAbout"));
  lbProduct = PlainLabel(QStringLiteral("Product Name : ") + QString::fromStdString(model.productName()), this);
  lbProduct->setObjectName(QStringLiteral("lbProduct"));
  // The version is passed with its length, so it need not end in a zero.
  lbVersion = PlainLabel(QStringLiteral("Version : ") + QString::fromLatin1(models::kVersion.data(),
                                                                           models::kVersion.size()),
                         this);
  lbVersion->setObjectName(QStringLiteral("lbVersion"));
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  // As the default button, OK also answers the Enter key.
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(24, 20, 24, 16);
  box->setSpacing(10);
  box->addWidget(lbProduct);
  box->addWidget(lbVersion);
  box->addStretch();
  box->addLayout(buttons);
  resize(380, 160);
}

void TfmAbout::FormShow() { setWindowTitle(Text("SID_ABOUT")); }
