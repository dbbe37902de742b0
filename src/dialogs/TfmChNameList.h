#pragma once
// "Channel Name": the names of all channels at once, one box a channel. Set
// stores and sends every name that changed; Exit forgets the edits.

#include <vector>

#include "dialogs/LangDialog.h"
#include "models/ModelParams.h"

class ChannelDialogHost;
class NameEdit;
class QLabel;
class QPushButton;

class TfmChNameList : public LangDialog {
  Q_OBJECT
 public:
  TfmChNameList(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host,
                QWidget* parent);

  void btnOKClick();
  NameEdit* Edit(int ch) const { return edits_[static_cast<std::size_t>(ch)]; }

  QPushButton* btnOK;
  QPushButton* btnCancel;
  QLabel* lbRefused;

 protected:
  void FormShow() override;

 private:
  const models::ModelParams& model_;
  ChannelDialogHost& host_;
  std::vector<NameEdit*> edits_;
};
