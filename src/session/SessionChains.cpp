// The transfer chains: preset store and recall, the whole-unit upload (every
// stored preset and the memory header), the download (a unit file into the
// processor, which is first returned to its factory default and restarted at
// the end), the factory default with the read that follows it, and a preset
// file sent online. Each runs under the chain watchdog with the level poll
// stopped; a disconnect forgets all of it.

#include <algorithm>

#include "comm/files/UnitFiles.h"
#include "comm/protocol/Commands.h"
#include "session/LinkSettings.h"
#include "session/ProcessorSession.h"

// --- what the chains share

void ProcessorSession::ResetTransfers() {
  // A chain broken off never goes on: no acknowledgement, block or level reply
  // of the next session continues it, and no file of it is handed on.
  uploadPreset_ = kNoUploadPreset;
  uploadHeaderPending_ = false;
  uploadBlock_ = -1;
  uploadDone_ = 0;
  downloadRecord_ = 0;
  downloadBlock_ = -1;
  downloadWritten_ = 0;
  presetFileFrames_ = 0;
  presetFileReplies_ = 0;
  owedAcknowledgements_ = 0;
  chainWatch_.End();
  upload_.stop();
  processShow_.stop();
}

ProcessorSession::ChainStart ProcessorSession::PrepareChain() {
  if (!IsLinked()) return ChainStart::NotLinked;
  // The progress window of the read or of another chain keeps the user away
  // from here; should anything get through, it does not start a second chain.
  if (!TransferIdle()) return ChainStart::Busy;
  // A keep-alive (or a copy) already on its way is acknowledged before the
  // chain's first request: that acknowledgement is not the chain's.
  owedAcknowledgements_ = 0;
  if (const devlink::LinkWorker* w = OpenWorker())
    for (const BSTM& f : w->PendingFrames())
      if (f.size() > 5 && reply::IsAcknowledged(f[5])) ++owedAcknowledgements_;
  // No idle keep-alive between two steps of the chain: each step is asked for
  // the moment the last is answered, and the chain closes with its own.
  SetKeepAliveHold(true);
  return ChainStart::Started;
}

void ProcessorSession::BeginTransfer(Chain chain) {
  Apply(SessionMachine::Event::ChainBegins, chain);
  chainWatch_.Begin();
  emit chainStarted(chain);
}

void ProcessorSession::EndTransfer() {
  const Chain chain = RunningChain();
  Apply(SessionMachine::Event::ChainEnds);
  chainWatch_.End();
  SetKeepAliveHold(false);
  RestorePhaseTimeout();
  if (chain != Chain::None) emit chainEnded(chain);
}

void ProcessorSession::RestorePhaseTimeout() {
  // The chains set 5 s or 10 s for their steps; afterwards the worker answers
  // to the time-out of the phase the link is in.
  if (const devlink::LinkWorker* w = OpenWorker(); w && IsOnline()) SetReplyTimeout(AcceptedReplyTimeoutMs(w->Kind()));
}

void ProcessorSession::StopPollForChain() {
  levelPoll_.stop();
  emit levelsReset();
}

bool ProcessorSession::TransferWaitsFor(uint8_t code) const {
  const Chain chain = RunningChain();
  switch (code) {
    case reply::kEepromHeader:
      return chain == Chain::Upload && uploadHeaderPending_;
    case reply::kPresetBlock:
      return chain == Chain::Upload && uploadBlock_ >= 0 && uploadPreset_ >= 1 &&
             uploadPreset_ <= LUnitControl::kStoredPresets;
    case reply::kDownloadAck:
      return chain == Chain::Download && downloadBlock_ >= 0;
    default:
      return false;
  }
}

// --- store and recall: short chains driven by the acknowledgements

ProcessorSession::ChainStart ProcessorSession::StorePreset(int index, const PresetName& name) {
  if (index < 0 || index >= LUnitControl::kStoredPresets) return ChainStart::Refused;
  if (const ChainStart start = PrepareChain(); start != ChainStart::Started) return start;
  BeginTransfer(Chain::Store);
  StopPollForChain();
  currentPreset_ = index + 1;
  unit_->MarkPresetUsed(index);
  unit_->SetCurrentPresetName(name);
  // The name first; its acknowledgement sends the store command, whose
  // acknowledgement ends the chain.
  machine_.ExpectAck(AckStep::StoreName);
  SetReplyTimeout(kStoreReplyTimeoutMs);
  SendCommand(CM_MCS_PRESETNAME(GetDeviceId(), unit_->GetPresetName()), cmd::kAppend);
  emit progressPrepared("SID_STORE_PRESET", 2);
  return ChainStart::Started;
}

