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
//   MainChannelPages.cpp, MainOverviewPages.cpp  the controls of each page
//   MainPresetBar.cpp the preset bar
//   MainDialogs.cpp   the dialogs and the traffic trace
//   MainLoad.cpp      putting the unit model into the controls

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/model/LUnitControl.h"
#include "comm/model/UnitHost.h"
#include "lang/LangTable.h"
#include "mainwindow/ChannelControls.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/StartupOptions.h"
#include "models/ModelParams.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class LBmpButton;
class LGroupBox;
class LPanel;
class TfmAbout;
class TfmExit;
class TfmFactory;
class TfmHidData;
class TfmInformation;
class TfmMemo;
class TfmPeqRst;
class TfmRs232Code;
class TfmRs232CodeEnglish;

class TfmMain : public QMainWindow, public UnitHost {
  Q_OBJECT
 public:
  // The base size the window is laid out for; smaller windows scroll.
  static constexpr int kBaseWidth = 1118;
  static constexpr int kBaseHeight = 720;
  static constexpr int kNetPort = 9761;

  explicit TfmMain(const models::ModelParams& model, const StartupOptions& options = {},
                   QWidget* parent = nullptr);
  ~TfmMain() override;

  const models::ModelParams& model() const { return model_; }
  const PageIndex& pages() const { return pages_; }
  const StartupOptions& options() const { return options_; }

  // Creates every dialog once; the entry calls it right after the window, so
  // the first model load (during construction) runs before the dialogs exist.
  void CreateDialogs();

  // --- unit-model host
  uint8_t GetDeviceId() const override { return static_cast<uint8_t>(DeviceId); }
  bool IsUpdating() const override { return Updating != 0; }
  void SendCommand(const LCmd& command, int append) override;
  void MarkCurveDirty(int channel) override;
  void SetPresetName(int presetNumber, const PresetName& name) override;

  // --- state operations
  void SetUpdating(int flag) { Updating = flag != 0 ? 1 : 0; }
  void SetExitConfirmed(int value) { ExitConfirmed = value; }
  // Accepted for 1..254 only; shows "ID : n".
  void SetDeviceId(int id);
  // Closes and deletes the open link worker; the one place that does.
  void CloseLink();
  // A second copy of the program asked this one to come forward.
  void BringToFront();

  // --- language
  QString GetLangText(const char* key) const { return Lang.GetLangText(key); }
  QString Language() const { return Lang.Name(); }
  void ApplyLanguage();

  // --- model to view
  void LoadUnitToControls();

  // --- dialogs and trace
  // Shows the information box modally with the text of a key.
  void ShowInformation(const char* key);
  // Adds a trace line when the trace window is shown; user-interface thread.
  void AddTraceLine(const QString& line);
  // The same from any thread: the line is handed to the user-interface thread.
  void PostTraceLine(const std::string& line);

  // --- page switching
  void ShowPage(int page);

  // The per-channel controls, resolved once (index = channel).
  const ChannelControls& Channel(int c) const { return Channels[static_cast<std::size_t>(c)]; }
  // The channel a family control stands for, from its tag; null when the tag
  // names no channel of this model.
  const ChannelControls* ChannelOf(const QObject* sender) const;

  // Holds the updating flag raised for a scope and restores what it was.
  class UpdatingGuard {
   public:
    explicit UpdatingGuard(TfmMain& m) : m_(m), previous_(m.Updating) { m.Updating = 1; }
    ~UpdatingGuard() { m_.Updating = previous_; }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

   private:
    TfmMain& m_;
    int previous_;
  };

  // ===== Main window state
  std::unique_ptr<LUnitControl> UnitControl;
  // The link workers (USB, serial, network) join with the connection life
  // cycle; at most one is open, and CloseLink closes it.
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
  std::array<uint8_t, 70> LastNetFrame{};
  int LastNetFrameLength = 0;
  int AutoSetting = 0;
  // Channel-editor state.
  int DraggedMarker = -1;
  int CompOutShown = 0;  // the output the Comp page shows (channel index)
  int GateInShown = 0;   // the input the Gate page shows
  std::vector<ChannelControls> Channels;

  // ===== Timers (one-shot unless noted)
  QTimer tmStartConnect;
  QTimer tmDisconnect;
  QTimer tmLinkBroken;
  QTimer tmComScan;
  QTimer tmLockPrompt;
  QTimer tmProcessShow;
  QTimer tmUpload;
  QTimer tmInLevelDet;  // repeating: the level poll
  QTimer tmEqCurve;
  QTimer tmHpLpCurve;
  QTimer tmMouseEqCurve;
  QTimer tmCompDisp;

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

  // ===== Overview pages
  QLabel* lbFftGainIn = nullptr;
  QLabel* lbFftGainOut = nullptr;
  QLabel* lbGainInput = nullptr;
  QLabel* lbGainOutput = nullptr;
  QLabel* lbFftDelayIn = nullptr;
  QLabel* lbFftDelayOut = nullptr;
  QLabel* lbDelayInput = nullptr;
  QLabel* lbDelayOutput = nullptr;
  QLabel* lbDelayUnit = nullptr;
  LBmpButton* rzbUnit0 = nullptr;
  LBmpButton* rzbUnit1 = nullptr;
  LBmpButton* rzbUnit2 = nullptr;
  QLabel* lbCompName = nullptr;
  QLabel* lbGateName = nullptr;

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

 protected:
  void closeEvent(QCloseEvent* event) override;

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
  void ResolveControls();
  void InitTimers();
  void UpdateMenuAvailability();
  // A panel pair of a page on rzgMain.
  LGroupBox* MakePlotPanel(const QString& page);
  LGroupBox* MakeParamPanel(const QString& page);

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
  void OnExitConfirmed();
  void OnExitCancelled();
  void ResetChannelEq(int channel);
  void SendFactoryReset();

  // Page lookups by name, for the page switch.
  LBmpButton* PageButton(int page) const;
  LGroupBox* PlotPanel(int page) const;
  LGroupBox* ParamPanel(int page) const;
  // The channel whose panels a channel page shows: its own or its leader's.
  int ShownChannel(int c) const;

  const models::ModelParams& model_;
  const PageIndex pages_;
  const StartupOptions options_;
};
