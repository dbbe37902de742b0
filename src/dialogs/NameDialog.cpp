/*
 * Creates the name box, refusal note and buttons, and leaves their arrangement to LayOut, which a
 * derived dialog calls with its own labels. OK, whether clicked or reached by Enter in the box,
 * ends in the derived class's btnOKClick. ShowCaptions and EditName prepare the dialog for each
 * new use.
 */
#include "dialogs/NameDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NameDialog::NameDialog(const LLanguage& language, int bytes, const QString& designText, QWidget* parent)
    : LangDialog(language, parent) {
  edName = new NameEdit(bytes, this);
  edName->setObjectName(QStringLiteral("edName"));
  edName->setText(designText);
  lbRefused = AddRefusalNote(this, [this] { return Text("SID_NAME_LATIN1"); }, {edName});
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  bnCancel = MakeButton("bnCancel", QStringLiteral("Cancel"));
  // Enter in the box already clicks OK through returnPressed. The key then travels on to the
  // dialog, where an auto-default button would be pressed as well, running OK twice.
  for (QPushButton* b : {btnOK, bnCancel}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &NameDialog::btnOKClick);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Going through the button's click means Enter does nothing while OK is disabled.
  connect(edName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);
}

void NameDialog::LayOut(QLabel* heading, std::initializer_list<QLabel*> rowLabels) {
  auto* row = new QHBoxLayout;
  for (QLabel* label : rowLabels) row->addWidget(label);
  row->addWidget(edName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(bnCancel);
  // Installs the dialog's one top-level layout, so LayOut is to be called once per dialog.
  auto* box = new QVBoxLayout(this);
  if (heading) box->addWidget(heading);
  box->addLayout(row);
  box->addWidget(lbRefused);
  box->addLayout(buttons);
}

void NameDialog::ShowCaptions(const char* key, QLabel* captionLabel) {
  setWindowTitle(Text(key));
  captionLabel->setText(Text(key));
  btnOK->setText(Text("SID_EXIT_OK"));
  bnCancel->setText(Text("SID_EXIT_CANCEL"));
  // A refusal from the previous showing must not greet the user again.
  lbRefused->hide();
}

void NameDialog::EditName() {
  btnOK->setDefault(false);
  // Enabling comes before focusing, as a disabled widget cannot take the focus.
  edName->setEnabled(true);
  edName->setFocus();
  edName->selectAll();
}
