// The whole-unit read at connect: which presets exist and which is current,
// the 30 preset names, then the current program in 50-byte blocks, each reply
// asking for the next. The progress window opens 100 ms into the read, and only
// while the read still runs. The level poll starts at the end.

#include <QAction>
#include <QProgressBar>

#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/LevelMeters.h"

void TfmMain::StartUnitRead(int append) {
  chainWatch_.Begin();
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_LIST), append);
}

void TfmMain::OnPresetListReply(const std::vector<uint8_t>& payload) {
  State = ConnectionState::Reading;
  // Until the read ends (FinishRead), no idle keep-alive comes between its requests.
  SetKeepAliveHold(true);
  expectedName_ = 0;
  expectedBlock_ = 0;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NO), cmd::kAppend);
  UnitControl->SetPresetUsedFlags(payload);
  UnitControl->ResetPresetNames();
  if (fmProcess) {
    fmProcess->SetStatusText(GetLangText("SID_UPLOAD_PARAMETER"));
    fmProcess->ProgressBar->setRange(0, ProgramBlocks());
    fmProcess->ProgressBar->setValue(0);
  }
  tmProcessShow.start();
}

void TfmMain::OnPresetNumberReply(int number) {
  CurrentPreset = number;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NAME, 0), cmd::kAppend);
}

void TfmMain::OnPresetNameReply(const std::vector<uint8_t>& payload) {
  const int index = payload[0];
  if (index > LUnitControl::kStoredPresets) {
    BreakRead();
    return;
  }
  if (index < expectedName_) return;  // the answer to a resend, already taken
  expectedName_ = index + 1;
  // Index i names preset i + 1; index 30 names none but still ends the list.
  UnitControl->ListPresetName(payload);
  if (index + 1 < LUnitControl::kStoredPresets)
    SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_NAME, static_cast<unsigned>(index + 1)),
                cmd::kAppend);
  else
    SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PROGRAM_BLOCK, 0), cmd::kAppend);
}

void TfmMain::OnProgramBlockReply(const std::vector<uint8_t>& payload) {
  const int block = payload[0];
  if (block < expectedBlock_ && block <= model_.lastProgramBlock()) return;  // the answer to a resend
  switch (UnitControl->ReceiveProgramBlock(payload)) {
    case BlockResult::Stored:
      expectedBlock_ = block + 1;
      SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PROGRAM_BLOCK, static_cast<unsigned>(block + 1)),
                  cmd::kAppend);
      if (fmProcess) fmProcess->SetPosition(block);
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

void TfmMain::FinishRead() {
  if (fmProcess) fmProcess->SetPosition(ProgramBlocks());
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  tmProcessShow.stop();
  CloseProgress();
  // A recall or factory default ends here too.
  EndTransfer();
  // The window is filled once this reply has been handed back: the keep-alive
  // that closes the read goes out at once instead of after the whole load.
  // Until then no reply of the read is taken any more.
  readEnded_ = true;
  QTimer::singleShot(0, this, &TfmMain::ShowReadUnit);
}

void TfmMain::ShowReadUnit() {
  // The model holds what was read, whatever happened to the link since.
  LoadUnitToControls();
  const bool stillOurs = readEnded_ && State == ConnectionState::Reading;
  readEnded_ = false;
  if (!stillOurs) return;
  State = ConnectionState::Ready;
  tmInLevelDet.start();
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
  rzbMenuLink->setDown(false);
  rzbMenuLink->setDown(true);
}

void TfmMain::BreakRead() {
  // Nothing more is asked; 300 ms later the link is dropped and the scan
  // dialog says "Link Broken", as after a dead link.
  tmProcessShow.stop();
  State = ConnectionState::Online;
  tmLinkBroken.start();
}

void TfmMain::tmProcessShowTimer() {
  // A fast processor may have finished the read already.
  if (!ReadRunning() || !fmProcess) return;
  ShowModal(fmProcess, this);
}

void TfmMain::tmInLevelDetTimer() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_LEVELS), cmd::kReplaceable);
}

void TfmMain::OnLevelReply(const std::vector<uint8_t>& payload) {
  if (tmInLevelDet.isActive() && editors.levels) editors.levels->OnLevelReply(payload);
}

void TfmMain::ResetLevelMeters() {
  if (editors.levels) editors.levels->ResetLevelMeters();
}
