#pragma once
// The main window: the menus, the page-button row with its pages, the preset
// bar, the dialogs it owns and the shut-down through the exit dialog. It owns
// one processor session (src/session/), shows what the session signals and
// asks it to act.
//
// The class is spread over files by role:
//   MainCore.cpp      construction, start-up, shut-down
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
//   MainSession.cpp   what the session signals, shown: the scan, the lock
//                     prompt, going online and offline, the read's progress
//   MainTransfers.cpp the transfers' buttons and menu items, the progress
//                     window, and the file dialogs with the safe save of a
//                     preset or unit file

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/model/LUnitControl.h"
#include "dialogs/DialogHost.h"
#include "lang/LangTable.h"
#include "mainwindow/ChannelControls.h"
#include "mainwindow/ControlsLock.h"
#include "mainwindow/FileChooser.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/StartupOptions.h"
#include "mainwindow/UpdatingGuard.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/editors/EditorHost.h"
#include "models/ModelParams.h"
#include "session/ProcessorSession.h"

namespace curves {
class CurveWorkers;
class Plot;
struct ChannelSettings;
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
class QDialog;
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


class TfmMain : public QMainWindow, public DialogHost, public EditorHost {
  Q_OBJECT
  // First of all members, so that it goes last of them: the editors and the
  // window's other parts may still reach it while they go.
  std::unique_ptr<ProcessorSession> session_;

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
  // The processor session the window shows.
  ProcessorSession& Session() { return *session_; }
  const ProcessorSession& Session() const { return *session_; }

  // From here on the dialogs are offered: the menu items and buttons that
  // open them are available, and each dialog is made when first needed (its
  // first opening, or the first news it must keep). The entry calls it right
  // after the window, so the first model load (during construction) reaches
  // no dialog.
  void OfferDialogs();
  // The offered dialog of that objectName, made now if it was not yet; null
  // for no such name, or before the dialogs are offered. For tests that reach
  // a dialog by its name, as opening it would make it.
  Q_INVOKABLE QDialog* MakeDialog(const QString& objectName);
  // Every offered dialog made, in the order the window once made them all.
  Q_INVOKABLE void MakeAllDialogs();

  // --- editor host (and the dialogs' host)
  const models::ModelParams& Model() const override { return model_; }
  LUnitControl& Unit() override { return session_->Unit(); }
  // The session builds and queues the editors' requests.
  CommandSink& Commands() override { return *session_; }
  UpdatingGuard RaiseUpdating() override { return UpdatingGuard(session_->UpdatingFlag()); }
  bool IsUpdating() const override { return session_->IsUpdating(); }
  bool IsInitialising() const override { return Initialising != 0; }
  const WindowControls& Controls() const override { return Form; }
  uint8_t GetDeviceId() const override { return session_->GetDeviceId(); }
  // Straight to the session's link.
  void SendCommand(const LCmd& command, int append) override { session_->SendCommand(command, append); }
  void MarkCurveDirty(int channel) override;
  void OpenPage(int page) override;
  int LaidOutExtraHeight() const override { return ExtraHeight; }
  void ShowChannelNameDialog(int c, const QString& name) override;
  curves::Plot* ChannelPlot(int c) override;
  curves::Plot* GainPagePlot(bool outputs) override;
  void ShowEqResetDialog(int c) override;
  void PauseLevelPoll() override { session_->PauseLevelPoll(); }
  void RereadOnNextAck() override { session_->RereadOnNextAck(); }
  void FocusLinkButton() override;
  void ReloadControls() override { LoadUnitToControls(); }
  void SetOverlayButtonsVisible(int c, bool visible) override;

  // --- dialog host: what the dialogs ask, mostly of the session
  void SetExitConfirmed(int value) { ExitConfirmed = value; }
  // Accepted for 1..254 only; shows "ID : n" and tells the session.
  void SetDeviceId(int id) override;
  bool IsLinked() const override { return session_->IsLinked(); }
  bool IsOnline() const override { return session_->IsOnline(); }
  bool LinkIdle() const override { return session_->LinkIdle(); }
  void Disconnect() override { session_->Disconnect(); }
  void StopLevelPoll() override { session_->StopLevelPoll(); }
  uint32_t NetworkAddress() const override { return session_->NetworkAddress(); }
  void SetNetworkAddress(uint32_t address) override;
  void OpenNetwork() override { session_->OpenNetwork(); }
  UsbAccess ProbeUsbDevice() override;
  QStringList SerialPorts() override { return session_->SerialPorts(); }
  void ConnectUsb() override { session_->ConnectUsb(); }
  void ConnectNet() override { session_->ConnectNet(); }
  void ConnectCom(const QString& port) override { session_->ConnectCom(port); }
  bool ConnectResult() const override { return session_->ConnectResult(); }
  void SubmitPassword(const Password& password) override { session_->SubmitPassword(password); }
  int PasswordVerdict() const override { return session_->PasswordVerdict(); }
  void EnterDemoMode() override;
  void OpenNetworkSetup() override { NetworkSetupClick(); }
  void CloseProgress() override;
  bool StorePreset(int index, const PresetName& name) override;
  void RecallPreset(int preset) override;
  void StartUnitRead(int append) override { session_->StartUnitRead(append); }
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

