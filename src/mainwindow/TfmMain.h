#pragma once
// The main window: the state every part of the editor works on, the menus, the
// page-button row with its pages, the preset bar, the timers, the dialogs it
// owns and the shut-down through the exit dialog. It is the unit model's host.
//
// The class is spread over files by role:
//   MainCore.cpp      construction, start-up, state, unit-model host, shut-down
//   MainMenus.cpp     the menu bar and its handlers
//   MainLanguage.cpp  captions from the language tables
//   MainPages.cpp     the page-button row, the page panels and page switching
//   MainChannelPages.cpp, MainOverviewPages.cpp  the pages, built block by
//                     block from form/ (the controls of each block)
//   MainLayout.cpp    laying the window out for its size
//   MainEditorHost.cpp what the channel editors (editors/) reach of the window
//   MainPresetBar.cpp the preset bar
//   MainDialogs.cpp   the dialogs, what they ask of the window, the trace
//   MainLoad.cpp      putting the unit model into the controls
//   MainLink.cpp      the link workers: opening, sending, closing, dead links,
//                     the TCP socket and the USB watch
//   MainReplies.cpp   the reply dispatcher, the acknowledgement chain and the
//                     handshake replies
//   MainRead.cpp      the whole-unit read at connect and the level poll
//   MainTransfers.cpp, MainStoreRecall.cpp, MainUnitTransfer.cpp,
//   MainPresetFiles.cpp  preset store and recall, preset files, the whole-unit
//                     upload and download and the factory default
// Every chain (those and the whole-unit read) runs under one ChainWatchdog,
// a class of its own, so that it can move with the chains.

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/link/LCommProc.h"
#include "comm/link/LNetProc.h"
#include "comm/link/LUsbProc.h"
#include "comm/link/UsbWatch.h"
#include "comm/link/qt/QtLinkOwner.h"
#include "comm/link/qt/QtTcpLink.h"
#include "comm/model/CommandSink.h"
#include "comm/model/LUnitControl.h"
#include "comm/model/UnitHost.h"
#include "dialogs/DialogHost.h"
#include "lang/LangTable.h"
#include "mainwindow/ChainWatchdog.h"
#include "mainwindow/ChannelControls.h"
#include "mainwindow/ConnectionState.h"
#include "mainwindow/FileChooser.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/StartupOptions.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/editors/EditorHost.h"
#include "models/ModelParams.h"

namespace curves {
class Plot;
}
class CompEditor;
class CrossoverEditor;
class DelayEditor;
class EqEditor;
class EqViewEditor;
class GainEditor;
class LinkEditor;
class GateEditor;
class LevelMeters;
class MatrixEditor;
class OverlayEditor;
class PlotMouseEditor;
class LMyFFTDrawPhase;

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class LBmpButton;
class LGroupBox;
class LPanel;
class TfmAbout;
class TfmChannelName;
class TfmChNameList;
class TfmCopy;
class TfmLinkSel;
class TfmTest;
class TfmExit;
class TfmFactory;
class TfmHidData;
class TfmInformation;
class TfmLockPassWord;
class TfmLockSetup;
class TfmMemo;
class TfmNetwork;
class TfmNetworkSetup;
class TfmPeqRst;
class TfmProcess;
class TfmRecallPreset;
class TfmRs232Code;
class TfmRs232CodeEnglish;
class TfmStoreName;
class TfmStorePreset;

