#pragma once
// The processor session: the link to one processor and everything said over
// it. It owns the unit model (it is the model's host), the link workers (USB,
// serial, network), the TCP socket and the USB watch, the connection's state
// machine, the reply dispatcher with its acknowledgement chain, the handshake
// with the model check and the lock exchange, the whole-unit read, the level
// poll and the transfer chains with their deadlines.
//
// It knows no window: it reports by signals and is asked to act through its
// public functions. No signal is meant to open a modal window from inside a
// reply; those that come from a reply are noted, and a listener defers such
// work (the session itself defers what it must, by its own timers).
//
// The class is spread over files by role:
//   ProcessorSession.cpp  construction, the unit-model host, the state
//   SessionLink.cpp       the workers: opening, sending, closing, dead links,
//                         the TCP socket and the USB watch
//   SessionReplies.cpp    the reply dispatcher, the acknowledgement chain, the
//                         handshake and the lock exchange
//   SessionRead.cpp       the whole-unit read and the level poll
//   SessionChains.cpp     store, recall, upload, download, factory default
//                         and the preset file sent online

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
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
#include "comm/protocol/Commands.h"
#include "models/ModelParams.h"
#include "session/ChainWatchdog.h"
#include "session/SessionOptions.h"
#include "session/SessionState.h"

class ProcessorSession : public QObject, public UnitHost, public CommandSink {
  Q_OBJECT
 public:
  // UploadPreset while no upload runs.
  static constexpr int kNoUploadPreset = 255;
  // The password verdict while one is awaited (DialogHost::kVerdictAwaited).
  static constexpr int kVerdictWaiting = 255;

  ProcessorSession(const models::ModelParams& model, const SessionOptions& options, QObject* parent = nullptr);
  ~ProcessorSession() override;
  ProcessorSession(const ProcessorSession&) = delete;
  ProcessorSession& operator=(const ProcessorSession&) = delete;

  const models::ModelParams& Model() const { return model_; }
  // The link side comes alive: the first look at the USB device and its watch.
  void Start();

  // --- the unit model and its host; the command sink of the editors (the
  // requests no unit-model setter makes)
  LUnitControl& Unit() { return *unit_; }
  const LUnitControl& Unit() const { return *unit_; }
  uint8_t GetDeviceId() const override { return static_cast<uint8_t>(deviceId_); }
  // Accepted for 1..254 only (false otherwise); the open worker is told.
  bool SetDeviceId(int id);
  // Raised while the window puts the model into its controls: the model's
  // setters store without sending. Raise it only with an UpdatingGuard.
  int& UpdatingFlag() { return updating_; }
  bool IsUpdating() const override { return updating_ != 0; }
  // Builds the frame and queues it on the open worker (serial, then USB, then
  // network); with none open it goes nowhere.
  void SendCommand(const LCmd& command, int append) override;
  void MarkCurveDirty(int channel) override { emit curveDirty(channel); }
  void SetPresetName(int presetNumber, const PresetName& name) override { emit presetNameChanged(presetNumber, name); }
  // The processor's current preset (0 = F00, 1..30).
  int CurrentPreset() const { return currentPreset_; }

  // --- the state
  SessionState State() const { return machine_.State(); }
  Chain RunningChain() const { return machine_.RunningChain(); }
  AckStep PendingAck() const { return machine_.PendingAck(); }
  bool IsLinked() const override { return machine_.IsLinked(); }
  bool IsOnline() const { return machine_.IsOnline(); }
  // A processor answered the model query in this attempt.
  bool ConnectResult() const { return machine_.Answered(); }
  // Ready and no chain running: a transfer may start.
  bool TransferIdle() const { return machine_.Idle(); }
  // The whole-unit read runs and its last block is not in yet.
  bool ReadRunning() const { return State() == SessionState::Reading && !readEnded_; }
  // The scan dialog is shown: a link that ends goes back to Scanning, and a
  // frame of another device ends the attempt.
  void SetScanShown(bool shown);
  // The scan dialog is about to show: Offline becomes Scanning.
  void NoteScanShown();
  // The link button starts a scan.
  void NoteRescan();