  // --- page switching and layout
  void ShowPage(int page);
  // A channel page's content (its plot panel's and parameter panel's
  // controls) is built when the page, or a follower's page showing it, is
  // first shown: laid out for the window's size, captioned in the current
  // language, connected to its editors and filled from the unit model.
  // Until then the unit model holds what the page would show.
  void BuildChannelPage(int c);
  bool IsChannelPageBuilt(int c) const { return model_.isChannel(c) && Channel(c).pageBuilt; }
  // The Comp, Delay, Matrix and Gate pages likewise: built when first shown,
  // laid out, captioned, placed in the focus order, attached to their editors
  // and filled from the unit model as if built with the window, their meters
  // showing the last levels. Until then the unit model holds what they show.
  void BuildOverviewPage(int page);
  // Every page's controls are there (the Gain page's always are).
  bool IsPageBuilt(int page) const;
  // Every page built, for tests and benchmarks that reach every control of
  // the window by its name.
  Q_INVOKABLE void BuildAllPages();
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

  // What tests and benchmarks may read of the window's state.
  int ShownPage() const { return CurrentPage; }
  bool IsExitConfirmed() const { return ExitConfirmed != 0; }

  // The one public data member: the channel editors, one a block, created
  // with the window and living as long as it (editor tests and benchmarks
  // drive a block of a real window through them, and the editors own their
  // state: the page's shown channel, the dragged plot marker, the curve
  // timers). Nothing else of the window is reached but through its functions
  // and the objectNames of its parts.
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Every dialog by its object name and how it is made, in the order the
  // window once made them all.
  struct NamedDialog {
    const char* objectName;
    QDialog* (*make)(TfmMain&);
  };
  static const NamedDialog kDialogs[];

  // ===== Main window state
  LLanguage Lang;
  int Initialising = 0;
  int ExitConfirmed = 0;
  int CurrentPage = 0;
  int ExtraHeight = 0;
  LayoutSize laidOut_;  // the size the window was last laid out for
  // Every control the editors reach, resolved once.
  WindowControls Form;
  // One curve holder a response plot: the channels' (index = channel), then
  // the Gain page's input and output plots.
  std::vector<std::unique_ptr<curves::Plot>> Plots;
  std::vector<LMyFFTDrawPhase*> PlotControls;  // the plot control of each Plot
  // The threads a load works the built pages' curves out on (made with the
  // first load that has more than one built page).
  std::unique_ptr<curves::CurveWorkers> curveWorkers_;


  // ===== Timers (one-shot), children of the window so that tests find them by name
  QTimer tmStartConnect{this};
  // The model-rejection box, opened after the reply that caused it has been
  // handed back (1 ms).
  QTimer tmUnitError{this};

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

  // ===== Dialogs, each made once by its accessor below (null until then)
  bool dialogsOffered_ = false;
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

  // The dialogs' accessors: each makes its dialog on first use once the
  // dialogs are offered, and returns null before. The two preset lists and
  // the preset name dialog they share are made together.
  TfmHidData* HidDataDialog();
  TfmPeqRst* PeqRstDialog();
  TfmAbout* AboutDialog();
  TfmRs232Code* Rs232CodeDialog();
  TfmRs232CodeEnglish* Rs232CodeEnglishDialog();
  TfmLockPassWord* LockPassWordDialog();
  TfmLockSetup* LockSetupDialog();
  TfmNetwork* NetworkDialog();
  TfmProcess* ProcessDialog();
  TfmInformation* InformationDialog();
  TfmExit* ExitDialog();
  TfmMemo* MemoDialog();
  TfmRecallPreset* RecallPresetDialog();
  TfmChannelName* ChannelNameDialog();
  TfmStorePreset* StorePresetDialog();
  TfmFactory* FactoryDialog();
  TfmTest* TestDialog();
  TfmLinkSel* LinkSelDialog();
  TfmStoreName* StoreNameDialog();
  TfmNetworkSetup* NetworkSetupDialog();
  TfmChNameList* ChNameListDialog();
  TfmCopy* CopyDialog();
  void MakePresetLists();

