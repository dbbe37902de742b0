// Construction, start-up, state, the unit-model host and shut-down.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/Tag.h"
#include "comm/protocol/LCmd.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmNetwork.h"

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
    : QMainWindow(parent), model_(model), pages_(model), options_(options) {
  setObjectName(QStringLiteral("fmMain"));
  hidBackend_ = options_.hidBackend ? options_.hidBackend : std::shared_ptr<devlink::HidBackend>(devlink::CreateHidapiBackend());
  FormCreate();
}

TfmMain::~TfmMain() { CloseLink(); }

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

  // The unit model, holding the default preset.
  UnitControl = std::make_unique<LUnitControl>(model_, *this);
  UnitRecords.assign(31, std::vector<uint8_t>(static_cast<std::size_t>(model_.imageSize() + 10), 0));

  // First fill of every control, before the dialogs exist.
  Initialising = 1;
  LoadUnitToControls();
  Initialising = 0;

  // The Gain page shows.
  ShowPage(pages_.Gain());

  // The scan starts 300 ms later.
  tmStartConnect.start();

  // The processor's network address (nothing is sent until a scan), the TCP
  // socket, the link workers' owner and the USB watch.
  DeviceIp = ParseDottedAddress(options_.networkAddress);
  InitLink();
  InitTransfers();

  NetworkSetup->setVisible(true);
}

void TfmMain::InitTimers() {
  struct TimerSetup {
    QTimer* timer;
    const char* name;
    int ms;
    bool repeating;
  };
  const TimerSetup setups[] = {
      {&tmStartConnect, "tmStartConnect", 300, false}, {&tmDisconnect, "tmDisconnect", 300, false},
      {&tmLinkBroken, "tmLinkBroken", 300, false},     {&tmComScan, "tmComScan", 1, false},
      {&tmLockPrompt, "tmLockPrompt", 1000, false},    {&tmProcessShow, "tmProcessShow", 100, false},
      {&tmUpload, "tmUpload", 300, false},             {&tmInLevelDet, "tmInLevelDet", 300, true},
  };
  for (const TimerSetup& s : setups) {
    s.timer->setObjectName(QString::fromLatin1(s.name));
    s.timer->setInterval(s.ms);
    // A one-shot timer is stopped before its handler runs, as if the handler
    // disabled it first.
    s.timer->setSingleShot(!s.repeating);
  }
  tmUnitError.setObjectName(QStringLiteral("tmUnitError"));
  tmUnitError.setInterval(1);
  tmUnitError.setSingleShot(true);
  tmUsbWatch.setObjectName(QStringLiteral("tmUsbWatch"));
  tmUsbWatch.setInterval(500);
  connect(&tmStartConnect, &QTimer::timeout, this, &TfmMain::tmStartConnectTimer);
  connect(&tmDisconnect, &QTimer::timeout, this, &TfmMain::tmDisconnectTimer);
  connect(&tmLinkBroken, &QTimer::timeout, this, &TfmMain::tmLinkBrokenTimer);
  connect(&tmComScan, &QTimer::timeout, this, &TfmMain::tmComScanTimer);
  connect(&tmLockPrompt, &QTimer::timeout, this, &TfmMain::tmLockPromptTimer);
  connect(&tmProcessShow, &QTimer::timeout, this, &TfmMain::tmProcessShowTimer);
  connect(&tmInLevelDet, &QTimer::timeout, this, &TfmMain::tmInLevelDetTimer);
  connect(&tmUnitError, &QTimer::timeout, this, &TfmMain::tmUnitErrorTimer);
  connect(&tmUsbWatch, &QTimer::timeout, this, &TfmMain::PollUsb);
}

void TfmMain::SetDeviceId(int id) {
  if (id < 1 || id > 254) return;
  DeviceId = id;
  if (lbShowIdNumber) lbShowIdNumber->setText(QStringLiteral("ID : %1").arg(id));
  if (devlink::LinkWorker* w = OpenWorker()) w->SetDeviceId(static_cast<uint8_t>(id));
}

void TfmMain::MarkCurveDirty(int channel) {
  if (editors.overlay) editors.overlay->MarkCurveDirty(channel);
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
  if (!fmNetwork) return;
  rzbMenuLink->setEnabled(false);
  Connect->setEnabled(false);
  Connected->setEnabled(false);
  rzbMenuLink->setDown(false);
  if (OnlineFlag == 1) {
    // Online: the window goes offline 300 ms later.
    Connected->setText(GetLangText("SID_CONNECT"));
    tmDisconnect.start();
    return;
  }
  // The scan dialog's rescan, whatever state its buttons were left in.
  State = ConnectionState::Scanning;
  fmNetwork->btnOKClick();
  ShowScanDialog();
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // Without the exit dialog (it is created right after the window) there is
  // nobody to ask, and the window must still be closable.
  if (ExitConfirmed != 1 && fmExit) {
    event->ignore();
    fmExit->show();
    fmExit->raise();
    fmExit->activateWindow();
    return;
  }
  event->accept();
  CloseLink();
}

void TfmMain::OnExitConfirmed() {
  SetExitConfirmed(1);
  close();
}

void TfmMain::OnExitCancelled() { SetExitConfirmed(0); }
