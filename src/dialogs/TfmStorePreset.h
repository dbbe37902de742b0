#pragma once
// "Store Preset": the list of the 30 stored presets, U01 to U30.

#include "dialogs/PresetListDialog.h"

class TfmStorePreset : public PresetListDialog {
  Q_OBJECT
 public:
  TfmStorePreset(const LLanguage& language, QWidget* parent) : PresetListDialog(language, Kind::Store, parent) {
    setObjectName(QStringLiteral("fmStorePreset"));
  }
};
