// The main window's side of the link: opening a worker for a scan candidate,
// the handshake's first request, sending, closing, the dead link, the TCP
// socket, the USB arrival and removal watch and the traffic trace.

#include <QLabel>
#include <QAction>
#include <QProgressBar>

#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/LinkSettings.h"
#include "mainwindow/SerialPortList.h"
#include "mainwindow/TfmMain.h"

void TfmMain::InitLink() {
  LinkOwner = new devlink::QtLinkOwner(this);
  LinkOwner->setObjectName(QStringLiteral("LinkOwner"));
  LinkOwner->setFrameHandler([this](const BSTM& frame, uint32_t) { OnDeviceReply(frame); });
  connect(LinkOwner, &devlink::QtLinkOwner::linkError, this, [this](int code, int deviceId, quint64 generation) {
    OnLinkError({static_cast<devlink::LinkErrorCode>(code), static_cast<uint8_t>(deviceId), generation});
  });
  connect(LinkOwner, &devlink::QtLinkOwner::traceLine, this, &TfmMain::OnTrace);

  // The socket gets its address when a scan opens the network.
  ClientSocket = new devlink::QtTcpLink(this);
  ClientSocket->setObjectName(QStringLiteral("ClientSocket"));
  connect(ClientSocket, &devlink::QtTcpLink::connecting, this, &TfmMain::OnSocketConnecting);
  connect(ClientSocket, &devlink::QtTcpLink::connected, this, &TfmMain::OnSocketConnected);
  // Socket errors raise nothing: a lost link is found by the worker.

  usbWatch_ = std::make_unique<devlink::UsbWatch>(*hidBackend_);
  PollUsb();
  tmUsbWatch.start();
}

devlink::LinkWorker* TfmMain::OpenWorker() const {
  if (CommProc) return CommProc.get();
  if (UsbProc) return UsbProc.get();
  if (NetProc) return NetProc.get();
  return nullptr;
}

void TfmMain::SendCommand(const LCmd& command, int append) {
  devlink::LinkWorker* w = OpenWorker();
  if (!w && !options_.sendTap) return;
  const BSTM frame = ::BuildFrame(command);
  if (options_.sendTap) options_.sendTap(frame, append);
  if (!w) return;
  if (chainWatch_.Watching()) chainWatch_.RequestSent(frame[frame::kCodeIndex], w->Engine().ReplyTimeout());
  w->SendQueued(frame, append);
}

int TfmMain::ReplyTimeout() const {
  const devlink::LinkWorker* w = OpenWorker();
  return w ? w->Engine().ReplyTimeout() : 0;
}

uint8_t TfmMain::AnsweredRequest() const {
  const devlink::LinkWorker* w = OpenWorker();
  const BSTM f = w ? w->Engine().AnsweredFrame() : BSTM{};
  return f.size() > frame::kCodeIndex ? f[frame::kCodeIndex] : 0;
}

std::vector<uint8_t> TfmMain::PendingRequests() const {
  std::vector<uint8_t> codes;
  if (const devlink::LinkWorker* w = OpenWorker())
    for (const BSTM& f : w->PendingFrames())
      if (f.size() > frame::kCodeIndex) codes.push_back(f[frame::kCodeIndex]);
  return codes;
}

void TfmMain::SetReplyTimeout(int ms) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetReplyTimeout(ms);
}

void TfmMain::SetResendLimit(int n) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetResendLimit(n);
}

void TfmMain::SetKeepAliveHold(bool hold) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetKeepAliveHold(hold);
}

bool TfmMain::LinkIdle() const {
  const devlink::LinkWorker* w = OpenWorker();
  return !w || (!w->Engine().InFlight() && w->Engine().QueueLength() == 0);
}

void TfmMain::CloseLink() {
  if (inHandOver_) {
    // A worker cannot be closed from inside its own hand-over; the reply
    // handlers defer such work to a timer, and this keeps it so.
    QTimer::singleShot(0, this, &TfmMain::CloseLink);
    return;
  }
  if (CommProc) {
    CommProc->Close();
    CommProc.reset();
  }
  if (UsbProc) {
    UsbProc->Close();
    UsbProc.reset();
  }
  if (NetProc) {
    NetProc->Close();
    if (ClientSocket) {
      ClientSocket->attach(nullptr);
      ClientSocket->disconnectFromHost();
    }
    NetProc.reset();
  }
}

