/*
 * Runs a scan as a chain of one-shot timers. ScanDevices picks the first candidate and starts its
 * connect timer together with a watchdog; the end of the attempt or the watchdog starts tmConnect,
 * whose handler accepts on success or else disconnects and tries the next serial port.
 * ScanPosition counts candidates from 1, and ExtraCandidates is 1 when a USB or network attempt
 * comes before the ports. The host does the connecting, and this class only sequences it.
 */
#include "dialogs/TfmNetwork.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"

TfmNetwork::TfmNetwork(const LLanguage& language, DialogHost& host, QWidget* parent)
    : LangDialog(language, parent), host_(host) {
  setObjectName(QStringLiteral("fmNetwork"));
  SetTitleButtons(this, TitleButtons::None, true);
  lblScan = PlainLabel(QString(), this);
  lblScan->setObjectName(QStringLiteral("lblScan"));
  lblScan->setWordWrap(true);
  lblScan->setMinimumHeight(40);
  lblDeviceID = PlainLabel(QString(), this);
  lblDeviceID->setObjectName(QStringLiteral("lblDeviceID"));
  lblDeviceID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cbCOM = new QComboBox(this);
  cbCOM->setObjectName(QStringLiteral("cbCOM"));
  cbCOM->hide();
  pbScan = new QProgressBar(this);
  pbScan->setObjectName(QStringLiteral("pbScan"));
  pbScan->setTextVisible(false);
  pbScan->setRange(0, 1);
  pbScan->setValue(0);
  btnOK = MakeButton("btnOK", QStringLiteral("Scaning"));
  btnExit = MakeButton("btnExit", QStringLiteral("Demo"));
  btnId = MakeButton("btnId", QStringLiteral("Set"));
  for (QPushButton* b : {btnOK, btnExit, btnId}) b->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmNetwork::btnOKClick);
  connect(btnExit, &QPushButton::clicked, this, &TfmNetwork::btnExitClick);
  connect(btnId, &QPushButton::clicked, this, &TfmNetwork::btnIdClick);

  struct TimerSetup {
    QTimer* timer;
    const char* name;
  };
  for (const TimerSetup& s : {TimerSetup{&tmConnect, "tmConnect"}, TimerSetup{&tmLinkBroken, "tmLinkBroken"},
                        TimerSetup{&tmRunUsbConnect, "tmRunUsbConnect"}, TimerSetup{&tmRunNetConnect, "tmRunNetConnect"},
                        TimerSetup{&tmRunComConnect, "tmRunComConnect"}, TimerSetup{&tmWatchDog, "tmWatchDog"}}) {
    s.timer->setObjectName(QString::fromLatin1(s.name));
    // For the watchdog this is just a starting value; each attempt sets its own time before
    // starting it.
    s.timer->setInterval(kStepMs);
    s.timer->setSingleShot(true);
  }
  connect(&tmConnect, &QTimer::timeout, this, &TfmNetwork::tmConnectTimer);
  connect(&tmLinkBroken, &QTimer::timeout, this, &TfmNetwork::tmLinkBrokenTimer);
  connect(&tmWatchDog, &QTimer::timeout, this, &TfmNetwork::tmWatchDogTimer);
  connect(&tmRunUsbConnect, &QTimer::timeout, this, [this] { host_.ConnectUsb(); });
  connect(&tmRunNetConnect, &QTimer::timeout, this, [this] { host_.ConnectNet(); });
  // The port is read when the timer fires, so currentPort_ must be set before tmRunComConnect
  // starts.
  connect(&tmRunComConnect, &QTimer::timeout, this, [this] { host_.ConnectCom(currentPort_); });

  auto* status = new QHBoxLayout;
  status->addWidget(lblScan, 1);
  status->addWidget(lblDeviceID);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  buttons->addStretch();
  buttons->addWidget(btnId);
  auto* box = new QVBoxLayout(this);
  box->addLayout(status);
  box->addWidget(pbScan);
  box->addLayout(buttons);
  resize(420, 150);
}

void TfmNetwork::FormShow() {
  setWindowTitle(Text("SID_CONNECT"));
  btnOK->setText(Text("SID_START_SCAN"));
  btnExit->setText(Text("SID_DEMO"));
  btnId->setText(Text("SID_SET"));
}

void TfmNetwork::btnOKClick() {
  host_.OpenNetwork();
  StartScan();
}

void TfmNetwork::StartScan() {
  // Timers left from an earlier scan are stopped first. A pending tmLinkBroken would otherwise
  // enable the buttons and replace the text in the middle of the new scan.
  StopAttempt();
  tmConnect.stop();
  tmLinkBroken.stop();
  ExtraCandidates = 0;
  usbDenied_ = false;
  SetButtonsEnabled(false);
  ScanDevices();
}

bool TfmNetwork::Scanning() const {
  // tmConnect counts as scanning because it covers the gap between two attempts, when the watchdog
  // may have run out already.
  return tmWatchDog.isActive() || tmConnect.isActive() || tmRunUsbConnect.isActive() || tmRunNetConnect.isActive() ||
         tmRunComConnect.isActive();
}

QString TfmNetwork::ComText(const QString& port) const { return Text("SID_SCAN") + port + QStringLiteral(" ......"); }

