#pragma once
// The control-code reference in English.

#include "dialogs/Rs232CodeWindow.h"

class TfmRs232CodeEnglish : public Rs232CodeWindow {
  Q_OBJECT
 public:
  explicit TfmRs232CodeEnglish(QWidget* parent);
};