// --- opening a candidate

void TfmMain::StartHandshake(devlink::LinkWorker& worker) {
  // A processor may serve one TCP client at a time: the scan's socket is not
  // kept open beside a USB or serial link.
  if (worker.Kind() != devlink::LinkKind::Net && ClientSocket) ClientSocket->disconnectFromHost();
  worker.SetDeviceId(static_cast<uint8_t>(DeviceId));
  worker.SetTraceEnabled(TraceShown());
  const LinkSetting s = HandshakeSetting(worker.Kind(), model_);
  worker.SetReplyTimeout(s.replyTimeoutMs);
  worker.SetResendLimit(s.resendLimit);
  HandshakePending = 1;
  State = ConnectionState::Handshake;
}

void TfmMain::SendLinkRequest() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_CONNECT), cmd::kAppend);
}

void TfmMain::ConnectUsb() {
  LinkUp = 0;
  CloseLink();
  UsbProc = std::make_unique<devlink::LUsbProc>(*LinkOwner, *hidBackend_, model_);
  if (!UsbProc->Open()) {
    const bool denied = UsbProc->OpenError() == devlink::HidOpenError::NoPermission;
    UsbProc.reset();
    if (denied) fmNetwork->NoteUsbAccessDenied();
    fmNetwork->SetConnectResult(0);
    return;
  }
  StartHandshake(*UsbProc);
  SendLinkRequest();
}

void TfmMain::ConnectNet() {
  LinkUp = 0;
  CloseLink();
  NetProc = std::make_unique<devlink::LNetProc>(*LinkOwner, *ClientSocket, model_);
  ClientSocket->attach(NetProc.get());
  if (!NetProc->Open()) {
    ClientSocket->attach(nullptr);
    NetProc.reset();
    fmNetwork->SetConnectResult(0);
    return;
  }
  StartHandshake(*NetProc);
  // Written while the socket still connects, the request waits for it there.
  SendLinkRequest();
}

void TfmMain::ConnectCom(const QString& port) {
  LinkUp = 0;
  CloseLink();
  ComPortName = port;
  CommProc = std::make_unique<devlink::LCommProc>(*LinkOwner, model_);
  if (!CommProc->Open(PortPath(port).toStdString())) {
    CommProc.reset();
    fmNetwork->ReportLinkBroken();
    return;
  }
  StartHandshake(*CommProc);
  SendLinkRequest();
}

// --- the network socket

void TfmMain::OpenNetwork() {
  if (DeviceIp == 0 || !ClientSocket) return;
  ClientSocket->connectToHost(DottedAddress(DeviceIp), options_.networkPort);
}

void TfmMain::SetNetworkAddress(uint32_t address) {
  DeviceIp = address;
  const QString text = DottedAddress(address);
  lbShowIp->setText(QStringLiteral("IP : ") + text);
  if (!ClientSocket || NetProc) return;
  // The socket follows the new address at once.
  ClientSocket->disconnectFromHost();
  if (address != 0) ClientSocket->connectToHost(text, options_.networkPort);
}

void TfmMain::OnSocketConnecting() {
  if (fmNetwork && fmNetwork->isVisible()) fmNetwork->lblScan->setText(GetLangText("SID_NET_CONNECTING"));
}

void TfmMain::OnSocketConnected(const QString& peer) {
  if (fmNetwork && fmNetwork->isVisible()) fmNetwork->lblScan->setText(GetLangText("SID_NET_CONNECTED") + peer);
}

// --- serial ports and USB

QStringList TfmMain::SerialPorts() {
  return SortByPortNumber(options_.listSerialPorts ? options_.listSerialPorts() : SystemSerialPorts());
}

UsbAccess TfmMain::ProbeUsbDevice() {
  PollUsb();
  switch (devlink::ProbeUsb(*hidBackend_)) {
    case devlink::UsbPresence::Present: return UsbAccess::Present;
    case devlink::UsbPresence::NoAccess: return UsbAccess::NoAccess;
    case devlink::UsbPresence::Absent: break;
  }
  return UsbAccess::Absent;
}

void TfmMain::PollUsb() {
  if (!usbWatch_) return;
  switch (usbWatch_->Poll()) {
    case devlink::UsbWatch::Change::Arrived:
      HidDevice = true;
      lbStatus->setText(QStringLiteral("Detect HID"));
      break;
    case devlink::UsbWatch::Change::Removed:
      HidCtlDeviceUnplug();
      break;
    case devlink::UsbWatch::Change::None:
      break;
  }
}