  // --- the link (SessionLink.cpp)
  // The open worker, tried in the order serial, USB, network; null when none.
  devlink::LinkWorker* OpenWorker() const;
  devlink::QtLinkOwner* LinkOwner() const { return linkOwner_; }
  devlink::QtTcpLink* Socket() const { return socket_; }
  void SetReplyTimeout(int ms);
  void SetResendLimit(int n);
  void SetKeepAliveHold(bool hold);
  // No worker is open, or the open one has nothing in flight or waiting.
  bool LinkIdle() const;
  // Closes and deletes the open worker; the one place that does. Inside a
  // reply's hand-over it is deferred until the hand-over is over.
  void CloseLink();
  // Closes the worker and forgets every operation; after an answered attempt
  // the session goes offline (wentOffline).
  void Disconnect();
  // The same 300 ms from now, then hungUp.
  void DisconnectSoon();
  uint32_t NetworkAddress() const { return deviceIp_; }
  // Takes the address; the socket follows it at once unless a network link is open.
  void SetNetworkAddress(uint32_t address);
  // Connects the socket to the network address (before every scan).
  void OpenNetwork();
  devlink::UsbPresence ProbeUsbDevice();
  // The serial ports to try, in the order of their port number.
  QStringList SerialPorts() const;
  // The scan's candidates: each opens a worker and sends the link request.
  void ConnectUsb();
  void ConnectNet();
  void ConnectCom(const QString& port);
  // The scan was left for working alone: a candidate being tried is let go.
  void EnterDemoMode();
  // The port of the serial link last tried.
  QString ComPortName() const { return comPortName_; }
  // The processor's HID device was attached at the last look.
  bool HidDevicePresent() const { return hidDevice_; }
  // The serial link may resend a lost frame once more (every page change).
  void AllowSerialResend() {
    if (commProc_) commProc_->SetForcedResend(1);
  }
  // Trace lines are made only while somebody looks.
  void SetTraceEnabled(bool on);
  // A dead link reported by a worker; reports of a worker no longer open are dropped.
  void OnLinkError(const devlink::LinkError& error);

  // --- replies (SessionReplies.cpp); run inside the worker's hand-over
  void OnDeviceReply(const BSTM& frame);
  // The password typed into the unlock prompt; the verdict follows.
  void SubmitPassword(const Password& password);
  // 0 wrong, 1 right, kVerdictWaiting while awaited.
  int PasswordVerdict() const { return passwordVerdict_; }

  // --- the read and the level poll (SessionRead.cpp)
  // Asks for the preset list: the whole-unit read begins, watched as a chain.
  void StartUnitRead(int append);
  // The next acknowledgement starts reading the whole unit again.
  void RereadOnNextAck() { machine_.ExpectAck(AckStep::Reread); }
  bool LevelPollRunning() const { return levelPoll_.isActive(); }
  // The level requests go out every 300 ms from now (the read's end starts them).
  void StartLevelPoll() { levelPoll_.start(); }
  // No more level requests; the meters keep what they show.
  void PauseLevelPoll() { levelPoll_.stop(); }
  // No more level requests, and every meter dark (levelsReset).
  void StopLevelPoll();

  // --- transfer chains (SessionChains.cpp)
  enum class ChainStart { Started, NotLinked, Busy, Refused, NothingStored };
  // Whether a chain may start now; when it may, the link is made ready for
  // it (no idle keep-alive between its steps).
  ChainStart PrepareChain();
  // Preset index 0..29 of the store list, under a 14-character name.
  ChainStart StorePreset(int index, const PresetName& name);
  // Preset 0 (F00) to 30.
  ChainStart RecallPreset(int preset);
  // Every stored preset and the memory header; unitUploaded follows.
  ChainStart UploadUnit();
  // A unit file's bytes; Refused (nothing sent) when the file cannot be
  // written whole.
  ChainStart DownloadUnit(const std::vector<uint8_t>& fileBytes);
  ChainStart FactoryDefault();
  // A preset file into the unit model; online its frames are sent under a
  // chain (the progress window closes on the level reply after the last
  // answer). Call it with the updating flag raised; `data` is a checked
  // file's program (PresetFileData::data).
  void ApplyPresetFile(const std::vector<uint8_t>& data);
  int PresetFileFrames() const { return presetFileFrames_; }
  // Where the chains stand, read-only (for tests and diagnostics): the preset
  // an upload reads (kNoUploadPreset when none), the record a download
  // writes (0 when none) and the download's staged records (31, each of the
  // image size + 10).
  int UploadingPreset() const { return uploadPreset_; }
  int DownloadingRecord() const { return downloadRecord_; }
  const std::vector<std::vector<uint8_t>>& StagedRecords() const { return unitRecords_; }

