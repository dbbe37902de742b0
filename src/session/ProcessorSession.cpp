// Construction, the unit-model host and the state.

#include "session/ProcessorSession.h"

ProcessorSession::ProcessorSession(const models::ModelParams& model, const SessionOptions& options, QObject* parent)
    : QObject(parent), model_(model), options_(options) {
  setObjectName(QStringLiteral("session"));
  hidBackend_ = options_.hidBackend ? options_.hidBackend
                                    : std::shared_ptr<devlink::HidBackend>(devlink::CreateHidapiBackend());
  struct TimerSetup {
    QTimer* timer;
    const char* name;
    int ms;
    bool repeating;
  };
  const TimerSetup setups[] = {
      {&disconnect_, "tmDisconnect", 300, false},   {&linkBroken_, "tmLinkBroken", 300, false},
      {&comScan_, "tmComScan", 1, false},           {&lockPrompt_, "tmLockPrompt", 1000, false},
      {&processShow_, "tmProcessShow", 100, false}, {&upload_, "tmUpload", 300, false},
      {&levelPoll_, "tmInLevelDet", 300, true},     {&usbPoll_, "tmUsbWatch", 500, true},
  };
  for (const TimerSetup& s : setups) {
    s.timer->setObjectName(QString::fromLatin1(s.name));
    s.timer->setInterval(s.ms);
    // A one-shot timer is stopped before its handler runs, as if the handler
    // disabled it first.
    s.timer->setSingleShot(!s.repeating);
  }
  connect(&disconnect_, &QTimer::timeout, this, &ProcessorSession::tmDisconnectTimer);
  connect(&linkBroken_, &QTimer::timeout, this, &ProcessorSession::tmLinkBrokenTimer);
  connect(&comScan_, &QTimer::timeout, this, &ProcessorSession::tmComScanTimer);
  connect(&lockPrompt_, &QTimer::timeout, this, &ProcessorSession::tmLockPromptTimer);
  connect(&processShow_, &QTimer::timeout, this, &ProcessorSession::tmProcessShowTimer);
  connect(&levelPoll_, &QTimer::timeout, this, &ProcessorSession::tmInLevelDetTimer);
  connect(&usbPoll_, &QTimer::timeout, this, &ProcessorSession::PollUsb);
  connect(&upload_, &QTimer::timeout, this, [this] {
    // The save dialog opens from here, never from inside a reply.
    if (!uploadedUnit_.empty()) emit unitUploaded(uploadedUnit_);
  });

  // The unit model, holding the default preset.
  unit_ = std::make_unique<LUnitControl>(model_, *this);
  unitRecords_.assign(31, std::vector<uint8_t>(static_cast<std::size_t>(model_.imageSize() + 10), 0));
  // The processor's network address; nothing is sent until a scan.
  deviceIp_ = ParseDottedAddress(options_.networkAddress);
  InitLink();
}

ProcessorSession::~ProcessorSession() { CloseLink(); }

void ProcessorSession::Start() {
  PollUsb();
  usbPoll_.start();
}

bool ProcessorSession::SetDeviceId(int id) {
  if (id < 1 || id > 254) return false;
  deviceId_ = id;
  if (devlink::LinkWorker* w = OpenWorker()) w->SetDeviceId(static_cast<uint8_t>(id));
  return true;
}

void ProcessorSession::Apply(SessionMachine::Event event, Chain chain) {
  const SessionState before = machine_.State();
  if (machine_.On(event, chain) && machine_.State() != before) emit stateChanged(machine_.State());
}

void ProcessorSession::SetScanShown(bool shown) { scanShown_ = shown; }

void ProcessorSession::NoteScanShown() { Apply(SessionMachine::Event::ScanShown); }

void ProcessorSession::NoteRescan() { Apply(SessionMachine::Event::RescanStarted); }
