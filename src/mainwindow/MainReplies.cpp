// The reply dispatcher: every complete reply from the open worker, handled on
// the user-interface thread while the worker waits for it. Nothing here opens
// a modal window or closes a worker; such work goes to a one-shot timer.

#include <QAction>
#include <QLabel>
#include <QProgressBar>

#include "comm/protocol/Commands.h"
#include "comm/protocol/VersionCheck.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/LinkSettings.h"
#include "mainwindow/TfmMain.h"

namespace {

// Raises the hand-over flag for the scope of one reply.
class HandOverScope {
 public:
  explicit HandOverScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~HandOverScope() { flag_ = previous_; }
  HandOverScope(const HandOverScope&) = delete;
  HandOverScope& operator=(const HandOverScope&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

void TfmMain::OnDeviceReply(const BSTM& frame) {
  const HandOverScope handOver(inHandOver_);
  const LCmd reply(frame);
  if (reply.GetCmdDeviceId() != DeviceId) {
    // Another unit's frame (or a damaged one): dropped; during a scan it ends
    // the attempt, from a timer.
    tmComScan.start();
    return;
  }
  // A link about to be dropped (a chain broken off, the USB device gone)
  // takes no more replies: nothing of a broken chain goes on.
  if (tmLinkBroken.isActive()) return;
  const uint8_t code = reply.GetCmdCode();
  // A reply of a code its request did not ask for breaks a running chain off.
  if (!chainWatch_.Accept(AnsweredRequest(), code, ReplyTimeout())) return;
  const std::vector<uint8_t>& p = reply.GetCmdPayload();
  NotePresetFileReply(code);
  // Nothing is read past what the reply carries.
  if (p.size() < reply::MinPayload(code)) {
    OnShortReply(code);
    return;
  }
  switch (code) {
    case reply::kAck:
      OnAcknowledge();
      break;
    case reply::kLinkUp:
      OnLinkReply();
      break;
    case reply::kVersion:
      // A duplicate (the answer to a resend) after the model query was answered changes nothing.
      if (State != ConnectionState::Linked) break;
      fmNetwork->SetConnectResult(1);
      OnVersionReply(p);
      break;
    case reply::kPresetNo:
      if (ReadRunning()) OnPresetNumberReply(p[0]);
      break;
    case reply::kEepromHeader:
      OnEepromHeaderReply(p);
      break;
    case reply::kPresetList:
      if (OnlineFlag) OnPresetListReply(p);
      break;
    case reply::kProgramBlock:
      if (ReadRunning()) OnProgramBlockReply(p);
      break;
    case reply::kDownloadAck:
      OnDownloadReply(p);
      break;
    case reply::kPresetBlock:
      OnPresetBlockReply(p);
      break;
    case reply::kPresetName:
      if (ReadRunning()) OnPresetNameReply(p);
      break;
    case reply::kLockState:
      if (State == ConnectionState::Online) OnLockStateReply(p);
      break;
    case reply::kPassVerdict:
      if (p[0] == 0 && fmLockPassWord) fmLockPassWord->SetCheckResult(p[1]);
      break;
    case reply::kLevels:
      OnLevelReply(p);
      OnPresetFileLevelReply();
      break;
    default:
      break;
  }
}

void TfmMain::OnShortReply(uint8_t code) {
  switch (code) {
    case reply::kPresetNo:
    case reply::kPresetList:
    case reply::kPresetName:
    case reply::kProgramBlock:
      // The read cannot go on with it.
      if (OnlineFlag) BreakRead();
      break;
    case reply::kEepromHeader:
    case reply::kPresetBlock:
    case reply::kDownloadAck:
      // The transfer waiting for it cannot go on.
      if (TransferWaitsFor(code)) BreakRead();
      break;
    case reply::kLockState:
      // Fails closed: a lock state that cannot be read counts as locked.
      if (State == ConnectionState::Online) OnLockStateReply({});
      break;
    case reply::kLevels:
      // No meter reads past what the reply carries, but it still answers.
      OnPresetFileLevelReply();
      break;
    default:
      // A short verdict is no verdict; the rest are dropped.
      break;
  }
}

// --- the acknowledgement chain

void TfmMain::OnAcknowledge() {
  if (owedAcknowledgements_ > 0) {
    // The answer to a request older than the running chain.
    --owedAcknowledgements_;
    return;
  }
  const uint8_t id = GetDeviceId();
  switch (AckState) {
    case ack::AckRecall:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      AckState = ack::None;
      // The recalled program is read back block by block.
      State = ConnectionState::Reading;
      expectedBlock_ = 0;
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
      break;
    case ack::AckStoreName:
      SetReplyTimeout(kStoreReplyTimeoutMs);
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_STORE_PRESET, static_cast<unsigned>(CurrentPreset)), cmd::kAppend);
      if (fmProcess) fmProcess->SetPosition(1);
      AckState = ack::AckStore;
      break;
    case ack::AckStore:
      if (fmProcess) fmProcess->SetPosition(fmProcess->ProgressBar->maximum());
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
      CloseProgress();
      tmInLevelDet.start();
      AckState = ack::None;
      EndTransfer();
      break;
    case ack::AckFactoryReset:
    case ack::AckReread:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      AckState = ack::None;
      StartUnitRead(cmd::kAppend);
      break;
    case ack::AckSelectPreset:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      AckState = ack::None;
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_GET_PRESET_BLOCK, 0), cmd::kAppend);
      break;
    case ack::AckDownloadReset:
      AckState = ack::AckWriteHeader;
      SendCommand(CM_MCS_WRITE_EEPROM(id, 1, 17, UnitHeader.data() + 1), cmd::kAppend);
      break;
    case ack::AckWriteHeader:
      AckState = ack::None;
      DownloadNextPreset(DownloadRecord);
      break;
    case ack::AckUnlockPrompt:
      // Waits for the unlock prompt, whatever acknowledgement comes first
      // (an idle keep-alive's, say): taking it here would leave a locked
      // processor connected with nobody asking for its password.
      break;
    default:
      AckState = ack::None;
      break;
  }
}

