#pragma once
// "Input Signal Select": the processor's input signal, the analog inputs or
// one of its generators (pink noise, white noise, a sine of 20 Hz to 20 kHz).
// Every change is stored in the unit model and sent at once; the window's
// load of the model moves the controls without sending.

#include "dialogs/LangDialog.h"

class LUnitControl;
class QComboBox;
class QPushButton;
class QRadioButton;
class UnitHost;

class TfmTest : public LangDialog {
  Q_OBJECT
 public:
  static constexpr int kModes = 4;
  static constexpr int kSineFrequencies = 31;

  TfmTest(const LLanguage& language, UnitHost& host, LUnitControl& unit, QWidget* parent);

  // The model's mode and frequency into the controls; sends nothing. A mode
  // outside 0..3 checks no button, a frequency outside 0..30 keeps the list's.
  void LoadFromModel();

  // A mode button chosen (the button's tag is its mode).
  void rbAnalogInClick(int mode);
  void cbSineFreqSelect(int index);

  QRadioButton* rbAnalogIn;
  QRadioButton* rbPinkNoise;
  QRadioButton* rbWhiteNoise;
  QRadioButton* rbSineWave;
  QComboBox* cbSineFreq;
  QPushButton* bnExit;

 protected:
  void FormShow() override;

 private:
  QRadioButton* Button(int mode) const;
  void Send(int mode, int index);

  UnitHost& host_;
  LUnitControl& unit_;
};
