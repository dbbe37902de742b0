/*
 * Lets the user pick the processor's input signal with four radio buttons and, for the sine, a
 * list of frequencies. A choice passes through one of two slots, which drop it while the host is
 * updating or when the model already holds it, and ends in Send, which writes the model and then
 * issues the command. LoadFromModel works the other way and stays silent, because the slots are
 * connected to clicked and activated, which Qt emits for user actions and not for setChecked or
 * setCurrentIndex.
 */
#include "dialogs/TfmTest.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comm/model/LUnitControl.h"
#include "comm/model/UnitHost.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/Commands.h"

namespace {

// The position in this table is the frequency number that the model and the command carry: 1KHz is
// 17 and 20KHz is 30. Reordering entries would change which tone a choice selects.
const char* const kFrequencies[TfmTest::kSineFrequencies] = {
    "20Hz",   "25Hz",   "31.5Hz", "40Hz",    "50Hz",   "63Hz",   "80Hz",    "100Hz",   "125Hz",  "160Hz", "200Hz",
    "250Hz",  "315Hz",  "400Hz",  "500Hz",   "630Hz",  "800Hz",  "1KHz",    "1.25KHz", "1.6KHz", "2KHz",  "2.5KHz",
    "3.15KHz", "4KHz",  "5KHz",   "6.3KHz",  "8KHz",   "10KHz",  "12.5KHz", "16KHz",   "20KHz"};

}  // namespace

TfmTest::TfmTest(const LLanguage& language, UnitHost& host, LUnitControl& unit, QWidget* parent)
    : LangDialog(language, parent), host_(host), unit_(unit) {
  setObjectName(QStringLiteral("fmTest"));
  setWindowTitle(QStringLiteral("Input Signal Select"));
  const auto radio = [this](const char* name, const char* caption, int mode) {
    auto* b = new QRadioButton(QLatin1String(caption), this);
    b->setObjectName(QLatin1String(name));
    b->setProperty("tag", mode);
    // A user's choice only: the window's own moves are silent.
    connect(b, &QRadioButton::clicked, this, [this, mode] { rbAnalogInClick(mode); });
    return b;
  };
  rbAnalogIn = radio("rbAnalogIn", "Analog Input", 0);
  rbPinkNoise = radio("rbPinkNoise", "Pink Noise", 1);
  rbWhiteNoise = radio("rbWhiteNoise", "White Noise", 2);
  rbSineWave = radio("rbSineWave", "Sine Wave", 3);
  auto* group = new QButtonGroup(this);
  for (QRadioButton* b : {rbAnalogIn, rbPinkNoise, rbWhiteNoise, rbSineWave}) group->addButton(b);
  rbAnalogIn->setChecked(true);
  cbSineFreq = new QComboBox(this);
  cbSineFreq->setObjectName(QStringLiteral("cbSineFreq"));
  for (const char* f : kFrequencies) cbSineFreq->addItem(QLatin1String(f));
  cbSineFreq->setCurrentIndex(0);
  connect(cbSineFreq, &QComboBox::activated, this, &TfmTest::cbSineFreqSelect);
  bnExit = MakeButton("bnExit", QStringLiteral("Exit"));
  // Qt makes push buttons in a dialog auto-default, so without this the Enter key could press
  // Exit.
  bnExit->setAutoDefault(false);
  connect(bnExit, &QPushButton::clicked, this, &QDialog::accept);

  auto* sine = new QHBoxLayout;
  sine->addWidget(rbSineWave);
  sine->addWidget(cbSineFreq, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnExit);
  auto* box = new QVBoxLayout(this);
  box->addWidget(rbAnalogIn);
  box->addWidget(rbPinkNoise);
  box->addWidget(rbWhiteNoise);
  box->addLayout(sine);
  box->addLayout(buttons);
}

// Gives null for a mode outside 0..3, so callers must test the result.
QRadioButton* TfmTest::Button(int mode) const {
  switch (mode) {
    case 0: return rbAnalogIn;
    case 1: return rbPinkNoise;
    case 2: return rbWhiteNoise;
    case 3: return rbSineWave;
    default: return nullptr;
  }
}

void TfmTest::LoadFromModel() {
  const int freq = unit_.GetTestToneFreq();
  if (freq >= 0 && freq < kSineFrequencies) cbSineFreq->setCurrentIndex(freq);
  if (QRadioButton* b = Button(unit_.GetTestToneMode())) b->setChecked(true);
}

void TfmTest::Send(int mode, int index) {
  // What is sent is what the model holds, so a later load shows it.
  unit_.SetTestTone(static_cast<unsigned>(mode), static_cast<unsigned>(index));
  host_.SendCommand(CM_MCS_WORK_MODE(host_.GetDeviceId(), static_cast<unsigned>(mode), static_cast<unsigned>(index)),
                    cmd::kAppend);
}

void TfmTest::rbAnalogInClick(int mode) {
  if (host_.IsUpdating()) return;
  if (static_cast<int>(unit_.GetTestToneMode()) == mode) return;  // already on: nothing changes
  // The list's current frequency goes along with every mode, noise and analog included, so the
  // model holds it whichever button is chosen.
  Send(mode, cbSineFreq->currentIndex());
}

void TfmTest::cbSineFreqSelect(int index) {
  if (host_.IsUpdating()) return;
  if (!rbSineWave->isChecked()) {
    // Switching to the sine sends the mode, then the frequency as ever.
    rbSineWave->setChecked(true);
    // setChecked emits no clicked signal, so the mode handler is called directly. The list has
    // already moved when activated arrives: picking 1KHz during pink noise makes this call send
    // mode 3 with index 17.
    rbAnalogInClick(3);
  } else if (static_cast<int>(unit_.GetTestToneFreq()) == index && unit_.GetTestToneMode() == 3) {
    return;  // the sine already plays at this frequency
  }
  Send(3, index);
}

void TfmTest::FormShow() {
  // These texts replace the fixed English captions given in the constructor; the frequency entries
  // stay as they are.
  setWindowTitle(Text("SID_TEST_TITLE"));
  bnExit->setText(Text("SID_EXIT"));
  rbAnalogIn->setText(Text("SID_ANALOG_IN"));
  rbWhiteNoise->setText(Text("SID_WHITE_IN"));
  rbPinkNoise->setText(Text("SID_PINK_IN"));
  rbSineWave->setText(Text("SID_SINE_IN"));
}
