// The session's link: opening a worker for a scan candidate, the handshake's
// first request, sending, closing, the dead link, the TCP socket, the USB
// arrival and removal watch and the traffic trace.

#include "comm/protocol/Commands.h"
#include "session/LinkSettings.h"
#include "session/ProcessorSession.h"
#include "session/SerialPortList.h"

void ProcessorSession::InitLink() {
  linkOwner_ = new devlink::QtLinkOwner(this);
  linkOwner_->setObjectName(QStringLiteral("LinkOwner"));
  linkOwner_->setFrameHandler([this](const BSTM& frame, uint32_t) { OnDeviceReply(frame); });
  connect(linkOwner_, &devlink::QtLinkOwner::linkError, this, [this](int code, int deviceId, quint64 generation) {
    OnLinkError({static_cast<devlink::LinkErrorCode>(code), static_cast<uint8_t>(deviceId), generation});
  });
  connect(linkOwner_, &devlink::QtLinkOwner::traceLine, this, &ProcessorSession::traceLine);

  // The socket gets its address when a scan opens the network.
  socket_ = new devlink::QtTcpLink(this);
  socket_->setObjectName(QStringLiteral("ClientSocket"));
  connect(socket_, &devlink::QtTcpLink::connecting, this, &ProcessorSession::socketConnecting);
  connect(socket_, &devlink::QtTcpLink::connected, this, &ProcessorSession::socketConnected);
  // Socket errors raise nothing: a lost link is found by the worker.

  usbWatch_ = std::make_unique<devlink::UsbWatch>(*hidBackend_);
}

devlink::LinkWorker* ProcessorSession::OpenWorker() const {
  if (commProc_) return commProc_.get();
  if (usbProc_) return usbProc_.get();
  if (netProc_) return netProc_.get();
  return nullptr;
}

void ProcessorSession::SendCommand(const LCmd& command, int append) {
  devlink::LinkWorker* w = OpenWorker();
  if (!w && !options_.sendTap) return;
  const BSTM frame = ::BuildFrame(command);
  if (options_.sendTap) options_.sendTap(frame, append);
  if (!w) return;
  if (chainWatch_.Watching()) chainWatch_.RequestSent(frame[frame::kCodeIndex], w->Engine().ReplyTimeout());
  w->SendQueued(frame, append);
}

int ProcessorSession::ReplyTimeout() const {
  const devlink::LinkWorker* w = OpenWorker();
  return w ? w->Engine().ReplyTimeout() : 0;
}

uint8_t ProcessorSession::AnsweredRequest() const {
  const devlink::LinkWorker* w = OpenWorker();
  const BSTM f = w ? w->Engine().AnsweredFrame() : BSTM{};
  return f.size() > frame::kCodeIndex ? f[frame::kCodeIndex] : 0;
}

std::vector<uint8_t> ProcessorSession::PendingRequests() const {
  std::vector<uint8_t> codes;
  if (const devlink::LinkWorker* w = OpenWorker())
    for (const BSTM& f : w->PendingFrames())
      if (f.size() > frame::kCodeIndex) codes.push_back(f[frame::kCodeIndex]);
  return codes;
}

void ProcessorSession::SetReplyTimeout(int ms) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetReplyTimeout(ms);
}

void ProcessorSession::SetResendLimit(int n) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetResendLimit(n);
}

void ProcessorSession::SetKeepAliveHold(bool hold) {
  if (devlink::LinkWorker* w = OpenWorker()) w->SetKeepAliveHold(hold);
}

void ProcessorSession::SetTraceEnabled(bool on) {
  traceEnabled_ = on;
  if (devlink::LinkWorker* w = OpenWorker()) w->SetTraceEnabled(on);
}

bool ProcessorSession::LinkIdle() const {
  const devlink::LinkWorker* w = OpenWorker();
  return !w || (!w->Engine().InFlight() && w->Engine().QueueLength() == 0);
}

void ProcessorSession::CloseLink() {
  if (inHandOver_) {
    // A worker cannot be closed from inside its own hand-over; the reply
    // handlers defer such work to a timer, and this keeps it so.
    QTimer::singleShot(0, this, &ProcessorSession::CloseLink);
    return;
  }
  if (commProc_) {
    commProc_->Close();
    commProc_.reset();
  }
  if (usbProc_) {
    usbProc_->Close();
    usbProc_.reset();
  }
  if (netProc_) {
    netProc_->Close();
    if (socket_) {
      socket_->attach(nullptr);
      socket_->disconnectFromHost();
    }
    netProc_.reset();
  }
}

// --- opening a candidate

void ProcessorSession::StartHandshake(devlink::LinkWorker& worker) {
  // A processor may serve one TCP client at a time: the scan's socket is not
  // kept open beside a USB or serial link.
  if (worker.Kind() != devlink::LinkKind::Net && socket_) socket_->disconnectFromHost();
  worker.SetDeviceId(static_cast<uint8_t>(deviceId_));
  worker.SetTraceEnabled(traceEnabled_);
  const LinkSetting s = HandshakeSetting(worker.Kind(), model_);
  worker.SetReplyTimeout(s.replyTimeoutMs);
  worker.SetResendLimit(s.resendLimit);
  Apply(SessionMachine::Event::CandidateOpened);
}

void ProcessorSession::SendLinkRequest() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_CONNECT), cmd::kAppend);
}

void ProcessorSession::AttemptFailed() {
  Apply(SessionMachine::Event::AttemptFailed);
  emit attemptEnded();
}

