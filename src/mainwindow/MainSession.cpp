// What the session signals, shown: the scan dialog and its progress, the USB
// lamp, going online and offline, the model-rejection box, the lock prompt,
// the read's progress window and its end, the level meters and preset names.
// Signals sent from inside a reply only change controls; a modal window
// opens from a timer or from a signal the session sends outside any reply.

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LPanel.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStorePreset.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/LevelMeters.h"
#include "mainwindow/editors/OverlayEditor.h"

void TfmMain::ConnectSession() {
  ProcessorSession* s = session_.get();
  // A scan dialog not made yet has no attempt to end.
  connect(s, &ProcessorSession::attemptEnded, this, [this] {
    if (fmNetwork) fmNetwork->AttemptEnded();
  });
  connect(s, &ProcessorSession::usbAccessDenied, this, [this] {
    if (TfmNetwork* scan = NetworkDialog()) scan->NoteUsbAccessDenied();
  });
  connect(s, &ProcessorSession::serialPortFailed, this, [this] {
    if (TfmNetwork* scan = NetworkDialog()) scan->ReportLinkBroken();
  });
  connect(s, &ProcessorSession::socketConnecting, this, &TfmMain::OnSocketConnecting);
  connect(s, &ProcessorSession::socketConnected, this, &TfmMain::OnSocketConnected);
  connect(s, &ProcessorSession::usbArrived, this, [this] { lbStatus->setText(QStringLiteral("Detect HID")); });
  connect(s, &ProcessorSession::usbRemoved, this, &TfmMain::OnUsbRemoved);
  connect(s, &ProcessorSession::unitAccepted, this, &TfmMain::OnUnitAccepted);
  connect(s, &ProcessorSession::unitRejected, this, &TfmMain::OnUnitRejected);
  connect(s, &ProcessorSession::lockPromptDue, this, &TfmMain::OnLockPromptDue);
  connect(s, &ProcessorSession::readProgressDue, this, &TfmMain::ShowProgress);
  connect(s, &ProcessorSession::unitRead, this, &TfmMain::LoadUnitToControls);
  connect(s, &ProcessorSession::ready, this, &TfmMain::OnReady);
  connect(s, &ProcessorSession::levelsArrived, this, [this](const std::vector<uint8_t>& payload) {
    if (editors.levels) editors.levels->OnLevelReply(payload);
  });
  connect(s, &ProcessorSession::levelsReset, this, &TfmMain::ResetLevelMeters);
  connect(s, &ProcessorSession::presetNameChanged, this, &TfmMain::SetPresetName);
  connect(s, &ProcessorSession::curveDirty, this, &TfmMain::MarkCurveDirty);
  connect(s, &ProcessorSession::wentOffline, this, &TfmMain::OnWentOffline);
  connect(s, &ProcessorSession::linkLost, this, &TfmMain::OnLinkLost);
  connect(s, &ProcessorSession::hungUp, this, [this] {
    if (TfmNetwork* scan = NetworkDialog()) scan->ReportLinkBroken();
  });
  connect(s, &ProcessorSession::operationsReset, this, &TfmMain::OnOperationsReset);
  connect(s, &ProcessorSession::progressPrepared, this, &TfmMain::PrepareProgress);
  connect(s, &ProcessorSession::progressMoved, this, &TfmMain::SetProgress);
  connect(s, &ProcessorSession::progressClosed, this, &TfmMain::CloseProgress);
  connect(s, &ProcessorSession::chainStarted, this, &TfmMain::OnChainStarted);
  connect(s, &ProcessorSession::chainEnded, this, &TfmMain::OnChainEnded);
  connect(s, &ProcessorSession::unitUploaded, this, &TfmMain::SaveUnitFile);
  connect(s, &ProcessorSession::traceLine, this, &TfmMain::AddTraceLine);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  // The session knows whether a scan is on show: a link that ends then goes
  // back to scanning, and a frame of another device ends the attempt.
  if (watched == fmNetwork && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    session_->SetScanShown(event->type() == QEvent::Show);
  return QMainWindow::eventFilter(watched, event);
}

// --- the scan

void TfmMain::ShowScanDialog() {
  TfmNetwork* scan = NetworkDialog();
  if (!scan) return;
  session_->NoteScanShown();
  ShowModal(scan, this);
}

void TfmMain::OnSocketConnecting() {
  if (fmNetwork && fmNetwork->isVisible()) fmNetwork->lblScan->setText(GetLangText("SID_NET_CONNECTING"));
}

void TfmMain::OnSocketConnected(const QString& peer) {
  if (fmNetwork && fmNetwork->isVisible()) fmNetwork->lblScan->setText(GetLangText("SID_NET_CONNECTED") + peer);
}

UsbAccess TfmMain::ProbeUsbDevice() {
  switch (session_->ProbeUsbDevice()) {
    case devlink::UsbPresence::Present: return UsbAccess::Present;
    case devlink::UsbPresence::NoAccess: return UsbAccess::NoAccess;
    case devlink::UsbPresence::Absent: break;
  }
  return UsbAccess::Absent;
}

void TfmMain::OnUsbRemoved() {
  if (isVisible() && lbStatus->text() == QLatin1String("Detect HID")) lbStatus->setText(QStringLiteral("OffLine"));
}

void TfmMain::EnterDemoMode() {
  session_->EnterDemoMode();
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
}

void TfmMain::SetNetworkAddress(uint32_t address) {
  lbShowIp->setText(QStringLiteral("IP : ") + DottedAddress(address));
  session_->SetNetworkAddress(address);
}

// --- online

void TfmMain::OnUnitAccepted() {
  rzbMenuLink->setText(GetLangText("SID_ONLINE"));
  Connected->setText(GetLangText("SID_DISCONNECT"));
  const devlink::LinkWorker* w = session_->OpenWorker();
  switch (w ? w->Kind() : devlink::LinkKind::Net) {
    case devlink::LinkKind::Serial: lbShowIp->setText(session_->ComPortName()); break;
    case devlink::LinkKind::Usb: lbShowIp->setText(QStringLiteral("USB")); break;
    case devlink::LinkKind::Net:
      lbShowIp->setText(QStringLiteral("IP : ") + DottedAddress(session_->NetworkAddress()));
      break;
  }
  rzbMenuLink->setDown(true);
}

void TfmMain::OnUnitRejected(const char* key) {
  if (fmNetwork) fmNetwork->hide();
  unitErrorKey_ = key;
  tmUnitError.start();
}

void TfmMain::tmUnitErrorTimer() {
  if (!unitErrorKey_) return;
  const char* key = unitErrorKey_;
  unitErrorKey_ = nullptr;
  // Once the box is closed, the session goes offline 300 ms later.
  ShowInformation(key, [this] { session_->DisconnectSoon(); });
}

void TfmMain::OnLockPromptDue() { ShowModal(LockPassWordDialog(), this); }

void TfmMain::ShowProgress() {
  if (TfmProcess* progress = ProcessDialog()) ShowModal(progress, this);
}

void TfmMain::OnReady() {
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
  rzbMenuLink->setDown(false);
  rzbMenuLink->setDown(true);
}

// --- offline

void TfmMain::OnWentOffline() {
  Connected->setText(GetLangText("SID_CONNECT"));
  rzbMenuLink->setText(GetLangText("SID_OFFLINE"));
  setWindowTitle(QString::fromStdString(model_.productName()) + QLatin1Char(' ') +
                 QString::fromLatin1(models::kVersion.data(), models::kVersion.size()));
  lbShowIp->setText(QStringLiteral("Disconnected"));
  rzbMenuLink->setEnabled(true);
  Connect->setEnabled(true);
  Connected->setEnabled(true);
  rzbMenuLink->setDown(false);
  setEnabled(true);
}

void TfmMain::OnLinkLost() {
  TfmNetwork* scan = NetworkDialog();
  if (!scan) return;
  scan->pbScan->setValue(0);
  scan->ReportLinkBroken();
  ShowScanDialog();
}

void TfmMain::OnOperationsReset() {
  // A password dialog not made yet has nothing to abandon.
  if (fmLockPassWord) fmLockPassWord->Abandon();
  CloseProgress();
  // A download keeps the window's controls out of reach; give them back.
  controlsLock_.Unlock();
}

// --- the chains

void TfmMain::OnChainStarted(Chain chain) {
  if (chain != Chain::Download) return;
  // Nothing of the window may be used until the processor restarts; the
  // progress window stays readable and has no modal loop. The page buttons
  // go off with the rest, so no other page can come to show meanwhile.
  controlsLock_.Lock(scroller, menuBar(), {content_, rzgMain});
}

void TfmMain::OnChainEnded(Chain chain) {
  if (chain != Chain::Download) return;
  if (TfmProcess* progress = ProcessDialog()) progress->SetStatusText(QString());
  controlsLock_.Unlock();
  activateWindow();
  setFocus();
}

// --- what the unit model tells

void TfmMain::SetPresetName(int presetNumber, const PresetName& name) {
  // The lists are the record of the stored presets' names: made with the
  // first name, they keep every one.
  if (TfmRecallPreset* recall = RecallPresetDialog()) recall->SetPresetName(presetNumber, name);
  if (TfmStorePreset* store = StorePresetDialog()) store->SetPresetName(presetNumber - 1, name);
}

void TfmMain::MarkCurveDirty(int channel) {
  if (editors.overlay) editors.overlay->MarkCurveDirty(channel);
}

void TfmMain::ResetLevelMeters() {
  if (editors.levels) editors.levels->ResetLevelMeters();
}

void TfmMain::CloseProgress() {
  if (fmProcess && fmProcess->isVisible()) fmProcess->done(QDialog::Accepted);
}