 signals:
  void stateChanged(SessionState state);
  // --- the scan
  // The attempt ended: ConnectResult tells how (from a reply or a worker's report).
  void attemptEnded();
  void usbAccessDenied();
  // A serial port would not open.
  void serialPortFailed();
  void socketConnecting();
  void socketConnected(const QString& peer);
  void usbArrived();
  void usbRemoved();
  // --- the connection (from a reply)
  void unitAccepted();
  void unitRejected(const char* key);
  // --- outside any reply
  void lockPromptDue();
  void passwordVerdict(int verdict);
  // The read's progress window is due (the read runs 100 ms already).
  void readProgressDue();
  // The read's unit is in the model: the window shows it (outside any reply).
  void unitRead();
  // After unitRead, when the read was this session's: online and idle.
  void ready();
  void levelsArrived(const std::vector<uint8_t>& payload);
  void levelsReset();
  void presetNameChanged(int presetNumber, const PresetName& name);
  void curveDirty(int channel);
  // The link went away after an answered attempt: the window shows offline.
  void wentOffline();
  // A dead link, a broken read or chain, a lost USB device: after wentOffline
  // the scan is offered again with "Link Broken".
  void linkLost();
  // A disconnect asked for (DisconnectSoon) has happened.
  void hungUp();
  // Every operation in progress was forgotten (the link ended).
  void operationsReset();
  // --- progress of the read and the chains
  void progressPrepared(const char* statusKey, int maximum);
  void progressMoved(int value);
  void progressClosed();
  void chainStarted(Chain chain);
  // A chain ended online (a download once its last block is written).
  void chainEnded(Chain chain);
  // An upload's unit file, to be saved (outside any reply).
  void unitUploaded(const std::vector<uint8_t>& bytes);
  void traceLine(const QString& line);

 private:
  void Apply(SessionMachine::Event event, Chain chain = Chain::None);

  // The link (SessionLink.cpp).
  void InitLink();
  void StartHandshake(devlink::LinkWorker& worker);
  void SendLinkRequest();
  void AttemptFailed();
  void PollUsb();
  void HidDeviceUnplugged();
  void ResetPendingOperations();
  void GoOffline();
  void LinkBroken();
  void tmDisconnectTimer();
  void tmLinkBrokenTimer();
  void tmComScanTimer();
  uint8_t AnsweredRequest() const;
  std::vector<uint8_t> PendingRequests() const;
  int ReplyTimeout() const;

  // Replies (SessionReplies.cpp).
  void OnAcknowledge();
  void OnLinkReply();
  void OnVersionReply(const std::vector<uint8_t>& payload);
  void OnLockStateReply(const std::vector<uint8_t>& payload);
  void OnShortReply(uint8_t code);
  void tmLockPromptTimer();

  // The read (SessionRead.cpp).
  void OnPresetListReply(const std::vector<uint8_t>& payload);
  void OnPresetNumberReply(int number);
  void OnPresetNameReply(const std::vector<uint8_t>& payload);
  void OnProgramBlockReply(const std::vector<uint8_t>& payload);
  void FinishRead();
  void ShowReadUnit();
  // A read or a chain that cannot go on ends like a dead link.
  void BreakRead();
  void tmProcessShowTimer();
  void tmInLevelDetTimer();
  void OnLevelReply(const std::vector<uint8_t>& payload);
  int ProgramBlocks() const { return model_.lastProgramBlock() + 1; }

