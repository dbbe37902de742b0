/*
 * Declares a dialog whose labels are filled at construction, while its title follows the language
 * table at each show.
 */
#pragma once
// Product name and version of this program.

#include "dialogs/LangDialog.h"
#include "models/ModelParams.h"

class QLabel;
class QPushButton;

class TfmAbout : public LangDialog {
  Q_OBJECT
 public:
  TfmAbout(const models::ModelParams& model, const LLanguage& language, QWidget* parent);

  QLabel* lbProduct;
  QLabel* lbVersion;
  QPushButton* btnOK;

 protected:
  void FormShow() override;
};