void TfmMain::HidCtlDeviceUnplug() {
  HidDevice = false;
  if (isVisible() && lbStatus->text() == QLatin1String("Detect HID")) lbStatus->setText(QStringLiteral("OffLine"));
  if (UsbProc) tmLinkBroken.start();
}

// --- ending a link

void TfmMain::ResetPendingOperations() {
  HandshakePending = 0;
  AckState = ack::None;
  PresetFileState = 0;
  expectedName_ = 0;
  expectedBlock_ = 0;
  readEnded_ = false;
  if (UnitControl) UnitControl->AbortTransfers();
  tmProcessShow.stop();
  tmLockPrompt.stop();
  // A break or a hang-up asked for by the link just ended must not end the next one.
  tmLinkBroken.stop();
  tmDisconnect.stop();
  tmComScan.stop();
  if (fmLockPassWord) fmLockPassWord->Abandon();
  ResetTransfers();
  State = fmNetwork && fmNetwork->isVisible() ? ConnectionState::Scanning : ConnectionState::Offline;
}

void TfmMain::Disconnect() {
  CloseLink();
  ResetPendingOperations();
  LinkUp = 0;
  // Without a link there is nothing to poll and nothing to show.
  tmInLevelDet.stop();
  ResetLevelMeters();
  if (!fmNetwork || !fmNetwork->GetConnectResult()) return;  // a failed attempt only loses its worker
  GoOffline();
}

void TfmMain::GoOffline() {
  LinkUp = 0;
  OnlineFlag = 0;
  PollUsb();
  Connected->setText(GetLangText("SID_CONNECT"));
  rzbMenuLink->setText(GetLangText("SID_OFFLINE"));
  setWindowTitle(QString::fromStdString(model_.productName()) + QLatin1Char(' ') +
                 QString::fromLatin1(models::kVersion.data(), models::kVersion.size()));
  lbShowIp->setText(QStringLiteral("Disconnected"));
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
  rzbMenuLink->setDown(false);
  setEnabled(true);
  tmInLevelDet.stop();
  ResetLevelMeters();
  fmNetwork->ClearConnectResult();
}

void TfmMain::OnLinkError(const devlink::LinkError& error) {
  devlink::LinkWorker* w = OpenWorker();
  if (!w || error.generation != w->Generation()) return;  // from a worker already closed
  if (error.code == devlink::LinkErrorCode::StopTimedOut) return;
  if (HandshakePending) {
    // The candidate never answered: the scan moves on.
    CloseLink();
    HandshakePending = 0;
    fmNetwork->SetConnectResult(0);
  }
  if (LinkUp) LinkBroken();
}

void TfmMain::LinkBroken() {
  Disconnect();
  fmNetwork->pbScan->setValue(0);
  fmNetwork->ReportLinkBroken();
  ShowScanDialog();
}

void TfmMain::ShowScanDialog() {
  if (!fmNetwork) return;
  if (State == ConnectionState::Offline) State = ConnectionState::Scanning;
  ShowModal(fmNetwork, this);
}

void TfmMain::tmDisconnectTimer() {
  if (!OpenWorker()) return;
  Disconnect();
  fmNetwork->ReportLinkBroken();
}

void TfmMain::tmLinkBrokenTimer() {
  if (!OpenWorker()) return;
  LinkBroken();
}

void TfmMain::tmComScanTimer() {
  // A frame of another device ID ends the attempt while the scan runs; later
  // it was only dropped.
  if (!fmNetwork || !fmNetwork->isVisible()) return;
  if (State != ConnectionState::Handshake && State != ConnectionState::Linked) return;
  CloseLink();
  HandshakePending = 0;
  LinkUp = 0;
  fmNetwork->SetConnectResult(0);
}

void TfmMain::EnterDemoMode() {
  // A candidate still being tried is let go, or it would connect behind the
  // closed dialog.
  Disconnect();
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
  State = ConnectionState::Offline;
}

void TfmMain::CloseProgress() {
  tmProcessShow.stop();
  if (fmProcess && fmProcess->isVisible()) fmProcess->done(QDialog::Accepted);
}

// --- trace

void TfmMain::OnTrace(const QString& line) { AddTraceLine(line); }
