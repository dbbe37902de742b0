// The whole-unit transfers of the File menu: the upload (every stored preset
// and the memory header into a unit file), the download (a unit file into the
// processor, which is first returned to its factory default and restarted at
// the end) and the factory default with the read that follows it.

#include <QFile>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>

#include <algorithm>

#include "comm/files/UnitFiles.h"
#include "comm/protocol/Commands.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/LinkSettings.h"
#include "mainwindow/TfmMain.h"

// --- upload

void TfmMain::UploadClick() { UploadUnit(); }

void TfmMain::UploadUnit() {
  if (!TransferMayStart()) return;
  int first = 0;
  int count = 0;
  for (int k = LUnitControl::kStoredPresets - 1; k >= 0; --k) {
    if (!UnitControl->IsPresetUsed(k)) continue;
    ++count;
    first = k + 1;
  }
  if (count == 0) {
    ShowInformation("SID_INFO_NO_SAVE_EXIST");
    return;
  }
  BeginTransfer(Transfer::Upload);
  UploadPreset = first;
  uploadHeaderPending_ = true;
  uploadBlock_ = -1;
  tmInLevelDet.stop();
  ResetLevelMeters();
  SendCommand(CM_MCS_READ_EEPROM(GetDeviceId(), 0, LUnitControl::kEepromHeaderSize), cmd::kAppend);
  PrepareProgress("SID_UPLOAD_PRESET", count);
  ShowModal(fmProcess, this);
}

void TfmMain::OnEepromHeaderReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kEepromHeader)) return;
  uploadHeaderPending_ = false;
  UnitControl->SetEepromHeader(payload);
  SelectUploadPreset(UploadPreset);
}

void TfmMain::SelectUploadPreset(int preset) {
  AckState = ack::AckSelectPreset;
  uploadBlock_ = 0;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_SELECT_PRESET, static_cast<unsigned>(preset)), cmd::kAppend);
}

void TfmMain::OnPresetBlockReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kPresetBlock)) return;
  const int block = payload[0];
  if (block < uploadBlock_ && block <= model_.lastPresetBlock) return;  // the answer to a resend
  switch (UnitControl->ReceivePresetBlock(payload, UploadPreset)) {
    case BlockResult::Stored:
      uploadBlock_ = block + 1;
      SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_GET_PRESET_BLOCK, static_cast<unsigned>(block + 1)),
                  cmd::kAppend);
      break;
    case BlockResult::Completed:
      uploadBlock_ = -1;
      NextUploadPreset();
      break;
    case BlockResult::Incomplete:
    case BlockResult::Rejected:
      // A block past the last or out of order: the preset cannot be trusted.
      BreakRead();
      break;
  }
}

void TfmMain::NextUploadPreset() {
  do {
    ++UploadPreset;
  } while (UploadPreset <= LUnitControl::kStoredPresets && !UnitControl->IsPresetUsed(UploadPreset - 1));
  if (UploadPreset > LUnitControl::kStoredPresets) {
    FinishUpload();
    return;
  }
  if (fmProcess) SetProgress(fmProcess->ProgressBar->value() + 1);
  SelectUploadPreset(UploadPreset);
}

void TfmMain::FinishUpload() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  CloseProgress();
  // The file is made now: the flags and presets read belong to this processor,
  // whatever a later connection reads.
  uploadedUnit_ = UnitControl->GetUnitFileBytes();
  UploadPreset = kNoUploadPreset;
  EndTransfer();
  tmInLevelDet.start();
  // The save dialog opens from the timer, never from inside a reply.
  tmUpload.start();
}

void TfmMain::tmUploadTimer() { SaveUnitFile(); }

void TfmMain::SaveUnitFile() {
  if (uploadedUnit_.empty()) return;
  auto job = std::make_shared<SaveJob>();
  job->dialogName = "sdSaveUnit";
  job->titleKey = "SID_UPLOAD";
  job->extension = QStringLiteral("unt");
  job->bytes = uploadedUnit_;
  job->offerAgainAfterFailure = true;
  SaveAs(job);
}

// --- download

void TfmMain::DownloadClick() {
  if (!TransferMayStart()) return;
  ChooseFile(FileDialogRequest::Kind::Open, "odOpenUnit", "SID_DOWNLOAD", QStringLiteral("*.unt (*.unt)"),
             [this](const QString& path) {
               // The link may have ended while the dialog was open.
               if (path.isEmpty() || !TransferMayStart()) return;
               DownloadUnit(path);
             });
}

