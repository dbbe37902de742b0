#pragma once
// "Connect": the scan dialog. It tries one candidate at a time - the USB
// device when one is attached, else the network address when one is set, then
// every serial port in the order of its number - gives each attempt a fixed
// time, moves on when an attempt fails, and closes when a processor has
// answered the model query. It also offers a rescan, the demonstration mode
// and the ID and address settings. Opening a candidate and the handshake are
// the main window's; this dialog decides what comes next and shows progress.
//
// Every step runs from a one-shot timer, so the main window's connect calls
// never run inside the handlers that ask for them. The attempt's watchdog is
// stopped whenever an attempt ends and when the dialog closes, so it can never
// start a candidate behind a closed dialog.

#include <QStringList>
#include <QTimer>

#include "dialogs/DialogHost.h"
#include "dialogs/LangDialog.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TfmNetwork : public LangDialog {
  Q_OBJECT
 public:
  static constexpr int kUsbAttemptMs = 6000;
  static constexpr int kNetAttemptMs = 2000;
  static constexpr int kComAttemptMs = 10000;
  static constexpr int kStepMs = 100;

  TfmNetwork(const LLanguage& language, DialogHost& host, QWidget* parent);

  // Rescan: opens the network, then scans. The main window calls it before it
  // shows the dialog, whatever state the buttons are in.
  void btnOKClick();
  void StartScan();
  // The current attempt ended (its result is the session's ConnectResult):
  // the scan moves on, unless the dialog is closed.
  void AttemptEnded();
  // The link broke or a serial port would not open.
  void ReportLinkBroken();
  // The USB device was there but could not be opened for want of permission.
  void NoteUsbAccessDenied() { usbDenied_ = true; }
  // An attempt runs or the next one is due.
  bool Scanning() const;
  // The serial ports of the last scan, in the order tried.
  QStringList Ports() const { return ports_; }

  QLabel* lblScan;
  QLabel* lblDeviceID;
  QComboBox* cbCOM;  // invisible: holds the port list
  QProgressBar* pbScan;
  QPushButton* btnOK;
  QPushButton* btnExit;
  QPushButton* btnId;
  QTimer tmConnect;
  QTimer tmLinkBroken;
  QTimer tmRunUsbConnect;
  QTimer tmRunNetConnect;
  QTimer tmRunComConnect;
  QTimer tmWatchDog;

  int ScanPosition = 0;
  int ExtraCandidates = 0;

 protected:
  void FormShow() override;
  void hideEvent(QHideEvent* event) override;
  // No close box and no Escape: the dialog ends by a result or a button.
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void ScanDevices();
  void tmWatchDogTimer();
  void tmConnectTimer();
  void tmLinkBrokenTimer();
  void btnExitClick();
  void btnIdClick();
  void SetButtonsEnabled(bool on);
  void ShowNoDevice();
  void StopAttempt();
  QString ComText(const QString& port) const;

  DialogHost& host_;
  QStringList ports_;
  QString currentPort_;
  bool usbDenied_ = false;
};