void TfmNetwork::ScanDevices() {
  ports_ = host_.SerialPorts();
  cbCOM->clear();
  cbCOM->addItems(ports_);
  if (!ports_.isEmpty()) cbCOM->setCurrentIndex(0);

  const UsbAccess usb = host_.ProbeUsbDevice();
  // Only noted here: the scan goes on with the network or the ports, and ShowNoDevice uses the
  // note if nothing answers.
  if (usb == UsbAccess::NoAccess) usbDenied_ = true;
  QString text;
  int attemptMs = 0;
  QTimer* start = nullptr;
  if (usb == UsbAccess::Present) {
    ExtraCandidates = 1;
    text = Text("SID_SCAN_USB");
    attemptMs = kUsbAttemptMs;
    start = &tmRunUsbConnect;
  } else if (host_.NetworkAddress() != 0) {
    ExtraCandidates = 1;
    text = Text("SID_SCAN_NET");
    attemptMs = kNetAttemptMs;
    start = &tmRunNetConnect;
  } else if (ports_.isEmpty()) {
    ScanPosition = 0;
    pbScan->setRange(0, 1);
    pbScan->setValue(1);
    ShowNoDevice();
    // With no candidate at all, the usual end step still runs: 0 >= 0 holds there, and it enables
    // the buttons that StartScan disabled.
    tmConnect.start();
    return;
  } else {
    currentPort_ = ports_.front();
    text = ComText(currentPort_);
    attemptMs = kComAttemptMs;
    start = &tmRunComConnect;
  }
  const int n = static_cast<int>(ports_.size()) + ExtraCandidates;
  ScanPosition = 1;
  lblDeviceID->setText(QStringLiteral("1/%1").arg(n));
  pbScan->setRange(0, n);
  pbScan->setValue(1);
  lblScan->setText(text);
  tmWatchDog.setInterval(attemptMs);
  // Both timers start together, so the attempt's time includes the 100 ms step before the connect
  // call: a network attempt has about 1900 of its 2000 ms left.
  tmWatchDog.start();
  start->start();
}

void TfmNetwork::AttemptEnded() {
  // Behind a closed dialog there is no scan to move on.
  if (isVisible()) tmConnect.start();
}

void TfmNetwork::ReportLinkBroken() {
  tmLinkBroken.start();
  host_.CloseProgress();
}

// Starts the same timer as AttemptEnded. If both come close together the timer merely restarts,
// and the scan moves on by one candidate, not two.
void TfmNetwork::tmWatchDogTimer() { tmConnect.start(); }

void TfmNetwork::tmConnectTimer() {
  // Whatever ended the attempt, its watchdog must not end the next one.
  tmWatchDog.stop();
  if (host_.ConnectResult()) {
    StopAttempt();
    accept();
    return;
  }
  // Drops the failed candidate before the next one is opened, and also after the last.
  host_.Disconnect();
  const int n = static_cast<int>(ports_.size()) + ExtraCandidates;
  if (ScanPosition >= n) {
    SetButtonsEnabled(true);
    // At least 1, because a QProgressBar with the range 0 to 0 shows a busy animation instead of a
    // full bar.
    pbScan->setRange(0, std::max(n, 1));
    pbScan->setValue(pbScan->maximum());
    ShowNoDevice();
    return;
  }
  ++ScanPosition;
  pbScan->setValue(ScanPosition);
  lblDeviceID->setText(QStringLiteral("%1/%2").arg(ScanPosition).arg(n));
  // With a USB device and two ports n is 3, and position 2 gives index 2 - 1 - 1 = 0, the first
  // port. Without an extra candidate, position 1 was the first port and position 2 gives index 1.
  currentPort_ = ports_.at(ScanPosition - 1 - ExtraCandidates);
  lblScan->setText(ComText(currentPort_));
  tmWatchDog.setInterval(kComAttemptMs);
  tmWatchDog.start();
  tmRunComConnect.start();
}

void TfmNetwork::tmLinkBrokenTimer() {
  SetButtonsEnabled(true);
  lblScan->setText(Text("SID_LINK_BROKEN"));
  lblDeviceID->clear();
}

void TfmNetwork::ShowNoDevice() {
  // A processor on USB that this user may not open is worth saying so.
  lblScan->setText(Text(usbDenied_ ? "SID_USB_NO_ACCESS" : "SID_NO_DEVICE"));
  lblDeviceID->clear();
}

void TfmNetwork::btnExitClick() {
  StopAttempt();
  host_.EnterDemoMode();
  accept();
}

void TfmNetwork::btnIdClick() { host_.OpenNetworkSetup(); }

void TfmNetwork::SetButtonsEnabled(bool on) {
  for (QPushButton* b : {btnOK, btnExit, btnId}) b->setEnabled(on);
}

void TfmNetwork::StopAttempt() {
  tmWatchDog.stop();
  tmRunUsbConnect.stop();
  tmRunNetConnect.stop();
  tmRunComConnect.stop();
}

void TfmNetwork::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, as when the window is minimised, and the scan
  // goes on through it. A hide by the program itself ends the scan, so every timer that could act
  // later is stopped.
  if (!event->spontaneous()) {
    StopAttempt();
    tmConnect.stop();
    tmLinkBroken.stop();
  }
  LangDialog::hideEvent(event);
}

// Ignoring the event keeps the window open when the window system asks it to close.
void TfmNetwork::closeEvent(QCloseEvent* event) { event->ignore(); }
