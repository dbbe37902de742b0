// The reply dispatcher: every complete reply from the open worker, handled on
// the user-interface thread while the worker waits for it. Nothing here closes
// a worker or waits; what must not run inside a reply goes to a timer, and the
// signals sent from here are noted as coming from a reply.

#include "comm/protocol/Commands.h"
#include "comm/protocol/VersionCheck.h"
#include "session/LinkSettings.h"
#include "session/ProcessorSession.h"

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

void ProcessorSession::OnDeviceReply(const BSTM& frame) {
  const HandOverScope handOver(inHandOver_);
  const LCmd reply(frame);
  if (reply.GetCmdDeviceId() != deviceId_) {
    // Another unit's frame (or a damaged one): dropped; during a scan it ends
    // the attempt, from a timer.
    comScan_.start();
    return;
  }
  // A link about to be dropped (a chain broken off, the USB device gone)
  // takes no more replies: nothing of a broken chain goes on.
  if (linkBroken_.isActive()) return;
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
      if (State() != SessionState::Linked) break;
      OnVersionReply(p);
      break;
    case reply::kPresetNo:
      if (ReadRunning()) OnPresetNumberReply(p[0]);
      break;
    case reply::kEepromHeader:
      OnEepromHeaderReply(p);
      break;
    case reply::kPresetList:
      if (IsOnline()) OnPresetListReply(p);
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
      if (State() == SessionState::Online) OnLockStateReply(p);
      break;
    case reply::kPassVerdict:
      if (p[0] == 0) {
        passwordVerdict_ = p[1];
        emit passwordVerdict(p[1]);
      }
      break;
    case reply::kLevels:
      OnLevelReply(p);
      OnPresetFileLevelReply();
      break;
    default:
      break;
  }
}

void ProcessorSession::OnShortReply(uint8_t code) {
  switch (code) {
    case reply::kPresetNo:
    case reply::kPresetList:
    case reply::kPresetName:
    case reply::kProgramBlock:
      // The read cannot go on with it.
      if (IsOnline()) BreakRead();
      break;
    case reply::kEepromHeader:
    case reply::kPresetBlock:
    case reply::kDownloadAck:
      // The transfer waiting for it cannot go on.
      if (TransferWaitsFor(code)) BreakRead();
      break;
    case reply::kLockState:
      // Fails closed: a lock state that cannot be read counts as locked.
      if (State() == SessionState::Online) OnLockStateReply({});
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

void ProcessorSession::OnAcknowledge() {
  if (owedAcknowledgements_ > 0) {
    // The answer to a request older than the running chain.
    --owedAcknowledgements_;
    return;
  }
  const uint8_t id = GetDeviceId();
  switch (PendingAck()) {
    case AckStep::Recall:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      machine_.ExpectAck(AckStep::None);
      // The recalled program is read back block by block.
      Apply(SessionMachine::Event::ReadBegins);
      expectedBlock_ = 0;
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
      break;
    case AckStep::StoreName:
      SetReplyTimeout(kStoreReplyTimeoutMs);
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_STORE_PRESET, static_cast<unsigned>(currentPreset_)), cmd::kAppend);
      emit progressMoved(1);
      machine_.ExpectAck(AckStep::Store);
      break;
    case AckStep::Store:
      emit progressMoved(2);
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
      processShow_.stop();
      emit progressClosed();
      levelPoll_.start();
      machine_.ExpectAck(AckStep::None);
      EndTransfer();
      break;
    case AckStep::FactoryReset:
    case AckStep::Reread:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      machine_.ExpectAck(AckStep::None);
      StartUnitRead(cmd::kAppend);
      break;
    case AckStep::SelectPreset:
      SetReplyTimeout(kTransferReplyTimeoutMs);
      machine_.ExpectAck(AckStep::None);
      SendCommand(CM_MCS_CMD(id, cmd::CM_MCS_GET_PRESET_BLOCK, 0), cmd::kAppend);
      break;
    case AckStep::DownloadReset:
      machine_.ExpectAck(AckStep::WriteHeader);
      SendCommand(CM_MCS_WRITE_EEPROM(id, 1, 17, unitHeader_.data() + 1), cmd::kAppend);
      break;
    case AckStep::WriteHeader:
      machine_.ExpectAck(AckStep::None);
      DownloadNextPreset(downloadRecord_);
      break;
    case AckStep::UnlockPrompt:
      // Waits for the unlock prompt, whatever acknowledgement comes first
      // (an idle keep-alive's, say): taking it here would leave a locked
      // processor connected with nobody asking for its password.
      break;
    case AckStep::None:
      break;
  }
}

// --- the handshake

void ProcessorSession::OnLinkReply() {
  // The answer to a resend of the link request changes nothing.
  if (State() != SessionState::Handshake) return;
  Apply(SessionMachine::Event::LinkAnswered);
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_VERSION), cmd::kAppend);
  SetKeepAliveHold(false);
  SetResendLimit(kLinkedSetting.resendLimit);
  SetReplyTimeout(kLinkedSetting.replyTimeoutMs);
}

void ProcessorSession::OnVersionReply(const std::vector<uint8_t>& payload) {
  const VersionCheck check = CheckVersionReply(payload, model_);
  if (check != VersionCheck::Accepted) {
    // Not the processor this editor is for: told to let go, then offline
    // once the window has said so (DisconnectSoon).
    SendCommand(CM_MCS_CMD(cmd::kBroadcastId, cmd::CM_MCS_DISCONNECT), cmd::kAppend);
    SetKeepAliveHold(true);
    Apply(SessionMachine::Event::UnitRejected);
    emit attemptEnded();
    emit unitRejected(check == VersionCheck::WrongUnit ? "SID_INFO_ERROR_UNIT" : "SID_INFO_ERROR_VERSION");
    return;
  }
  Apply(SessionMachine::Event::UnitAccepted);
  emit attemptEnded();
  emit unitAccepted();
  const devlink::LinkWorker* w = OpenWorker();
  SetReplyTimeout(AcceptedReplyTimeoutMs(w ? w->Kind() : devlink::LinkKind::Net));
  // The lock question is the read's first step: a wrong answer to it must not
  // leave the session online with nothing read.
  chainWatch_.Begin();
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_LOCK_STATE), cmd::kAppend);
}

void ProcessorSession::OnLockStateReply(const std::vector<uint8_t>& payload) {
  const bool locked = payload.size() < reply::MinPayload(reply::kLockState) || payload[5] != 0;
  if (locked) {
    // The unlock dialog decides from here, with its own time-out.
    chainWatch_.End();
    Apply(SessionMachine::Event::LockFound);
    lockPrompt_.start();
    return;
  }
  StartUnitRead(cmd::kReplaceable);
}

void ProcessorSession::tmLockPromptTimer() {
  if (PendingAck() != AckStep::UnlockPrompt || State() != SessionState::LockPrompt) return;
  machine_.ExpectAck(AckStep::None);
  passwordVerdict_ = 0;
  emit lockPromptDue();
}

void ProcessorSession::SubmitPassword(const Password& password) {
  SendCommand(CM_MCS_PASS_SUBMIT(GetDeviceId(), 0, password), cmd::kAppend);
  passwordVerdict_ = kVerdictWaiting;
}
