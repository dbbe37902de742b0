// The whole-unit read at connect: which presets exist and which is current,
// the 30 preset names, then the current program in 50-byte blocks, each reply
// asking for the next. The progress window is due 100 ms into the read, and
// only while the read still runs. The level poll starts at the end.

#include "comm/protocol/Commands.h"
#include "session/ProcessorSession.h"

void ProcessorSession::StartUnitRead(int append) {
  chainWatch_.Begin();
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_LIST), append);
}

void ProcessorSession::OnPresetListReply(const std::vector<uint8_t>& payload) {
  Apply(SessionMachine::Event::ReadBegins);
  // Until the read ends (FinishRead), no idle keep-alive comes between its requests.
  SetKeepAliveHold(true);
  expectedName_ = 0;
  expectedBlock_ = 0;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NO), cmd::kAppend);
  unit_->SetPresetUsedFlags(payload);
  unit_->ResetPresetNames();
  emit progressPrepared("SID_UPLOAD_PARAMETER", ProgramBlocks());
  processShow_.start();
}

void ProcessorSession::OnPresetNumberReply(int number) {
  currentPreset_ = number;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NAME, 0), cmd::kAppend);
}

void ProcessorSession::OnPresetNameReply(const std::vector<uint8_t>& payload) {
  const int index = payload[0];
  if (index > LUnitControl::kStoredPresets) {
    BreakRead();
    return;
  }
  if (index < expectedName_) return;  // the answer to a resend, already taken
  expectedName_ = index + 1;
  // Index i names preset i + 1; index 30 names none but still ends the list.
  unit_->ListPresetName(payload);
  if (index + 1 < LUnitControl::kStoredPresets)
    SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NAME, static_cast<unsigned>(index + 1)),
                cmd::kAppend);
  else
    SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
}

void ProcessorSession::OnProgramBlockReply(const std::vector<uint8_t>& payload) {
  const int block = payload[0];
  if (block < expectedBlock_ && block <= model_.lastProgramBlock()) return;  // the answer to a resend
  switch (unit_->ReceiveProgramBlock(payload)) {
    case BlockResult::Stored:
      expectedBlock_ = block + 1;
      SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PROGRAM_BLOCK, static_cast<unsigned>(block + 1)),
                  cmd::kAppend);
      emit progressMoved(block);
      break;
    case BlockResult::Completed:
      FinishRead();
      break;
    case BlockResult::Incomplete:
    case BlockResult::Rejected:
      // A block past the last, or one out of order: the image cannot be trusted.
      BreakRead();
      break;
  }
}

void ProcessorSession::FinishRead() {
  emit progressMoved(ProgramBlocks());
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  processShow_.stop();
  emit progressClosed();
  // A recall or factory default ends here too.
  EndTransfer();
  // The window is filled once this reply has been handed back: the keep-alive
  // that closes the read goes out at once instead of after the whole load.
  // Until then no reply of the read is taken any more.
  readEnded_ = true;
  QTimer::singleShot(0, this, &ProcessorSession::ShowReadUnit);
}

void ProcessorSession::ShowReadUnit() {
  // The model holds what was read, whatever happened to the link since.
  emit unitRead();
  const bool stillOurs = readEnded_ && State() == SessionState::Reading;
  readEnded_ = false;
  if (!stillOurs) return;
  Apply(SessionMachine::Event::ReadShown);
  levelPoll_.start();
  emit ready();
}

void ProcessorSession::BreakRead() {
  // Nothing more is asked; 300 ms later the link is dropped and the scan is
  // offered again with "Link Broken", as after a dead link.
  processShow_.stop();
  Apply(SessionMachine::Event::BrokenOff);
  linkBroken_.start();
}

void ProcessorSession::tmProcessShowTimer() {
  // A fast processor may have finished the read already.
  if (ReadRunning()) emit readProgressDue();
}

void ProcessorSession::tmInLevelDetTimer() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_LEVELS), cmd::kReplaceable);
}

void ProcessorSession::OnLevelReply(const std::vector<uint8_t>& payload) {
  // Shown only while the poll runs: a reply still on its way when the poll
  // stopped lights nothing.
  if (levelPoll_.isActive()) emit levelsArrived(payload);
}

void ProcessorSession::StopLevelPoll() {
  levelPoll_.stop();
  emit levelsReset();
}
