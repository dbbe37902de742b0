#pragma once
// "Link Selection": one triangular matrix a side (inputs, outputs). Row r
// holds a button for every column c up to r; the row's down button names the
// channel r follows (the diagonal: r leads or stands alone). Set stores and
// sends the new masks, copies a leader's settings onto every channel that
// newly joined it and shows the result; Exit and the close box forget the
// changes.

#include <vector>

#include "comm/model/LinkMatrix.h"
#include "dialogs/LangDialog.h"
#include "models/ModelParams.h"

class ChannelDialogHost;
class LBmpButton;
class QGroupBox;
class QLabel;
class QPushButton;

class TfmLinkSel : public LangDialog {
  Q_OBJECT
 public:
  TfmLinkSel(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host, QWidget* parent);

  // Row ch follows `leader` (channel indices); a choice the rules refuse
  // leaves ch on its own.
  void LoadLink(int ch, int leader);
  // Every row from the window's link state.
  void LoadAll();
  // Overlay buttons and page-button captions of the leaders, then of the members.
  void ShowLeaders();
  void ShowMembers();

  // A row's button clicked (one handler serves every row).
  void rzbBLinkInAClick(LBmpButton* button);
  void bnSetClick();
  void bnExitClick();

  // The row's button of column c (channel indices of one side).
  LBmpButton* Button(int row, int column) const;
  int Changed() const { return changed_; }
  const LinkMatrix& Matrix(bool inputs) const { return inputs ? in_ : out_; }

  QPushButton* bnSet;
  QPushButton* bnExit;

 protected:
  void FormShow() override;
  void reject() override;  // the close box and Escape: as Exit

 private:
  LinkMatrix& MatrixOf(int ch) { return model_.isInput(ch) ? in_ : out_; }
  int SideIndex(int ch) const { return model_.isInput(ch) ? ch : ch - model_.nIn; }
  int Channel(bool input, int side) const { return input ? side : model_.nIn + side; }
  // Puts every button's down and enabled state from the matrices.
  void Refresh();
  void BuildSide(bool inputs, QWidget* area);

  const models::ModelParams& model_;
  ChannelDialogHost& host_;
  LinkMatrix in_, out_;
  // [channel][column side index]
  std::vector<std::vector<LBmpButton*>> buttons_;
  int changed_ = 0;
};