  // The chains (SessionChains.cpp).
  void ResetTransfers();
  void BeginTransfer(Chain chain);
  void EndTransfer();
  void RestorePhaseTimeout();
  bool TransferWaitsFor(uint8_t code) const;
  void OnEepromHeaderReply(const std::vector<uint8_t>& payload);
  void SelectUploadPreset(int preset);
  void OnPresetBlockReply(const std::vector<uint8_t>& payload);
  void NextUploadPreset();
  void FinishUpload();
  void DownloadNextPreset(int record);
  void SendDownloadBlock(int presetField, int block);
  void OnDownloadReply(const std::vector<uint8_t>& payload);
  void FinishDownload();
  void NotePresetFileReply(uint8_t code);
  void OnPresetFileLevelReply();
  void StopPollForChain();

  const models::ModelParams& model_;
  const SessionOptions options_;
  std::unique_ptr<LUnitControl> unit_;
  SessionMachine machine_;
  int deviceId_ = 1;
  int updating_ = 0;
  int currentPreset_ = 0;
  uint32_t deviceIp_ = 0;
  QString comPortName_;
  bool scanShown_ = false;
  bool traceEnabled_ = false;
  int passwordVerdict_ = 0;

  // The link workers; at most one is open, and CloseLink closes it.
  std::unique_ptr<devlink::LUsbProc> usbProc_;
  std::unique_ptr<devlink::LCommProc> commProc_;
  std::unique_ptr<devlink::LNetProc> netProc_;
  devlink::QtLinkOwner* linkOwner_ = nullptr;  // runs replies, errors and trace lines on this thread
  devlink::QtTcpLink* socket_ = nullptr;
  std::shared_ptr<devlink::HidBackend> hidBackend_;
  std::unique_ptr<devlink::UsbWatch> usbWatch_;
  bool hidDevice_ = false;
  // Raised while a reply is being handled inside a worker's hand-over.
  bool inHandOver_ = false;

  // Timers (one-shot unless noted), named as the handlers they run.
  QTimer disconnect_{this};   // tmDisconnect
  QTimer linkBroken_{this};   // tmLinkBroken
  QTimer comScan_{this};      // tmComScan
  QTimer lockPrompt_{this};   // tmLockPrompt
  QTimer processShow_{this};  // tmProcessShow
  QTimer upload_{this};       // tmUpload
  QTimer levelPoll_{this};    // tmInLevelDet, repeating: the level poll
  QTimer usbPoll_{this};      // tmUsbWatch, repeating

  // The read's next name index and block number; replies below them are the
  // answers to resends and are dropped.
  int expectedName_ = 0;
  int expectedBlock_ = 0;
  // The read's last block is in; the window is filled right after its reply.
  bool readEnded_ = false;

  // The chains' data. A disconnect resets all of it.
  int uploadPreset_ = kNoUploadPreset;
  bool uploadHeaderPending_ = false;  // the memory header is asked for
  int uploadBlock_ = -1;              // next block of the stored preset being read; -1 none
  int uploadDone_ = 0;                // presets read so far, after the first
  std::vector<uint8_t> uploadedUnit_; // the unit file an upload read, until it is handed on
  std::vector<std::vector<uint8_t>> unitRecords_;  // 31 records of image size + 10
  std::array<uint8_t, 50> blockBuffer_{};
  std::array<uint8_t, 18> unitHeader_{};
  int downloadRecord_ = 0;
  int downloadBlock_ = -1;    // block of the record being written that awaits its reply; -1 none
  int downloadWritten_ = 0;   // present records written so far
  int presetFileFrames_ = 0;  // frames of the preset file sent
  int presetFileReplies_ = 0; // answers to them so far
  // Acknowledgements still due to requests sent before the running chain began.
  int owedAcknowledgements_ = 0;
  // Every chain's steps, from its first request to its end or the end of the link.
  ChainWatchdog chainWatch_{{[this] { return PendingRequests(); }, [this] { BreakRead(); }}};
};
