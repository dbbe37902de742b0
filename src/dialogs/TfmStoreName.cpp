#include "dialogs/TfmStoreName.h"

#include <QLabel>
#include <QPushButton>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PresetListDialog.h"

TfmStoreName::TfmStoreName(const LLanguage& language, DialogHost& host, QWidget* parent)
    : NameDialog(language, kNameBytes, QStringLiteral("Default Preset"), parent), host_(host) {
  setObjectName(QStringLiteral("fmStoreName"));
  setWindowTitle(QStringLiteral("Preset Name"));
  setModal(false);
  lTitle = PlainLabel(QStringLiteral("F00 : "), this);
  lTitle->setObjectName(QStringLiteral("lTitle"));
  lblPresetName = PlainLabel(QStringLiteral("Name"), this);
  lblPresetName->setObjectName(QStringLiteral("lblPresetName"));
  edName->setAttribute(Qt::WA_InputMethodEnabled, false);
  LayOut(nullptr, {lTitle, lblPresetName});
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
  // show() leads to FormShow, which activates the fields itself; a dialog already open needs that
  // step done here, as its mode may have changed.
  if (isVisible()) FormActivate();
  else show();
  raise();
  activateWindow();
}

void TfmStoreName::FormShow() {
  ShowCaptions("SID_PST_NAME", lblPresetName);
  FormActivate();
}

void TfmStoreName::FormActivate() {
  // Enter confirms in both modes: from the name box when storing, through
  // the default button when the name is only shown.
  if (storeMode_ == 1) {
    EditName();
  } else {
    edName->setEnabled(false);
    btnOK->setDefault(true);
    btnOK->setFocus();
  }
}

PresetName TfmStoreName::NameOfText(const QString& text) {
  return MakePresetName(text.toLatin1().toStdString());
}

void TfmStoreName::btnOKClick() {
  const PresetName name = TakeName(&NameOfText);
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