void ProcessorSession::ConnectUsb() {
  CloseLink();
  usbProc_ = std::make_unique<devlink::LUsbProc>(*linkOwner_, *hidBackend_, model_);
  if (!usbProc_->Open()) {
    const bool denied = usbProc_->OpenError() == devlink::HidOpenError::NoPermission;
    usbProc_.reset();
    if (denied) emit usbAccessDenied();
    AttemptFailed();
    return;
  }
  StartHandshake(*usbProc_);
  SendLinkRequest();
}

void ProcessorSession::ConnectNet() {
  CloseLink();
  netProc_ = std::make_unique<devlink::LNetProc>(*linkOwner_, *socket_, model_);
  socket_->attach(netProc_.get());
  if (!netProc_->Open()) {
    socket_->attach(nullptr);
    netProc_.reset();
    AttemptFailed();
    return;
  }
  StartHandshake(*netProc_);
  // Written while the socket still connects, the request waits for it there.
  SendLinkRequest();
}

void ProcessorSession::ConnectCom(const QString& port) {
  CloseLink();
  comPortName_ = port;
  commProc_ = std::make_unique<devlink::LCommProc>(*linkOwner_, model_);
  if (!commProc_->Open(PortPath(port).toStdString())) {
    commProc_.reset();
    Apply(SessionMachine::Event::AttemptFailed);
    emit serialPortFailed();
    return;
  }
  StartHandshake(*commProc_);
  SendLinkRequest();
}

// --- the network socket

void ProcessorSession::OpenNetwork() {
  if (deviceIp_ == 0 || !socket_) return;
  socket_->connectToHost(DottedAddress(deviceIp_), options_.networkPort);
}

void ProcessorSession::SetNetworkAddress(uint32_t address) {
  deviceIp_ = address;
  if (!socket_ || netProc_) return;
  // The socket follows the new address at once.
  socket_->disconnectFromHost();
  if (address != 0) socket_->connectToHost(DottedAddress(address), options_.networkPort);
}

// --- serial ports and USB

QStringList ProcessorSession::SerialPorts() const {
  return SortByPortNumber(options_.listSerialPorts ? options_.listSerialPorts() : SystemSerialPorts());
}

devlink::UsbPresence ProcessorSession::ProbeUsbDevice() {
  PollUsb();
  return devlink::ProbeUsb(*hidBackend_);
}

void ProcessorSession::PollUsb() {
  if (!usbWatch_) return;
  switch (usbWatch_->Poll()) {
    case devlink::UsbWatch::Change::Arrived:
      hidDevice_ = true;
      emit usbArrived();
      break;
    case devlink::UsbWatch::Change::Removed:
      HidDeviceUnplugged();
      break;
    case devlink::UsbWatch::Change::None:
      break;
  }
}

void ProcessorSession::HidDeviceUnplugged() {
  hidDevice_ = false;
  emit usbRemoved();
  if (usbProc_) linkBroken_.start();
}

// --- ending a link

void ProcessorSession::ResetPendingOperations() {
  passwordVerdict_ = 0;
  expectedName_ = 0;
  expectedBlock_ = 0;
  readEnded_ = false;
  unit_->AbortTransfers();
  processShow_.stop();
  lockPrompt_.stop();
  // A break or a hang-up asked for by the link just ended must not end the next one.
  linkBroken_.stop();
  disconnect_.stop();
  comScan_.stop();
  ResetTransfers();
  Apply(scanShown_ ? SessionMachine::Event::LinkEnded : SessionMachine::Event::LinkEndedOffline);
  emit operationsReset();
}

void ProcessorSession::Disconnect() {
  // Whether a processor answered is known only until the state is reset.
  const bool answered = ConnectResult();
  CloseLink();
  ResetPendingOperations();
  // Without a link there is nothing to poll and nothing to show.
  StopLevelPoll();
  if (!answered) return;  // a failed attempt only loses its worker
  GoOffline();
}

void ProcessorSession::GoOffline() {
  PollUsb();
  StopLevelPoll();
  emit wentOffline();
}

void ProcessorSession::DisconnectSoon() { disconnect_.start(); }

void ProcessorSession::OnLinkError(const devlink::LinkError& error) {
  devlink::LinkWorker* w = OpenWorker();
  if (!w || error.generation != w->Generation()) return;  // from a worker already closed
  if (error.code == devlink::LinkErrorCode::StopTimedOut) return;
  if (State() == SessionState::Handshake) {
    // The candidate never answered: the scan moves on.
    CloseLink();
    AttemptFailed();
  }
  if (IsLinked()) LinkBroken();
}

void ProcessorSession::LinkBroken() {
  Disconnect();
  emit linkLost();
}

void ProcessorSession::tmDisconnectTimer() {
  if (!OpenWorker()) return;
  Disconnect();
  emit hungUp();
}

void ProcessorSession::tmLinkBrokenTimer() {
  if (!OpenWorker()) return;
  LinkBroken();
}

void ProcessorSession::tmComScanTimer() {
  // A frame of another device ID ends the attempt while the scan runs; later
  // it was only dropped.
  if (!scanShown_) return;
  if (State() != SessionState::Handshake && State() != SessionState::Linked) return;
  CloseLink();
  AttemptFailed();
}

void ProcessorSession::EnterDemoMode() {
  // A candidate still being tried is let go, or it would connect behind the
  // closed dialog.
  Disconnect();
  Apply(SessionMachine::Event::DemoEntered);
}