void TfmMain::DownloadUnit(const QString& path) {
  // The whole file is checked before the factory reset that starts the
  // download: nothing is sent for a file that cannot be written whole.
  const FileBytes file = ReadFileBytes(QFile::encodeName(path).toStdString());
  const UnitFileData unit = file.status == ReadStatus::Ok ? ParseUnitFile(file.bytes, model_) : UnitFileData{};
  if (file.status != ReadStatus::Ok || unit.error != FileReadError::None) {
    ShowInformation("SID_INFO_ERROR_DOWNLAOD");
    return;
  }
  std::copy(unit.header.begin(), unit.header.end(), UnitHeader.begin());
  UnitRecords = DownloadStaging(file.bytes, model_);
  const int present = static_cast<int>(std::count(unit.present.begin(), unit.present.end(), true));

  BeginTransfer(Transfer::Download);
  DownloadRecord = 1;
  downloadBlock_ = -1;
  downloadWritten_ = 0;
  tmInLevelDet.stop();
  ResetLevelMeters();
  // The processor takes its time over the reset and each block.
  SetReplyTimeout(kStoreReplyTimeoutMs);
  AckState = ack::AckDownloadReset;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_FACTORY_RESET), cmd::kAppend);

  // Nothing of the window may be used until the processor restarts; the
  // progress window stays readable and has no modal loop.
  if (scroller) scroller->setEnabled(false);
  menuBar()->setEnabled(false);
  PrepareProgress("SID_DOWNLOAD_PRESET", present);
  if (fmProcess) {
    StackOn(fmProcess, this);
    fmProcess->setWindowModality(Qt::NonModal);
    fmProcess->show();
    fmProcess->raise();
  }
}

void TfmMain::DownloadNextPreset(int record) {
  DownloadRecord = record;
  for (; DownloadRecord <= LUnitControl::kStoredPresets + 1; ++DownloadRecord) {
    const std::vector<uint8_t>& staged = UnitRecords[static_cast<std::size_t>(DownloadRecord - 1)];
    if (staged[1] != LUnitControl::kPresetUsedMarker) continue;
    downloadBlock_ = 0;
    SendDownloadBlock(staged[0] - 1, 0);
    return;
  }
  FinishDownload();
}

void TfmMain::SendDownloadBlock(int presetField, int block) {
  // Block n carries staging bytes 1 + 50 n to 50 + 50 n: the record after its
  // preset number, its CR LF and the zero padding, as the processor takes them.
  constexpr int kB = models::ModelParams::kBlockBytes;
  const std::vector<uint8_t>& staged = UnitRecords[static_cast<std::size_t>(DownloadRecord - 1)];
  std::copy_n(staged.begin() + 1 + kB * block, kB, BlockBuffer.begin());
  SendCommand(CM_MCS_DOWNLOAD(GetDeviceId(), static_cast<unsigned>(presetField), static_cast<unsigned>(block), kB,
                              BlockBuffer.data()),
              cmd::kAppend);
}

void TfmMain::OnDownloadReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kDownloadAck)) return;
  const int block = payload[0];
  if (block != downloadBlock_) return;  // a repeated or stray answer
  if (block < model_.lastPresetBlock) {
    downloadBlock_ = block + 1;
    SendDownloadBlock(DownloadRecord - 1, block + 1);
    return;
  }
  downloadBlock_ = -1;
  SetProgress(++downloadWritten_);
  DownloadNextPreset(DownloadRecord + 1);
}

void TfmMain::FinishDownload() {
  CloseProgress();
  if (fmProcess) fmProcess->SetStatusText(QString());
  if (scroller) scroller->setEnabled(true);
  menuBar()->setEnabled(true);
  activateWindow();
  setFocus();
  DownloadRecord = 0;
  chainWatch_.End();
  // The processor restarts with what it was given (no answer is awaited), and
  // 300 ms later the window lets the link go. Until then the download counts
  // as running, so nothing else starts on a processor that is restarting.
  SendCommand(CM_MCS_MCU_RESET(GetDeviceId()), cmd::kAppend);
  tmDisconnect.start();
}

// --- factory default

void TfmMain::FactoryDefaultClick() {
  if (!IsLinked()) {
    ShowInformation("SID_INFO_CON_FIRST");
    return;
  }
  if (TransferIdle()) ShowModal(fmFactory, this);
}

void TfmMain::SendFactoryReset() {
  // The link may have ended while the question was open.
  if (!TransferMayStart()) return;
  BeginTransfer(Transfer::FactoryDefault);
  AckState = ack::AckFactoryReset;
  tmInLevelDet.stop();
  ResetLevelMeters();
  SetReplyTimeout(kStoreReplyTimeoutMs);
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_FACTORY_RESET), cmd::kAppend);
  // Its acknowledgement asks for the preset list: the whole unit is read again.
}