// --- the handshake

void TfmMain::OnLinkReply() {
  // The answer to a resend of the link request changes nothing.
  if (State != ConnectionState::Handshake) return;
  HandshakePending = 0;
  LinkUp = 1;
  State = ConnectionState::Linked;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_VERSION), cmd::kAppend);
  SetKeepAliveHold(false);
  SetResendLimit(kLinkedSetting.resendLimit);
  SetReplyTimeout(kLinkedSetting.replyTimeoutMs);
}

void TfmMain::OnVersionReply(const std::vector<uint8_t>& payload) {
  const VersionCheck check = CheckVersionReply(payload, model_);
  if (check != VersionCheck::Accepted) {
    // Not the processor this editor is for: told to let go, then offline.
    SendCommand(CM_MCS_CMD(cmd::kBroadcastId, cmd::CM_MCS_DISCONNECT), cmd::kAppend);
    SetKeepAliveHold(true);
    fmNetwork->hide();
    LinkUp = 0;
    State = ConnectionState::Offline;
    unitErrorKey_ = check == VersionCheck::WrongUnit ? "SID_INFO_ERROR_UNIT" : "SID_INFO_ERROR_VERSION";
    tmUnitError.start();
    return;
  }
  rzbMenuLink->setText(GetLangText("SID_ONLINE"));
  Connected->setText(GetLangText("SID_DISCONNECT"));
  const devlink::LinkWorker* w = OpenWorker();
  const devlink::LinkKind kind = w ? w->Kind() : devlink::LinkKind::Net;
  switch (kind) {
    case devlink::LinkKind::Serial: lbShowIp->setText(ComPortName); break;
    case devlink::LinkKind::Usb: lbShowIp->setText(QStringLiteral("USB")); break;
    case devlink::LinkKind::Net: lbShowIp->setText(QStringLiteral("IP : ") + DottedAddress(DeviceIp)); break;
  }
  rzbMenuLink->setDown(true);
  OnlineFlag = 1;
  State = ConnectionState::Online;
  SetReplyTimeout(AcceptedReplyTimeoutMs(kind));
  // The lock question is the read's first step: a wrong answer to it must not
  // leave the window online with nothing read.
  chainWatch_.Begin();
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_LOCK_STATE), cmd::kAppend);
}

void TfmMain::tmUnitErrorTimer() {
  if (!unitErrorKey_) return;
  const char* key = unitErrorKey_;
  unitErrorKey_ = nullptr;
  // Once the box is closed, the window goes offline 300 ms later.
  ShowInformation(key, [this] { tmDisconnect.start(); });
}

void TfmMain::OnLockStateReply(const std::vector<uint8_t>& payload) {
  const bool locked = payload.size() < reply::MinPayload(reply::kLockState) || payload[5] != 0;
  if (locked) {
    // The unlock dialog decides from here, with its own time-out.
    chainWatch_.End();
    AckState = ack::AckUnlockPrompt;
    State = ConnectionState::LockPrompt;
    tmLockPrompt.start();
    return;
  }
  StartUnitRead(cmd::kReplaceable);
}

void TfmMain::tmLockPromptTimer() {
  if (AckState != ack::AckUnlockPrompt || State != ConnectionState::LockPrompt) return;
  AckState = ack::None;
  ShowModal(fmLockPassWord, this);
}
