#pragma once
// The control-code reference in simplified Chinese.

#include "dialogs/Rs232CodeWindow.h"

class TfmRs232Code : public Rs232CodeWindow {
  Q_OBJECT
 public:
  explicit TfmRs232Code(QWidget* parent);
};