ProcessorSession::ChainStart ProcessorSession::RecallPreset(int preset) {
  if (preset < 0 || preset > LUnitControl::kStoredPresets) return ChainStart::Refused;
  if (const ChainStart start = PrepareChain(); start != ChainStart::Started) return start;
  BeginTransfer(Chain::Recall);
  machine_.ExpectAck(AckStep::Recall);
  StopPollForChain();
  SetReplyTimeout(kStoreReplyTimeoutMs);
  currentPreset_ = preset;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_RECALL_PRESET, static_cast<unsigned>(preset)), cmd::kAppend);
  // The acknowledgement starts reading the recalled program back.
  emit progressPrepared("SID_LOAD_PRESET", ProgramBlocks());
  return ChainStart::Started;
}

// --- upload

ProcessorSession::ChainStart ProcessorSession::UploadUnit() {
  if (const ChainStart start = PrepareChain(); start != ChainStart::Started) return start;
  int first = 0;
  int count = 0;
  for (int k = LUnitControl::kStoredPresets - 1; k >= 0; --k) {
    if (!unit_->IsPresetUsed(k)) continue;
    ++count;
    first = k + 1;
  }
  if (count == 0) return ChainStart::NothingStored;
  BeginTransfer(Chain::Upload);
  uploadPreset_ = first;
  uploadHeaderPending_ = true;
  uploadBlock_ = -1;
  uploadDone_ = 0;
  StopPollForChain();
  SendCommand(CM_MCS_READ_EEPROM(GetDeviceId(), 0, LUnitControl::kEepromHeaderSize), cmd::kAppend);
  emit progressPrepared("SID_UPLOAD_PRESET", count);
  return ChainStart::Started;
}

void ProcessorSession::OnEepromHeaderReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kEepromHeader)) return;
  uploadHeaderPending_ = false;
  unit_->SetEepromHeader(payload);
  SelectUploadPreset(uploadPreset_);
}

void ProcessorSession::SelectUploadPreset(int preset) {
  machine_.ExpectAck(AckStep::SelectPreset);
  uploadBlock_ = 0;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_SELECT_PRESET, static_cast<unsigned>(preset)), cmd::kAppend);
}

void ProcessorSession::OnPresetBlockReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kPresetBlock)) return;
  const int block = payload[0];
  if (block < uploadBlock_ && block <= model_.lastPresetBlock) return;  // the answer to a resend
  switch (unit_->ReceivePresetBlock(payload, uploadPreset_)) {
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

void ProcessorSession::NextUploadPreset() {
  do {
    ++uploadPreset_;
  } while (uploadPreset_ <= LUnitControl::kStoredPresets && !unit_->IsPresetUsed(uploadPreset_ - 1));
  if (uploadPreset_ > LUnitControl::kStoredPresets) {
    FinishUpload();
    return;
  }
  emit progressMoved(++uploadDone_);
  SelectUploadPreset(uploadPreset_);
}

void ProcessorSession::FinishUpload() {
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  processShow_.stop();
  emit progressClosed();
  // The file is made now: the flags and presets read belong to this processor,
  // whatever a later connection reads.
  uploadedUnit_ = unit_->GetUnitFileBytes();
  uploadPreset_ = kNoUploadPreset;
  EndTransfer();
  levelPoll_.start();
  // The file is handed on from the timer, never from inside a reply.
  upload_.start();
}

// --- download

ProcessorSession::ChainStart ProcessorSession::DownloadUnit(const std::vector<uint8_t>& fileBytes) {
  if (const ChainStart start = PrepareChain(); start != ChainStart::Started) return start;
  // The whole file is checked before the factory reset that starts the
  // download: nothing is sent for a file that cannot be written whole.
  const UnitFileData unit = ParseUnitFile(fileBytes, model_);
  if (unit.error != FileReadError::None) return ChainStart::Refused;
  std::copy(unit.header.begin(), unit.header.end(), unitHeader_.begin());
  unitRecords_ = DownloadStaging(fileBytes, model_);
  const int present = static_cast<int>(std::count(unit.present.begin(), unit.present.end(), true));

  BeginTransfer(Chain::Download);
  downloadRecord_ = 1;
  downloadBlock_ = -1;
  downloadWritten_ = 0;
  StopPollForChain();
  // The processor takes its time over the reset and each block.
  SetReplyTimeout(kStoreReplyTimeoutMs);
  machine_.ExpectAck(AckStep::DownloadReset);
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_FACTORY_RESET), cmd::kAppend);
  emit progressPrepared("SID_DOWNLOAD_PRESET", present);
  return ChainStart::Started;
}

