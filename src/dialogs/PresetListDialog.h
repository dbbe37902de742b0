#pragma once
// The preset lists: the store list (U01 to U30) and the recall list (F00, then
// U01 to U30), each a two-column list of number and name. Selecting a row
// opens the preset name dialog on top of the list for that row, and a new
// selection (also by the arrow keys) re-targets it. The lists are the editor's
// record of the stored presets' names: the whole-unit read fills them.

#include <QPointer>

#include "comm/model/Records.h"
#include "dialogs/LangDialog.h"
#include "dialogs/TfmStoreName.h"

class QLabel;
class QPushButton;
class QTableWidget;

class PresetListDialog : public LangDialog {
  Q_OBJECT
 public:
  enum class Kind { Store, Recall };

  PresetListDialog(const LLanguage& language, Kind kind, QWidget* parent);

  Kind kind() const { return kind_; }
  int RowCount() const;
  // The row's name becomes the 14 bytes; a row outside the list changes nothing.
  void SetPresetName(int row, const PresetName& name);
  // The 14 name bytes of a row (after the two leading blanks of its value).
  PresetName RowName(int row) const;
  // "     U07", "     F00".
  QString RowKey(int row) const;
  QString RowValue(int row) const;
  const PresetName& LastName() const { return lastName_; }
  void SetNameDialog(TfmStoreName* dialog) { nameDialog_ = dialog; }
  // A row chosen, as a click or an arrow key chooses it.
  void SelectRow(int row);

  QLabel* lPresetSelect;
  QPushButton* bnCancel;
  QTableWidget* vledPresetName;

 protected:
  void FormShow() override;
  void hideEvent(QHideEvent* event) override;

 private:
  void vledPresetNameSelectCell(int row);
  void bnCancelClick();

  const Kind kind_;
  QPointer<TfmStoreName> nameDialog_;
  PresetName lastName_{};
};
