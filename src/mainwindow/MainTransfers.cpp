// What the transfer chains share: starting and ending a chain, the reset when a
// link ends, the progress window, and the file dialogs with the safe save of a
// preset or unit file. The chains themselves are in MainStoreRecall.cpp,
// MainUnitTransfer.cpp and MainPresetFiles.cpp.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

#include "comm/files/FileIo.h"
#include "comm/protocol/CommandCodes.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/LinkSettings.h"
#include "mainwindow/TfmMain.h"

void TfmMain::InitTransfers() {
  fileChooser_ = options_.fileChooser ? options_.fileChooser : CreateQtFileChooser();
  lastFileFolder_ = QDir::homePath();
  UploadPreset = kNoUploadPreset;
  DownloadRecord = 0;
  connect(Open, &QAction::triggered, this, &TfmMain::OpenClick);
  connect(Save, &QAction::triggered, this, &TfmMain::SaveClick);
  connect(Upload, &QAction::triggered, this, &TfmMain::UploadClick);
  connect(Download, &QAction::triggered, this, &TfmMain::DownloadClick);
  connect(FactoryDefault, &QAction::triggered, this, &TfmMain::FactoryDefaultClick);
  connect(&tmUpload, &QTimer::timeout, this, &TfmMain::tmUploadTimer);
}

void TfmMain::ResetTransfers() {
  // A chain broken off never goes on: no acknowledgement, block or level reply
  // of the next session continues it, and no file dialog of it comes up.
  AckState = ack::None;
  RunningTransfer = Transfer::None;
  UploadPreset = kNoUploadPreset;
  uploadHeaderPending_ = false;
  uploadBlock_ = -1;
  DownloadRecord = 0;
  downloadBlock_ = -1;
  downloadWritten_ = 0;
  PresetFileState = 0;
  presetFileFrames_ = 0;
  presetFileReplies_ = 0;
  owedAcknowledgements_ = 0;
  chainWatch_.End();
  tmUpload.stop();
  tmProcessShow.stop();
  CloseProgress();
  // A download keeps the window's controls out of reach; give them back.
  if (scroller) scroller->setEnabled(true);
  menuBar()->setEnabled(true);
}

bool TfmMain::TransferMayStart() {
  if (!IsLinked()) {
    ShowInformation("SID_INFO_CON_FIRST");
    return false;
  }
  // The progress window of the read or of another chain keeps the user away
  // from here; should anything get through, it does not start a second chain.
  if (!TransferIdle()) return false;
  // A keep-alive (or a copy) already on its way is acknowledged before the
  // chain's first request: that acknowledgement is not the chain's.
  owedAcknowledgements_ = 0;
  if (const devlink::LinkWorker* w = OpenWorker())
    for (const BSTM& f : w->PendingFrames())
      if (f.size() > 5 && reply::IsAcknowledged(f[5])) ++owedAcknowledgements_;
  // No idle keep-alive between two steps of the chain: each step is asked for
  // the moment the last is answered, and the chain closes with its own.
  SetKeepAliveHold(true);
  return true;
}

void TfmMain::BeginTransfer(Transfer transfer) {
  RunningTransfer = transfer;
  chainWatch_.Begin();
}

void TfmMain::EndTransfer() {
  RunningTransfer = Transfer::None;
  chainWatch_.End();
  SetKeepAliveHold(false);
  RestorePhaseTimeout();
}

void TfmMain::RestorePhaseTimeout() {
  // The chains set 5 s or 10 s for their steps; afterwards the worker answers
  // to the time-out of the phase the link is in.
  if (const devlink::LinkWorker* w = OpenWorker(); w && OnlineFlag) SetReplyTimeout(AcceptedReplyTimeoutMs(w->Kind()));
}

void TfmMain::PrepareProgress(const char* key, int maximum) {
  if (!fmProcess) return;
  fmProcess->SetStatusText(GetLangText(key));
  // A range of 0..0 would show a busy bar instead of a full one.
  fmProcess->ProgressBar->setRange(0, std::max(1, maximum));
  fmProcess->ProgressBar->setValue(0);
}