void ProcessorSession::DownloadNextPreset(int record) {
  downloadRecord_ = record;
  for (; downloadRecord_ <= LUnitControl::kStoredPresets + 1; ++downloadRecord_) {
    const std::vector<uint8_t>& staged = unitRecords_[static_cast<std::size_t>(downloadRecord_ - 1)];
    if (staged[1] != LUnitControl::kPresetUsedMarker) continue;
    downloadBlock_ = 0;
    SendDownloadBlock(staged[0] - 1, 0);
    return;
  }
  FinishDownload();
}

void ProcessorSession::SendDownloadBlock(int presetField, int block) {
  // Block n carries staging bytes 1 + 50 n to 50 + 50 n: the record after its
  // preset number, its CR LF and the zero padding, as the processor takes them.
  constexpr int kB = models::ModelParams::kBlockBytes;
  const std::vector<uint8_t>& staged = unitRecords_[static_cast<std::size_t>(downloadRecord_ - 1)];
  std::copy_n(staged.begin() + 1 + kB * block, kB, blockBuffer_.begin());
  SendCommand(CM_MCS_DOWNLOAD(GetDeviceId(), static_cast<unsigned>(presetField), static_cast<unsigned>(block), kB,
                              blockBuffer_.data()),
              cmd::kAppend);
}

void ProcessorSession::OnDownloadReply(const std::vector<uint8_t>& payload) {
  if (!TransferWaitsFor(reply::kDownloadAck)) return;
  const int block = payload[0];
  if (block != downloadBlock_) return;  // a repeated or stray answer
  if (block < model_.lastPresetBlock) {
    downloadBlock_ = block + 1;
    SendDownloadBlock(downloadRecord_ - 1, block + 1);
    return;
  }
  downloadBlock_ = -1;
  emit progressMoved(++downloadWritten_);
  DownloadNextPreset(downloadRecord_ + 1);
}

void ProcessorSession::FinishDownload() {
  processShow_.stop();
  emit progressClosed();
  downloadRecord_ = 0;
  chainWatch_.End();
  emit chainEnded(Chain::Download);
  // The processor restarts with what it was given (no answer is awaited), and
  // 300 ms later the session lets the link go. Until then the download counts
  // as running, so nothing else starts on a processor that is restarting.
  SendCommand(CM_MCS_MCU_RESET(GetDeviceId()), cmd::kAppend);
  disconnect_.start();
}

// --- factory default

ProcessorSession::ChainStart ProcessorSession::FactoryDefault() {
  if (const ChainStart start = PrepareChain(); start != ChainStart::Started) return start;
  BeginTransfer(Chain::FactoryDefault);
  machine_.ExpectAck(AckStep::FactoryReset);
  StopPollForChain();
  SetReplyTimeout(kStoreReplyTimeoutMs);
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_FACTORY_RESET), cmd::kAppend);
  // Its acknowledgement asks for the preset list: the whole unit is read again.
  return ChainStart::Started;
}

// --- a preset file sent online

void ProcessorSession::ApplyPresetFile(const std::vector<uint8_t>& data) {
  const bool online = OpenWorker() != nullptr;
  if (online) {
    BeginTransfer(Chain::PresetFile);
    presetFileFrames_ = unit_->PresetDataFrames();
    presetFileReplies_ = 0;
  }
  // Stores the file into the current program and, online, queues every
  // parameter as an appended frame in one go.
  unit_->ApplyPresetData(data);
  if (online) emit progressPrepared("SID_SEND_PRESET_FILE", presetFileFrames_);
}

void ProcessorSession::NotePresetFileReply(uint8_t code) {
  // Every frame of the file gets one answer; a level request already under
  // way when the file was opened is answered before them and counts for none.
  if (RunningChain() != Chain::PresetFile || code == reply::kLevels) return;
  // The bar moves in steps of a twentieth of the file.
  const int step = std::max(1, presetFileFrames_ / 20);
  if (++presetFileReplies_ % step == 0 || presetFileReplies_ == presetFileFrames_) emit progressMoved(presetFileReplies_);
}

void ProcessorSession::OnPresetFileLevelReply() {
  if (RunningChain() != Chain::PresetFile || presetFileReplies_ < presetFileFrames_) return;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  processShow_.stop();
  emit progressClosed();
  EndTransfer();
}
