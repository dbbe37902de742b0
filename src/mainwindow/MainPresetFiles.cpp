// Preset files (.prs): saving the current program and opening a file into it.
// Opening works offline as well; online every parameter of the file is also
// sent to the processor, under the progress window, which the first level
// reply after the last answer closes.

#include <QFile>
#include <QProgressBar>

#include <algorithm>

#include "comm/files/UnitFiles.h"
#include "comm/protocol/Commands.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmProcess.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/EqEditor.h"

void TfmMain::OpenClick() {
  // Online a file is sent only while nothing else runs.
  if (OpenWorker() && !(IsLinked() && TransferIdle())) return;
  ChooseFile(FileDialogRequest::Kind::Open, "odOpenPreset", "SID_OPEN", QStringLiteral("*.prs (*.prs)"),
             [this](const QString& path) {
               if (!path.isEmpty()) OpenPresetFile(path);
             });
}

void TfmMain::OpenPresetFile(const QString& path) {
  // A worker open without a whole-unit read behind it (a candidate of the scan)
  // or busy with a chain gets no file.
  const bool online = OpenWorker() != nullptr;
  if (online && !(IsLinked() && TransferIdle())) return;
  {
    const UpdatingGuard updating(Updating);
    // Size and magic are checked before anything is stored or sent; a file
    // refused leaves the window as it was, its band selection too.
    const PresetFileData file = ReadPresetFile(QFile::encodeName(path).toStdString(), model_);
    if (file.error != FileReadError::None) {
      ShowInformation("SID_INFO_ERROR_FILE");
      return;
    }
    editors.eq->ClearEqSelection();
    if (online) {
      BeginTransfer(Transfer::PresetFile);
      presetFileFrames_ = UnitControl->PresetDataFrames();
      presetFileReplies_ = 0;
    }
    // Stores the file into the current program and, online, queues every
    // parameter as an appended frame in one go.
    UnitControl->ApplyPresetData(file.data);
  }
  // The load raises the flag itself and lowers it before the curves and the
  // first band are shown, which the editors do only with the flag down.
  LoadUnitToControls();
  RepaintChannelPlots();
  if (!online) return;
  PresetFileState = kPresetFileSent;
  PrepareProgress("SID_SEND_PRESET_FILE", presetFileFrames_);
  ShowModal(fmProcess, this);
}

void TfmMain::NotePresetFileReply(uint8_t code) {
  // Every frame of the file gets one answer; a level request already under
  // way when the file was opened is answered before them and counts for none.
  if (PresetFileState != kPresetFileSent || code == reply::kLevels) return;
  // The bar moves in steps of a twentieth of the file.
  const int step = std::max(1, presetFileFrames_ / 20);
  if (++presetFileReplies_ % step == 0 || presetFileReplies_ == presetFileFrames_) SetProgress(presetFileReplies_);
}

void TfmMain::OnPresetFileLevelReply() {
  if (PresetFileState != kPresetFileSent || presetFileReplies_ < presetFileFrames_) return;
  PresetFileState = 0;
  SendCommand(CM_MCS_CMD(GetDeviceId(), cmd::CM_MCS_KEEP_ALIVE), cmd::kReplaceable);
  CloseProgress();
  EndTransfer();
}

void TfmMain::SaveClick() { SavePresetFile(); }

void TfmMain::SavePresetFile() {
  // The program as it is now, whatever happens while the dialog is open.
  auto job = std::make_shared<SaveJob>();
  job->dialogName = "sdSavePreset";
  job->titleKey = "SID_SAVE";
  job->extension = QStringLiteral("prs");
  job->bytes = BuildPresetFileBytes(*UnitControl);
  job->offerAgainAfterFailure = false;
  SaveAs(job);
}

void TfmMain::RepaintChannelPlots() {
  for (const ChannelControls& cc : Form.channels)
    if (cc.plot.fftDraw) cc.plot.fftDraw->update();
}