class TfmMain : public QMainWindow,
                public UnitHost,
                public DialogHost,
                public EditorHost,
                public CommandSink {
  Q_OBJECT
 public:
  // The base size the window is laid out for; smaller windows scroll.
  static constexpr int kBaseWidth = LayoutSize::kBaseWidth;
  static constexpr int kBaseHeight = LayoutSize::kBaseHeight;
  // The updating flag raised for a scope; the only way it is raised.
  using UpdatingGuard = ::UpdatingGuard;

  explicit TfmMain(const models::ModelParams& model, const StartupOptions& options = {},
                   QWidget* parent = nullptr);
  ~TfmMain() override;

  const models::ModelParams& model() const { return model_; }
  const PageIndex& pages() const { return pages_; }
  const StartupOptions& options() const { return options_; }

  // Creates every dialog once; the entry calls it right after the window, so
  // the first model load (during construction) runs before the dialogs exist.
  void CreateDialogs();

  // --- unit-model host and the editors' command sink
  uint8_t GetDeviceId() const override { return static_cast<uint8_t>(DeviceId); }
  bool IsUpdating() const override { return Updating != 0; }
  // Encodes the command and hands it to the open worker (serial, then USB,
  // then network); with none open it goes nowhere.
  void SendCommand(const LCmd& command, int append) override;
  void MarkCurveDirty(int channel) override;
  // Preset number 1..30: recall-list row n and store-list row n - 1.
  void SetPresetName(int presetNumber, const PresetName& name) override;

  // --- editor host
  const models::ModelParams& Model() const override { return model_; }
  LUnitControl& Unit() override { return *UnitControl; }
  CommandSink& Commands() override { return *this; }
  UpdatingGuard RaiseUpdating() override { return UpdatingGuard(Updating); }
  bool IsInitialising() const override { return Initialising != 0; }
  const WindowControls& Controls() const override { return Form; }
  void OpenPage(int page) override;
  int LaidOutExtraHeight() const override { return ExtraHeight; }
  void ShowChannelNameDialog(int c, const QString& name) override;
  curves::Plot* ChannelPlot(int c) override;
  curves::Plot* GainPagePlot(bool outputs) override;
  void ShowEqResetDialog(int c) override;
  void PauseLevelPoll() override { tmInLevelDet.stop(); }
  void RereadOnNextAck() override;
  void FocusLinkButton() override;
  void ReloadControls() override { LoadUnitToControls(); }
  void SetOverlayButtonsVisible(int c, bool visible) override;

  // --- state operations
  void SetExitConfirmed(int value) { ExitConfirmed = value; }
  // Accepted for 1..254 only; shows "ID : n" and tells the open worker.
  void SetDeviceId(int id) override;
  // Closes and deletes the open link worker; the one place that does.
  void CloseLink();

  // --- the link (MainLink.cpp)
  // The open worker, tried in the order serial, USB, network; null when none.
  devlink::LinkWorker* OpenWorker() const;
  void SetReplyTimeout(int ms);
  void SetResendLimit(int n);
  void SetKeepAliveHold(bool hold);
  bool IsLinked() const override { return LinkUp != 0; }
  bool IsOnline() const override { return OnlineFlag != 0; }
  bool LinkIdle() const override;
  void Disconnect() override;
  // The poll stopped and every meter dark (a link change stops tmInLevelDet
  // itself and keeps the meters).
  void StopLevelPoll() override {
    tmInLevelDet.stop();
    ResetLevelMeters();
  }
  uint32_t NetworkAddress() const override { return DeviceIp; }
  void SetNetworkAddress(uint32_t address) override;
  void OpenNetwork() override;
  UsbAccess ProbeUsbDevice() override;
  QStringList SerialPorts() override;
  void ConnectUsb() override;
  void ConnectNet() override;
  void ConnectCom(const QString& port) override;
  void EnterDemoMode() override;
  void OpenNetworkSetup() override { NetworkSetupClick(); }
  void CloseProgress() override;
  // A dead link reported by a worker; reports of a worker no longer open are dropped.
  void OnLinkError(const devlink::LinkError& error);

  // --- replies (MainReplies.cpp, MainRead.cpp); run inside the worker's hand-over
  void OnDeviceReply(const BSTM& frame);
  // Shown only while the poll runs: a reply still on its way when the poll
  // stopped lights nothing.
  void OnLevelReply(const std::vector<uint8_t>& payload);
  // Every level meter and limiter lamp dark.
  void ResetLevelMeters();

  // --- presets (MainStoreRecall.cpp)
  bool StorePreset(int index, const PresetName& name) override;
  void RecallPreset(int preset) override;
  // Asks for the preset list: the whole-unit read begins, watched as a chain.
  void StartUnitRead(int append) override;
  // A second copy of the program asked this one to come forward.
  void BringToFront();

  // --- language
  QString GetLangText(const char* key) const override { return Lang.GetLangText(key); }
  QString Language() const { return Lang.Name(); }
  void ApplyLanguage();

  // --- model to view
  void LoadUnitToControls();

  // --- dialogs and trace
  // Shows the information box modally with the text of a key; returns at once.
  void ShowInformation(const char* key) override;
  // The same; `closed` runs when the user has closed the box.
  void ShowInformation(const char* key, std::function<void()> closed);
  // Adds a trace line when the trace window is shown; user-interface thread.
  void AddTraceLine(const QString& line);
  // The trace window is shown: only then does the open link make trace lines.
  bool TraceShown() const;

  // --- page switching and layout
  void ShowPage(int page);
  // Lays the window out for its size (every resize, and once at creation).
  void FormResize();
  // The overlays of a channel page's plot, or of both Gain-page plots, brought
  // up to date and shown.
  void RefreshChannelOverlay(int page) override;
  void RefreshGainOverlay();

  // The per-channel controls, resolved once (index = channel).
  const ChannelControls& Channel(int c) const { return Form.channels[static_cast<std::size_t>(c)]; }
  // The channel a family control stands for, from its tag; null when the tag
  // names no channel of this model.
  const ChannelControls* ChannelOf(const QObject* sender) const { return Form.ChannelOf(sender); }

  // ===== Main window state
  std::unique_ptr<LUnitControl> UnitControl;
  // The link workers; at most one is open, and CloseLink closes it.
  std::unique_ptr<devlink::LUsbProc> UsbProc;
  std::unique_ptr<devlink::LCommProc> CommProc;
  std::unique_ptr<devlink::LNetProc> NetProc;
  // The processor's HID device was attached at the last look.
  bool HidDevice = false;
  ConnectionState State = ConnectionState::Offline;
  QString ComPortName;
  LLanguage Lang;
  int Initialising = 0;
  int ExitConfirmed = 0;
  int DeviceId = 1;
  int OnlineFlag = 0;
  int HandshakePending = 0;
  int LinkUp = 0;
  int CurrentPage = 0;
  int CurrentPreset = 0;
  int Updating = 0;
  int PresetFileState = 0;
  int AckState = 0;
  int UploadPreset = 0;
  int DownloadRecord = 0;
  std::vector<std::vector<uint8_t>> UnitRecords;  // 31 records of image size + 10
  std::array<uint8_t, 50> BlockBuffer{};
  std::array<uint8_t, 18> UnitHeader{};
  int ExtraHeight = 0;
  uint32_t DeviceIp = 0;
  int AutoSetting = 0;
  // Every control the editors reach, resolved once.
  WindowControls Form;
  // One curve holder a response plot: the channels' (index = channel), then
  // the Gain page's input and output plots.
  std::vector<std::unique_ptr<curves::Plot>> Plots;
  std::vector<LMyFFTDrawPhase*> PlotControls;  // the plot control of each Plot

  // The channel editors, one a block.
  struct Editors {
    std::unique_ptr<GainEditor> gain;
    std::unique_ptr<DelayEditor> delay;
    std::unique_ptr<MatrixEditor> matrix;
    std::unique_ptr<LinkEditor> link;
    std::unique_ptr<CompEditor> comp;
    std::unique_ptr<GateEditor> gate;
    std::unique_ptr<LevelMeters> levels;
    std::unique_ptr<EqEditor> eq;
    std::unique_ptr<CrossoverEditor> crossover;
    std::unique_ptr<EqViewEditor> eqView;
    std::unique_ptr<PlotMouseEditor> plotMouse;
    std::unique_ptr<OverlayEditor> overlay;
  } editors;

  // Read by the end-to-end tests under the names these had as fields of the
  // window, until those tests read them where they live now (the editors'
  // ShownOutput, DraggedMarker, and the curve timers, children of their
  // editors, found by objectName). Views only: reading one reads the editor.
  struct EditorValueView {
    std::function<int()> read;
    operator int() const { return read ? read() : 0; }
  };
  struct EditorTimerView {
    const QObject* window;
    const char* name;
    bool isActive() const {
      const QTimer* timer = window->findChild<QTimer*>(QString::fromLatin1(name));
      return timer && timer->isActive();
    }
  };
  EditorValueView CompOutShown;
  EditorValueView DraggedMarker;
  EditorTimerView tmEqCurve{this, "tmEqCurve"};
  EditorTimerView tmHpLpCurve{this, "tmHpLpCurve"};
  EditorTimerView tmMouseEqCurve{this, "tmMouseEqCurve"};

  // ===== Timers (one-shot unless noted)
  QTimer tmStartConnect;
  QTimer tmDisconnect;
  QTimer tmLinkBroken;
  QTimer tmComScan;
  QTimer tmLockPrompt;
  QTimer tmProcessShow;
  QTimer tmUpload;
  QTimer tmInLevelDet;  // repeating: the level poll
  // The model-rejection box, opened after the reply that caused it has been
  // handed back (1 ms, one-shot), and the USB arrival and removal watch.
  QTimer tmUnitError;
  QTimer tmUsbWatch;  // repeating

  // ===== Link plumbing (children of the window)
  devlink::QtLinkOwner* LinkOwner = nullptr;  // runs replies, errors and trace lines on this thread
  devlink::QtTcpLink* ClientSocket = nullptr;

  // ===== Menu items (objectName = the item's name)
  QAction* File = nullptr;
  QAction* Open = nullptr;
  QAction* Save = nullptr;
  QAction* Upload = nullptr;
  QAction* Download = nullptr;
  QAction* FactoryDefault = nullptr;
  QAction* Exit = nullptr;
  QAction* BlockDiagram = nullptr;
  QAction* Connect = nullptr;
  QAction* Connected = nullptr;
  QAction* ConnectHelp = nullptr;
  QAction* Lock = nullptr;
  QAction* SettingID = nullptr;
  QAction* NetworkSetup = nullptr;
  QAction* TestTone = nullptr;
  QAction* Link = nullptr;
  QAction* Copy = nullptr;
  QAction* ChNameList = nullptr;
  QAction* LanguageSel = nullptr;
  QAction* ChineseSimplified = nullptr;
  QAction* ChineseTraditional = nullptr;
  QAction* English = nullptr;
  QAction* Help = nullptr;
  QAction* Rs232Code = nullptr;
  QAction* MemoShow = nullptr;
  QAction* HidData = nullptr;
  QAction* LockSetup = nullptr;
  QAction* About = nullptr;

  // ===== Window frame
  QScrollArea* scroller = nullptr;
  LPanel* rzgFunction = nullptr;  // the page-button row
  LBmpButton* rzbMenuLink = nullptr;
  LPanel* rzgMain = nullptr;      // the page area
  LPanel* rzgPreset = nullptr;    // the preset bar
  QLabel* lPreset = nullptr;
  QLabel* lbPstNum = nullptr;
  QLabel* lbPstName = nullptr;
  LBmpButton* bStore = nullptr;
  LBmpButton* bRecall = nullptr;
  QLabel* lAddress = nullptr;
  QLabel* lbShowIdNumber = nullptr;
  QLabel* lbShowIp = nullptr;
  QLabel* lbStatus = nullptr;  // invisible: HID detection state

  // ===== Gain page
  QLabel* lbFftGainIn = nullptr;
  QLabel* lbFftGainOut = nullptr;
  QLabel* lbGainInput = nullptr;
  QLabel* lbGainOutput = nullptr;
  LMyFFTDrawPhase* fftDrawGainIn = nullptr;
  LMyFFTDrawPhase* fftDrawGainOut = nullptr;

  // ===== Dialogs, created once by CreateDialogs (in this order)
  TfmHidData* fmHidData = nullptr;
  TfmPeqRst* fmPeqRst = nullptr;
  TfmAbout* fmAbout = nullptr;
  TfmRs232Code* fmRs232Code = nullptr;
  TfmRs232CodeEnglish* fmRs232CodeEnglish = nullptr;
  TfmInformation* fmInformation = nullptr;
  TfmExit* fmExit = nullptr;
  TfmMemo* fmMemo = nullptr;
  TfmFactory* fmFactory = nullptr;
  TfmLockPassWord* fmLockPassWord = nullptr;
  TfmLockSetup* fmLockSetup = nullptr;
  TfmNetwork* fmNetwork = nullptr;
  TfmProcess* fmProcess = nullptr;
  TfmRecallPreset* fmRecallPreset = nullptr;
  TfmStorePreset* fmStorePreset = nullptr;
  TfmStoreName* fmStoreName = nullptr;
  TfmNetworkSetup* fmNetworkSetup = nullptr;
  TfmChannelName* fmChannelName = nullptr;
  TfmTest* fmTest = nullptr;
  TfmLinkSel* fmLinkSel = nullptr;
  TfmChNameList* fmChNameList = nullptr;
  TfmCopy* fmCopy = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Start-up, in the order FormCreate runs them.
  void FormCreate();
  void BuildMenus();
  void BuildFrame();
  void BuildPageRow();
  void BuildPages();
  void BuildChannelPage(int c);
  void BuildGainPage();
  void BuildDelayPage();
  void BuildCompPage();
  void BuildGatePage();
  void BuildMatrixPage();
  void BuildPresetBar();
  void BuildPlots();
  void ResolveControls();
  void CreateEditors();
  void InitTimers();
  void InitLink();
  void UpdateMenuAvailability();
  // The panel pair of a page on rzgMain.
  LGroupBox* MakePlotPanel(int page);
  LGroupBox* MakeParamPanel(int page);
  // The load steps of one input and of one output, in their order.
  void LoadInputToControls(int c);
  void LoadOutputToControls(int c);

  // Handlers.
  void rzbMenuInAClick();
  void rzbMenuLinkClick();
  void tmStartConnectTimer();
  void LanguageMenuClick();
  void ExitClick();
  void Rs232CodeClick();
  void MemoShowClick();
  void HidDataClick();
  void AboutClick();
  void ConnectedClick();
  void NetworkSetupClick();
  void LockClick();
  void LinkClick();
  void CopyClick();
  void TestToneClick();
  void ChNameListClick();
  void bStoreClick();
  void bRecallClick();
  void OnExitConfirmed();
  void OnExitCancelled();
  void ResetChannelEq(int channel);
  void SendFactoryReset();

  // Connection life cycle (MainLink.cpp).
  void StartHandshake(devlink::LinkWorker& worker);
  void SendLinkRequest();
  void tmDisconnectTimer();
  void tmLinkBrokenTimer();
  void tmComScanTimer();
  void PollUsb();
  void HidCtlDeviceUnplug();
  // Disconnect, and the scan dialog again with "Link Broken".
  void LinkBroken();
  void ShowScanDialog();
  // Forgets every operation in progress: a chain broken off by a lost link
  // never continues in the next session.
  void ResetPendingOperations();
  void GoOffline();
  void OnSocketConnecting();
  void OnSocketConnected(const QString& peer);
  void OnTrace(const QString& line);

  // Replies (MainReplies.cpp).
  void OnAcknowledge();
  void OnLinkReply();
  void OnVersionReply(const std::vector<uint8_t>& payload);
  void OnLockStateReply(const std::vector<uint8_t>& payload);
  void OnShortReply(uint8_t code);
  void tmLockPromptTimer();
  void tmUnitErrorTimer();
  // Replies of later parts: the memory header, download and stored-preset blocks.
  void OnEepromHeaderReply(const std::vector<uint8_t>& payload);
  void OnDownloadReply(const std::vector<uint8_t>& payload);
  void OnPresetBlockReply(const std::vector<uint8_t>& payload);
  void DownloadNextPreset(int record);

  // Whole-unit read (MainRead.cpp).
  void OnPresetListReply(const std::vector<uint8_t>& payload);
  void OnPresetNumberReply(int number);
  void OnPresetNameReply(const std::vector<uint8_t>& payload);
  void OnProgramBlockReply(const std::vector<uint8_t>& payload);
  void FinishRead();
  // Right after the reply that ended the read: the window filled, then Ready.
  void ShowReadUnit();
  // A read or a chain that cannot go on ends like a dead link.
  void BreakRead();
  void tmProcessShowTimer();
  void tmInLevelDetTimer();
  int ProgramBlocks() const { return model_.lastProgramBlock() + 1; }

  // The button and panels of a page (null for no page).
  LBmpButton* PageButton(int page) const;
  LGroupBox* PlotPanel(int page) const;
  LGroupBox* ParamPanel(int page) const;
  // The channel whose panels a channel page shows: its own or its leader's.
  int ShownChannel(int c) const;

  const models::ModelParams& model_;
  const PageIndex pages_;
  const StartupOptions options_;
  // Every control that follows the window's size, with its rule.
  WindowLayout layout_;
  // Indexed by page.
  std::vector<LBmpButton*> pageButtons_;
  std::vector<LGroupBox*> plotPanels_;
  std::vector<LGroupBox*> paramPanels_;
  QWidget* content_ = nullptr;  // what the scroll area shows
  int shownPanels_ = 0;         // the page whose panels show (a leader's for a follower)

  std::shared_ptr<devlink::HidBackend> hidBackend_;
  std::unique_ptr<devlink::UsbWatch> usbWatch_;
  // Raised while a reply is being handled inside a worker's hand-over.
  bool inHandOver_ = false;
  // The request code the reply being handled answers (0: none, or not in a hand-over).
  uint8_t AnsweredRequest() const;
  // The codes of the requests the open link still owes an answer.
  std::vector<uint8_t> PendingRequests() const;
  int ReplyTimeout() const;
  // The read's next name index and block number; replies below them are the
  // answers to resends and are dropped.
  int expectedName_ = 0;
  int expectedBlock_ = 0;
  // The read's last block is in; the window is filled right after its reply.
  bool readEnded_ = false;
  bool ReadRunning() const { return State == ConnectionState::Reading && !readEnded_; }
  // Key of the model-rejection box.
  const char* unitErrorKey_ = nullptr;

  // ===== Preset and whole-unit transfers: store and recall, preset files,
  // upload, download and factory default (MainTransfers.cpp, MainStoreRecall.cpp,
  // MainUnitTransfer.cpp, MainPresetFiles.cpp). A disconnect resets all of it.
 public:
  // The chain that runs; at most one at a time, none while the window is idle.
  enum class Transfer { None, Store, Recall, Upload, Download, FactoryDefault, PresetFile };
  Transfer RunningTransfer = Transfer::None;
  // UploadPreset while no upload runs.
  static constexpr int kNoUploadPreset = 255;
  // PresetFileState from a preset file sent online until the level reply that closes it.
  static constexpr int kPresetFileSent = 12;
  // Ready and no chain running: a transfer may start.
  bool TransferIdle() const { return State == ConnectionState::Ready && RunningTransfer == Transfer::None; }

 private:
  void InitTransfers();
  // Every transfer state back to none; called whenever a link ends.
  void ResetTransfers();
  // Offline the user is told to connect first; false also while anything else runs.
  bool TransferMayStart();
  // The chain runs from here, watched step by step.
  void BeginTransfer(Transfer transfer);
  // A chain ended online: none runs any more, and the reply time-out is the phase's again.
  void EndTransfer();
  void RestorePhaseTimeout();
  void PrepareProgress(const char* key, int maximum);
  void SetProgress(int value);
  // Whether a reply of this code is one the running chain waits for.
  bool TransferWaitsFor(uint8_t code) const;
  // File dialogs and the safe save shared by the preset and unit files.
  void ChooseFile(FileDialogRequest::Kind kind, const char* name, const char* titleKey, const QString& filter,
                  std::function<void(const QString&)> chosen);
  struct SaveJob {
    const char* dialogName;  // sdSavePreset, sdSaveUnit
    const char* titleKey;
    QString extension;  // "prs", "unt"
    std::vector<uint8_t> bytes;
    // After a failed write the dialog comes again: what it would save exists nowhere else.
    bool offerAgainAfterFailure;
  };
  void SaveAs(std::shared_ptr<const SaveJob> job);
  void WriteSavedFile(std::shared_ptr<const SaveJob> job, const QString& path);
  void AskBeforeReplacing(const QString& path, std::function<void(bool)> answer);

  // Store and recall (MainStoreRecall.cpp): the handlers are bStoreClick and bRecallClick.

  // Upload, download, factory default (MainUnitTransfer.cpp).
  void UploadClick();
  void UploadUnit();
  void SelectUploadPreset(int preset);
  void NextUploadPreset();
  void FinishUpload();
  void tmUploadTimer();
  void SaveUnitFile();
  void DownloadClick();
  void DownloadUnit(const QString& path);
  void SendDownloadBlock(int presetField, int block);
  void FinishDownload();
  void FactoryDefaultClick();

  // Preset files (MainPresetFiles.cpp).
  void OpenClick();
  void OpenPresetFile(const QString& path);
  void SaveClick();
  void SavePresetFile();
  // Counts the answers to a preset file's frames; the level reply after the
  // last of them closes the progress window.
  void NotePresetFileReply(uint8_t code);
  void OnPresetFileLevelReply();
  // Every channel plot drawn again after a file was opened.
  void RepaintChannelPlots();

  std::shared_ptr<FileChooser> fileChooser_;
  QString lastFileFolder_;             // where the next file dialog starts
  std::vector<uint8_t> uploadedUnit_;  // the unit file an upload read, until it is saved
  bool uploadHeaderPending_ = false;   // the memory header is asked for
  int uploadBlock_ = -1;               // next block of the stored preset being read; -1 none
  int downloadBlock_ = -1;             // block of the record being written that awaits its reply; -1 none
  int downloadWritten_ = 0;            // present records written so far
  int presetFileFrames_ = 0;           // frames of the preset file sent
  int presetFileReplies_ = 0;          // answers to them so far
  // Acknowledgements still due to requests sent before the running chain began.
  int owedAcknowledgements_ = 0;
  // Every chain's steps, from its first request to its end or the end of the link.
  ChainWatchdog chainWatch_{{[this] { return PendingRequests(); }, [this] { BreakRead(); }}};
};