  // Start-up, in the order FormCreate runs them.
  void FormCreate();
  void BuildMenus();
  void BuildFrame();
  void BuildPageRow();
  void BuildPages();
  void BuildChannelPageContent(int c);
  // Channel c's band and crossover curves from the table and the model, and
  // its total summed and drawn once after them.
  void RefreshChannelCurves(int c);
  // The same for every channel whose page is built, the curves of the
  // channels worked out side by side, then drawn one channel after another.
  void RefreshBuiltChannelCurves();
  // What channel c's curves are made of: its table's bands (the model's
  // while it has none) and the model's crossover filters.
  curves::ChannelSettings ChannelCurveSettings(int c) const;
  // The page's new controls moved in the focus order to where they would
  // have been had they been made with the window (after what comes before
  // its plot panel); `lastBefore` was the last in the order before building.
  void PlaceInFocusOrder(QWidget* lastBefore, QWidget* plotPanel);
  // The captions of a channel page's own controls.
  void ApplyPageLanguage(const ChannelControls& c);
  // The load steps of a channel page built after the window's loads.
  void LoadChannelPage(int c);
  void BuildGainPage();
  // The controls of an overview page, into its panels.
  void BuildDelayPage();
  void BuildCompPage();
  void BuildGatePage();
  void BuildMatrixPage();
  // What an overview page built late needs, in the steps the window's own
  // start-up runs: its channels' controls found, its captions, its editor
  // attached and its load steps.
  void ResolveOverviewPage(int page);
  void ApplyOverviewLanguage(int page);
  void AttachOverviewPage(int page);
  // The captions of the Delay page, and of a channel's column on the Comp or Gate page.
  void ApplyDelayLanguage();
  void ApplyDynamicsLanguage(const ChannelControls& c);
  void BuildPresetBar();
  void BuildPlots();
  void ResolveControls();
  void CreateEditors();
  void InitTimers();
  void ConnectSession();
  void InitTransfers();
  void UpdateMenuAvailability();
  // The one filter every page panel gets (HiddenPanelBlockFilter).
  QObject* HiddenPanelFilter();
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

  // What the session signals (MainSession.cpp).
  void ShowScanDialog();
  void OnUsbRemoved();
  void OnUnitAccepted();
  void OnUnitRejected(const char* key);
  void tmUnitErrorTimer();
  void OnLockPromptDue();
  void OnReady();
  void OnWentOffline();
  void OnLinkLost();
  void OnOperationsReset();
  void OnSocketConnecting();
  void OnSocketConnected(const QString& peer);
  void OnChainStarted(Chain chain);
  void OnChainEnded(Chain chain);
  void ShowProgress();
  void SetPresetName(int presetNumber, const PresetName& name);
  void ResetLevelMeters();

  // The panels of a page (a follower's: its leader's) shown in place of those on show.
  void ShowPagePanels(int page);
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
  // Installed on every page panel (the modal windows' block and unblock).
  QObject* hiddenPanelFilter_ = nullptr;
  QWidget* content_ = nullptr;  // what the scroll area shows
  // The controls out of reach while a download runs.
  ControlsLock controlsLock_;
  int shownPanels_ = 0;         // the page whose panels show (a leader's for a follower)
  // Indexed by page: the Comp, Delay, Matrix or Gate page's controls are built.
  std::vector<bool> overviewBuilt_;
  // Key of the model-rejection box.
  const char* unitErrorKey_ = nullptr;

  // ===== Preset and whole-unit transfers (MainTransfers.cpp): the window's
  // side of them, the chains themselves are the session's.
  void PrepareProgress(const char* key, int maximum);
  void SetProgress(int value);
  // Offline the user is told to connect first; false also while anything else runs.
  bool TransferMayStart();
  // What a chain's start means for the user: told to connect first, or that
  // nothing is stored; true when the chain runs.
  bool Started(ProcessorSession::ChainStart start);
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
  void UploadClick();
  void SaveUnitFile(const std::vector<uint8_t>& bytes);
  void DownloadClick();
  void DownloadUnit(const QString& path);
  void FactoryDefaultClick();
  void OpenClick();
  void OpenPresetFile(const QString& path);
  void SaveClick();
  // Every channel plot drawn again after a file was opened.
  void RepaintChannelPlots();

  std::shared_ptr<FileChooser> fileChooser_;
  QString lastFileFolder_;  // where the next file dialog starts
};
