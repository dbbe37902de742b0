#pragma once
// "Preset Name": the name dialog that both preset lists open for the chosen
// row. In store mode the name (14 characters) can be edited before the current
// program is stored under it; in recall mode it is only shown and OK confirms
// the recall. OK hands the work to the main window's StorePreset or
// RecallPreset; a list row is renamed only when the store has started.

#include "comm/model/Records.h"
#include "dialogs/NameDialog.h"

class DialogHost;
class PresetListDialog;
class QLabel;

class TfmStoreName : public NameDialog {
  Q_OBJECT
 public:
  static constexpr int kNameBytes = 14;

  TfmStoreName(const LLanguage& language, DialogHost& host, QWidget* parent);

  void SetLists(PresetListDialog* store, PresetListDialog* recall);
  // Shows the name without its trailing blanks and carriage returns.
  void ShowPresetName(const QString& name);
  void SetPresetIndex(int index) { presetIndex_ = index; }
  int PresetIndex() const { return presetIndex_; }
  // 1 store, 0 recall.
  void SetStoreMode(int mode) { storeMode_ = mode; }
  int StoreMode() const { return storeMode_; }
  // Shows the dialog (or brings it forward) for the row just set.
  void Present();
  void btnOKClick() override;

  // The typed text as the 14 name bytes: Latin-1, taken literally, cut at 14
  // and padded with blanks.
  static PresetName NameOfText(const QString& text);

  QLabel* lblPresetName;
  QLabel* lTitle;

 protected:
  void FormShow() override;

 private:
  void FormActivate();

  DialogHost& host_;
  PresetListDialog* store_ = nullptr;
  PresetListDialog* recall_ = nullptr;
  int presetIndex_ = 0;
  int storeMode_ = 0;
};
