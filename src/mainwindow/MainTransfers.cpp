// The window's side of the transfers: the Store and Recall buttons' chains,
// the File menu's upload, download, factory default and preset files, the
// progress window, and the file dialogs with the safe save of a preset or unit
// file. The chains themselves are the session's (src/session/SessionChains.cpp):
// it takes the bytes of a file and hands back those of an upload.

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
#include "comm/files/UnitFiles.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/EqEditor.h"

void TfmMain::InitTransfers() {
  fileChooser_ = options_.fileChooser ? options_.fileChooser : CreateQtFileChooser();
  lastFileFolder_ = QDir::homePath();
  connect(Open, &QAction::triggered, this, &TfmMain::OpenClick);
  connect(Save, &QAction::triggered, this, &TfmMain::SaveClick);
  connect(Upload, &QAction::triggered, this, &TfmMain::UploadClick);
  connect(Download, &QAction::triggered, this, &TfmMain::DownloadClick);
  connect(FactoryDefault, &QAction::triggered, this, &TfmMain::FactoryDefaultClick);
}

bool TfmMain::Started(ProcessorSession::ChainStart start) {
  switch (start) {
    case ProcessorSession::ChainStart::Started: return true;
    case ProcessorSession::ChainStart::NotLinked: ShowInformation("SID_INFO_CON_FIRST"); break;
    case ProcessorSession::ChainStart::NothingStored: ShowInformation("SID_INFO_NO_SAVE_EXIST"); break;
    case ProcessorSession::ChainStart::Busy:
    case ProcessorSession::ChainStart::Refused: break;
  }
  return false;
}

bool TfmMain::TransferMayStart() { return Started(session_->PrepareChain()); }

void TfmMain::PrepareProgress(const char* key, int maximum) {
  TfmProcess* progress = ProcessDialog();
  if (!progress) return;
  progress->SetStatusText(GetLangText(key));
  // A range of 0..0 would show a busy bar instead of a full one.
  progress->ProgressBar->setRange(0, std::max(1, maximum));
  progress->ProgressBar->setValue(0);
}

void TfmMain::SetProgress(int value) {
  TfmProcess* progress = ProcessDialog();
  if (!progress) return;
  const QProgressBar* bar = progress->ProgressBar;
  progress->SetPosition(std::clamp(value, bar->minimum(), bar->maximum()));
}

// --- store and recall

bool TfmMain::StorePreset(int index, const PresetName& name) {
  if (!Started(session_->StorePreset(index, name))) return false;
  lbPstNum->setText(QStringLiteral("U%1").arg(session_->CurrentPreset(), 2, 10, QLatin1Char('0')));
  lbPstName->setText(QString::fromLatin1(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size())));
  ShowProgress();
  return true;
}

void TfmMain::RecallPreset(int preset) {
  if (Started(session_->RecallPreset(preset))) ShowProgress();
}

// --- upload, download, factory default

void TfmMain::UploadClick() {
  if (Started(session_->UploadUnit())) ShowProgress();
}

void TfmMain::SaveUnitFile(const std::vector<uint8_t>& bytes) {
  auto job = std::make_shared<SaveJob>();
  job->dialogName = "sdSaveUnit";
  job->titleKey = "SID_UPLOAD";
  job->extension = QStringLiteral("unt");
  job->bytes = bytes;
  job->offerAgainAfterFailure = true;
  SaveAs(job);
}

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
  // A name that is no regular file, or a file too large, is never read.
  const FileBytes file = ReadFileBytes(QFile::encodeName(path).toStdString());
  // The session checks the whole file before it sends anything.
  const ProcessorSession::ChainStart start =
      file.status == ReadStatus::Ok ? session_->DownloadUnit(file.bytes) : ProcessorSession::ChainStart::Refused;
  if (start == ProcessorSession::ChainStart::Refused) {
    ShowInformation("SID_INFO_ERROR_DOWNLAOD");
    return;
  }
  if (!Started(start)) return;
  if (TfmProcess* progress = ProcessDialog()) {
    StackOn(progress, this);
    progress->setWindowModality(Qt::NonModal);
    progress->show();
    progress->raise();
  }
}

void TfmMain::FactoryDefaultClick() {
  if (!IsLinked()) {
    ShowInformation("SID_INFO_CON_FIRST");
    return;
  }
  if (session_->TransferIdle()) ShowModal(FactoryDialog(), this);
}

void TfmMain::SendFactoryReset() {
  // The link may have ended while the question was open.
  Started(session_->FactoryDefault());
}

// --- preset files

void TfmMain::OpenClick() {
  // Online a file is sent only while nothing else runs.
  if (session_->OpenWorker() && !(IsLinked() && session_->TransferIdle())) return;
  ChooseFile(FileDialogRequest::Kind::Open, "odOpenPreset", "SID_OPEN", QStringLiteral("*.prs (*.prs)"),
             [this](const QString& path) {
               if (!path.isEmpty()) OpenPresetFile(path);
             });
}

void TfmMain::OpenPresetFile(const QString& path) {
  // A worker open without a whole-unit read behind it (a candidate of the scan)
  // or busy with a chain gets no file.
  const bool online = session_->OpenWorker() != nullptr;
  if (online && !(IsLinked() && session_->TransferIdle())) return;
  {
    const UpdatingGuard updating = RaiseUpdating();
    // Size and magic are checked before anything is stored or sent; a file
    // refused leaves the window as it was, its band selection too.
    const PresetFileData file = ReadPresetFile(QFile::encodeName(path).toStdString(), model_);
    if (file.error != FileReadError::None) {
      ShowInformation("SID_INFO_ERROR_FILE");
      return;
    }
    editors.eq->ClearEqSelection();
    // Stored into the current program and, online, every parameter queued
    // as an appended frame in one go.
    session_->ApplyPresetFile(file.data);
  }
  // The load raises the flag itself and lowers it before the curves and the
  // first band are shown, which the editors do only with the flag down.
  LoadUnitToControls();
  RepaintChannelPlots();
  if (online) ShowProgress();
}

void TfmMain::SaveClick() {
  // The program as it is now, whatever happens while the dialog is open.
  auto job = std::make_shared<SaveJob>();
  job->dialogName = "sdSavePreset";
  job->titleKey = "SID_SAVE";
  job->extension = QStringLiteral("prs");
  job->bytes = BuildPresetFileBytes(Unit());
  job->offerAgainAfterFailure = false;
  SaveAs(job);
}

void TfmMain::RepaintChannelPlots() {
  for (const ChannelControls& cc : Form.channels)
    if (cc.plot.fftDraw) cc.plot.fftDraw->update();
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
  if (TfmInformation* box = InformationDialog())
    box->lbMessage->setText(GetLangText("SID_INFO_ERROR_SAVE") + QLatin1Char('\n') + path +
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