void TfmMain::SetProgress(int value) {
  if (!fmProcess) return;
  const QProgressBar* bar = fmProcess->ProgressBar;
  fmProcess->SetPosition(std::clamp(value, bar->minimum(), bar->maximum()));
}

bool TfmMain::TransferWaitsFor(uint8_t code) const {
  switch (code) {
    case reply::kEepromHeader:
      return RunningTransfer == Transfer::Upload && uploadHeaderPending_;
    case reply::kPresetBlock:
      return RunningTransfer == Transfer::Upload && uploadBlock_ >= 0 && UploadPreset >= 1 &&
             UploadPreset <= LUnitControl::kStoredPresets;
    case reply::kDownloadAck:
      return RunningTransfer == Transfer::Download && downloadBlock_ >= 0;
    default:
      return false;
  }
}

// --- file dialogs and the safe save

namespace {

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void TfmMain::ChooseFile(FileDialogRequest::Kind kind, const char* name, const char* titleKey, const QString& filter,
                         std::function<void(const QString&)> chosen) {
  FileDialogRequest request;
  request.kind = kind;
  request.name = QString::fromLatin1(name);
  request.title = GetLangText(titleKey);
  request.filter = filter;
  request.folder = lastFileFolder_;
  fileChooser_->Choose(this, request, [this, chosen = std::move(chosen)](const QString& path) {
    if (!path.isEmpty()) lastFileFolder_ = QFileInfo(path).absolutePath();
    chosen(path);
  });
}

void TfmMain::SaveAs(std::shared_ptr<const SaveJob> job) {
  const QString filter = QStringLiteral("*.%1 (*.%1)").arg(job->extension);
  ChooseFile(FileDialogRequest::Kind::Save, job->dialogName, job->titleKey, filter, [this, job](const QString& chosen) {
    if (chosen.isEmpty()) return;  // cancelled: nothing is written
    const QString path = WithFileExtension(chosen, job->extension);
    // The dialog asked about the file it returned; the name rule may lead to
    // another one, which is not replaced unasked.
    if (path != chosen && QFileInfo::exists(path)) {
      AskBeforeReplacing(path, [this, job, path](bool replace) {
        if (replace) WriteSavedFile(job, path);
        else SaveAs(job);
      });
      return;
    }
    WriteSavedFile(job, path);
  });
}

void TfmMain::WriteSavedFile(std::shared_ptr<const SaveJob> job, const QString& path) {
  // Written to a temporary file and renamed over the old one: a failed save
  // leaves the old file as it was.
  const FileWriteResult result = WriteFileAtomically(NativePath(path), job->bytes);
  if (result.ok) return;
  std::function<void()> closed;
  if (job->offerAgainAfterFailure) closed = [this, job] { SaveAs(job); };
  ShowInformation("SID_INFO_ERROR_SAVE", std::move(closed));
  if (fmInformation)
    fmInformation->lbMessage->setText(GetLangText("SID_INFO_ERROR_SAVE") + QLatin1Char('\n') + path +
                                      QLatin1Char('\n') + QString::fromLocal8Bit(result.error.c_str()));
}

void TfmMain::AskBeforeReplacing(const QString& path, std::function<void(bool)> answer) {
  QMessageBox* box = MakePlain(new QMessageBox(QMessageBox::Question, GetLangText("SID_INFO_TITLE"),
                                               GetLangText("SID_INFO_REPLACE_FILE") + QLatin1Char('\n') + path,
                                               QMessageBox::NoButton, OpenerFor(nullptr, this)));
  box->setObjectName(QStringLiteral("msgReplaceFile"));
  ApplyWindowLook(box);
  QPushButton* ok = box->addButton(GetLangText("SID_EXIT_OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(GetLangText("SID_EXIT_CANCEL"), QMessageBox::RejectRole);
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  connect(box, &QMessageBox::finished, this,
          [box, ok, answer = std::move(answer)](int) { answer(box->clickedButton() == ok); });
  box->show();
}
