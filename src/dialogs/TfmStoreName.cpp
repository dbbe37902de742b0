#include "dialogs/TfmStoreName.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogHost.h"
#include "dialogs/NameEdit.h"
#include "dialogs/PresetListDialog.h"

TfmStoreName::TfmStoreName(const LLanguage& language, DialogHost& host, QWidget* parent)
    : LangDialog(language, parent), host_(host) {
  setObjectName(QStringLiteral("fmStoreName"));
  setWindowTitle(QStringLiteral("Preset Name"));
  setModal(false);
  lTitle = PlainLabel(QStringLiteral("F00 : "), this);
  lTitle->setObjectName(QStringLiteral("lTitle"));
  lblPresetName = PlainLabel(QStringLiteral("Name"), this);
  lblPresetName->setObjectName(QStringLiteral("lblPresetName"));
  edName = new NameEdit(kNameBytes, this);
  edName->setText(QStringLiteral("Default Preset"));
  edName->setObjectName(QStringLiteral("edName"));
  edName->setAttribute(Qt::WA_InputMethodEnabled, false);
  lbRefused = AddRefusalNote(this, [this] { return Text("SID_NAME_LATIN1"); }, {edName});
  btnOK = MakeButton("btnOK", QStringLiteral("OK"));
  bnCancel = MakeButton("bnCancel", QStringLiteral("Cancel"));
  for (QPushButton* b : {btnOK, bnCancel}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmStoreName::btnOKClick);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edName, &QLineEdit::returnPressed, btnOK, &QPushButton::click);

  auto* row = new QHBoxLayout;
  row->addWidget(lTitle);
  row->addWidget(lblPresetName);
  row->addWidget(edName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(bnCancel);
  auto* box = new QVBoxLayout(this);
  box->addLayout(row);
  box->addWidget(lbRefused);
  box->addLayout(buttons);
  resize(320, 100);
}

void TfmStoreName::SetLists(PresetListDialog* store, PresetListDialog* recall) {
  store_ = store;
  recall_ = recall;
  if (store_) store_->SetNameDialog(this);
  if (recall_) recall_->SetNameDialog(this);
}

void TfmStoreName::ShowPresetName(const QString& name) {
  edName->ShowName(name);
}

void TfmStoreName::Present() {
  if (isVisible()) FormActivate();
  else show();
  raise();
  activateWindow();
}

void TfmStoreName::FormShow() {
  setWindowTitle(Text("SID_PST_NAME"));
  lblPresetName->setText(Text("SID_PST_NAME"));
  btnOK->setText(Text("SID_EXIT_OK"));
  bnCancel->setText(Text("SID_EXIT_CANCEL"));
  lbRefused->hide();
  FormActivate();
}

void TfmStoreName::FormActivate() {
  // Enter confirms in both modes: from the name box when storing, through
  // the default button when the name is only shown.
  if (storeMode_ == 1) {
    btnOK->setDefault(false);
    edName->setEnabled(true);
    edName->setFocus();
    edName->selectAll();
  } else {
    edName->setEnabled(false);
    btnOK->setDefault(true);
    btnOK->setFocus();
  }
}

PresetName TfmStoreName::NameOfText(const QString& text) {
  PresetName name;
  name.fill(' ');
  const QByteArray bytes = text.toLatin1();
  for (std::size_t i = 0; i < name.size() && i < static_cast<std::size_t>(bytes.size()); ++i)
    name[i] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]);
  return name;
}

void TfmStoreName::btnOKClick() {
  const PresetName name = NameOfText(edName->text());
  edName->setText(QString::fromLatin1(reinterpret_cast<const char*>(name.data()), kNameBytes));
  PresetListDialog* list = storeMode_ == 1 ? store_ : recall_;
  // Only the progress window stays in sight while the processor works.
  if (host_.IsLinked() && list) list->hide();
  hide();
  if (list) list->accept();
  if (storeMode_ == 1) {
    // The rows take the name only when the processor is storing it.
    if (!host_.StorePreset(presetIndex_, name)) return;
    if (recall_) recall_->SetPresetName(presetIndex_ + 1, name);
    if (store_) store_->SetPresetName(presetIndex_, name);
  } else {
    host_.RecallPreset(presetIndex_);
  }
}
