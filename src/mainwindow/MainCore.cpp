// Construction, start-up and shut-down.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/Tag.h"
#include "comm/protocol/LCmd.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmNetwork.h"

#include "controls/curves/CurveWorkers.h"
#include "controls/curves/Plot.h"
#include "mainwindow/TfmMain.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/CrossoverEditor.h"
#include "mainwindow/editors/DelayEditor.h"
#include "mainwindow/editors/EqEditor.h"
#include "mainwindow/editors/EqViewEditor.h"
#include "mainwindow/editors/GainEditor.h"
#include "mainwindow/editors/LinkEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "mainwindow/editors/LevelMeters.h"
#include "mainwindow/editors/MatrixEditor.h"
#include "mainwindow/editors/OverlayEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

TfmMain::TfmMain(const models::ModelParams& model, const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent),
      session_(std::make_unique<ProcessorSession>(model, options)),
      model_(model),
      pages_(model),
      options_(options) {
  setObjectName(QStringLiteral("fmMain"));
  FormCreate();
}

TfmMain::~TfmMain() {
  // Nothing the session still says reaches a window being taken apart.
  session_->disconnect(this);
  if (fmNetwork) fmNetwork->removeEventFilter(this);
  session_->CloseLink();
}

void TfmMain::FormCreate() {
  // Caption: product name and version.
  const QString product = QString::fromStdString(model_.productName());
  setWindowTitle(product + QLatin1Char(' ') + QString::fromLatin1(models::kVersion.data(), models::kVersion.size()));
  // A running copy is found by the program entry, before this window exists.

  InitTimers();
  BuildMenus();
  BuildFrame();
  ResolveControls();
  BuildPlots();
  CreateEditors();
  UpdateMenuAvailability();

  // Device ID and the Gain page (the editors start with no dragged marker,
  // the first output on the Comp page and the first input on the Gate page).
  SetDeviceId(1);
  CurrentPage = pages_.Gain();

  // Base size; nothing laid out above it yet.
  resize(kBaseWidth, kBaseHeight);
  FormResize();

  // Every run starts in English.
  Lang.SetCurrent(LLanguage::Lang::English);
  ChineseSimplified->setChecked(false);
  ChineseTraditional->setChecked(false);
  English->setChecked(true);
  ApplyLanguage();

  // First fill of every control, before the dialogs are offered.
  Initialising = 1;
  LoadUnitToControls();
  Initialising = 0;

  // The Gain page shows.
  ShowPage(pages_.Gain());

  // The scan starts 300 ms later.
  tmStartConnect.start();

  // What the session says is shown from here on; its USB watch starts.
  ConnectSession();
  session_->Start();
  InitTransfers();

  NetworkSetup->setVisible(true);
}

void TfmMain::InitTimers() {
  // One-shot timers, stopped before their handlers run, as if each handler
  // disabled its timer first.
  tmStartConnect.setObjectName(QStringLiteral("tmStartConnect"));
  tmStartConnect.setInterval(300);
  tmStartConnect.setSingleShot(true);
  tmUnitError.setObjectName(QStringLiteral("tmUnitError"));
  tmUnitError.setInterval(1);
  tmUnitError.setSingleShot(true);
  connect(&tmStartConnect, &QTimer::timeout, this, &TfmMain::tmStartConnectTimer);
  connect(&tmUnitError, &QTimer::timeout, this, &TfmMain::tmUnitErrorTimer);
}

void TfmMain::SetDeviceId(int id) {
  if (!session_->SetDeviceId(id)) return;
  if (lbShowIdNumber) lbShowIdNumber->setText(QStringLiteral("ID : %1").arg(id));
}


void TfmMain::BringToFront() {
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
  // A dialog the user must answer (the scan, a password) stays above the window.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != this && top->isVisible() && top->isModal()) {
      top->raise();
      top->activateWindow();
    }
  }
}

void TfmMain::tmStartConnectTimer() {
  if (rzbMenuLink) rzbMenuLink->click();
}

void TfmMain::rzbMenuLinkClick() {
  TfmNetwork* scan = NetworkDialog();
  if (!scan) return;
  rzbMenuLink->setEnabled(false);
  Connect->setEnabled(false);
  Connected->setEnabled(false);
  rzbMenuLink->setDown(false);
  if (IsOnline()) {
    // Online: the window goes offline 300 ms later.
    Connected->setText(GetLangText("SID_CONNECT"));
    session_->DisconnectSoon();
    return;
  }
  // The scan dialog's rescan, whatever state its buttons were left in.
  session_->NoteRescan();
  scan->btnOKClick();
  ShowScanDialog();
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // Without the exit dialog (the dialogs are offered right after the window)
  // there is nobody to ask, and the window must still be closable.
  TfmExit* ask = ExitConfirmed != 1 ? ExitDialog() : nullptr;
  if (ask) {
    event->ignore();
    ask->show();
    ask->raise();
    ask->activateWindow();
    return;
  }
  event->accept();
  session_->CloseLink();
}

void TfmMain::OnExitConfirmed() {
  SetExitConfirmed(1);
  close();
}

void TfmMain::OnExitCancelled() { SetExitConfirmed(0); }
