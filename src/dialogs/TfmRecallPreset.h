#pragma once
// "Recall Preset": the factory program F00 and the 30 stored presets. The F00
// row always reads "Default Preset".

#include "dialogs/PresetListDialog.h"

class TfmRecallPreset : public PresetListDialog {
  Q_OBJECT
 public:
  TfmRecallPreset(const LLanguage& language, QWidget* parent) : PresetListDialog(language, Kind::Recall, parent) {
    setObjectName(QStringLiteral("fmRecallPreset"));
  }
};
