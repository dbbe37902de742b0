#pragma once
// "Channel Copy": every setting of one channel onto another of the same side,
// inputs and outputs each with a source, a destination and a Copy button.

#include "dialogs/LangDialog.h"
#include "models/ModelParams.h"

class ChannelDialogHost;
class QComboBox;
class QGroupBox;
class QPushButton;

class TfmCopy : public LangDialog {
  Q_OBJECT
 public:
  TfmCopy(const LLanguage& language, const models::ModelParams& model, ChannelDialogHost& host, QWidget* parent);

  // Both copy buttons: tag 0 the inputs' pair, 1 the outputs'.
  void bnInChCopyClick(int tag);

  QComboBox* cbInSource;
  QComboBox* cbInDestination;
  QComboBox* cbOutSource;
  QComboBox* cbOutDestination;
  QPushButton* bnInChCopy;
  QPushButton* bnOutChCopy;
  QPushButton* bnExit;

 protected:
  void FormShow() override;

 private:
  const models::ModelParams& model_;
  ChannelDialogHost& host_;
};
