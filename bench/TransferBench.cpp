// The whole-unit transfers of an HT5533 with 30 stored presets, and a preset
// file opened online, through the real window against the simulated processor
// on loopback TCP. Each chain's time is set against its number of frames times
// the round trip of one frame, measured the same way just before it: a chain
// that adds nothing to the round trips it waits for has a ratio of 1.
//   transfer_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "FakeHid.h"
#include "RecordingHost.h"
#include "SimDevice.h"
#include "SimTcpServer.h"
#include "comm/files/UnitFiles.h"
#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/FileChooser.h"
#include "mainwindow/TfmMain.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every file dialog at once with the path set last.
class InstantChooser : public FileChooser {
 public:
  void Choose(QWidget*, const FileDialogRequest&, std::function<void(const QString&)> done) override { done(answer); }
  QString answer;
};

// The window connected to an HT5533 with every preset stored. Each reply is
// handed to the window as usual, then `wake` decides whether the waiting loop
// may stop: the end of a chain is seen the moment its last reply is handled.
class Bench {
 public:
  Bench() : device_(models::Ht5533()), server_(device_) {
    RecordingHost quiet;
    quiet.updating = true;
    for (int n = 1; n <= 30; ++n) {
      LUnitControl p(models::Ht5533(), quiet);
      p.SetGain(0, static_cast<unsigned>(n));
      device_.StorePreset(n, p.Image());
    }
    StartupOptions o;
    o.networkAddress = QStringLiteral("127.0.0.1");
    o.networkPort = server_.Port();
    o.listSerialPorts = [] { return QStringList(); };
    auto hid = std::make_shared<sim::FakeHidBackend>(device_);
    hid->SetPresent(false);
    o.hidBackend = hid;
    o.fileChooser = chooser_;
    w_ = CreateEditor(models::Ht5533(), o);
    w_->LinkOwner->setFrameHandler([this](const BSTM& frame, uint32_t) {
      w_->OnDeviceReply(frame);
      ++replies_;
      if (frame.size() > 5 && frame[5] != reply::kLevels) ++otherReplies_;
      if (loop_ && done_ && done_()) loop_->quit();
    });
    w_->show();
    ok_ = Until([this] { return w_->State == ConnectionState::Ready; }, 15000);
  }
  bool ok() const { return ok_; }
  TfmMain& w() { return *w_; }
  sim::SimDevice& device() { return device_; }
  InstantChooser& chooser() { return *chooser_; }
  long replies() const { return replies_; }
  // Replies other than levels.
  long otherReplies() const { return otherReplies_; }
  QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Runs the event loop until `done` holds (checked after every reply and
  // every millisecond) or the time is up.
  bool Until(std::function<bool()> done, int ms = 20000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(1);
    loop_ = &loop;
    done_ = done;
    loop.exec();
    loop_ = nullptr;
    done_ = nullptr;
    return done();
  }

  // Median round trip through the window, in seconds, of one frame of the
  // kind a chain is made of, with nothing else on the link.
  double RoundTrip(const LCmd& frame, int samples = 100) {
    w_->tmInLevelDet.stop();
    Until([this] { return w_->LinkIdle(); }, 2000);
    std::vector<double> t;
    for (int i = 0; i < samples; ++i) {
      const long before = replies_;
      const auto start = Clock::now();
      w_->SendCommand(frame, cmd::kAppend);
      Until([&] { return replies_ > before; }, 2000);
      t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
  }

  // The frames of a chain: every request sent since the log was cleared, the
  // level requests aside.
  std::size_t ChainFrames() const {
    std::size_t n = 0;
    for (const auto& f : device_.Received()) n += f[5] != cmd::CM_MCS_GET_LEVELS;
    return n;
  }

  bool Reconnect() {
    if (w_->OpenWorker() == nullptr) w_->rzbMenuLink->click();
    return Until([this] { return w_->State == ConnectionState::Ready; }, 15000);
  }

 private:
  sim::SimDevice device_;
  sim::SimTcpServer server_;
  std::shared_ptr<InstantChooser> chooser_ = std::make_shared<InstantChooser>();
  std::unique_ptr<TfmMain> w_;
  QTemporaryDir dir_;
  QEventLoop* loop_ = nullptr;
  std::function<bool()> done_;
  long replies_ = 0;
  long otherReplies_ = 0;
  bool ok_ = false;
};

// Made for the first benchmark, ended before the application object.
std::unique_ptr<Bench> theBench;
Bench& TheBench() {
  if (!theBench) theBench = std::make_unique<Bench>();
  return *theBench;
}

void Report(benchmark::State& state, double seconds, double rtt, std::size_t frames) {
  state.SetIterationTime(seconds);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["rtt_us"] = rtt * 1e6;
  state.counters["ratio"] = seconds / (static_cast<double>(frames) * rtt);
}

// Every stored preset and the header read, up to the end of the chain (the
// file is written 300 ms later, from a timer, and is not counted).
void BM_UploadHt5533ThirtyPresets(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok()) return state.SkipWithError("no connection");
  b.chooser().answer = b.File("backup.unt");
  for (auto _ : state) {
    // A stored-preset block: the request and the 51-byte reply of the chain's steps.
    const double rtt = b.RoundTrip(CM_MCS_CMD(1, cmd::CM_MCS_GET_PRESET_BLOCK, 0));
    b.device().ClearLog();
    const auto start = Clock::now();
    b.w().Upload->trigger();
    if (!b.Until([&] { return b.w().RunningTransfer == TfmMain::Transfer::None; }))
      return state.SkipWithError("the upload did not end");
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    // The closing keep-alive is queued at the end, not waited for.
    Report(state, t, rtt, b.ChainFrames() - 1);
    b.Until([&] { return QFile::exists(b.File("backup.unt")); }, 3000);
  }
}
BENCHMARK(BM_UploadHt5533ThirtyPresets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// From the file chosen to the restart: the reset, the header and 30 x 21 blocks.
void BM_DownloadHt5533ThirtyPresets(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok()) return state.SkipWithError("no connection");
  const QString path = b.File("clone.unt");
  {
    RecordingHost quiet;
    LUnitControl u(models::Ht5533(), quiet);
    for (int n = 1; n <= 30; ++n) {
      std::vector<uint8_t> rec(static_cast<std::size_t>(models::Ht5533().imageSize()) + 10, static_cast<uint8_t>(n));
      rec[0] = static_cast<uint8_t>(n);
      rec[1] = 0xFF;
      u.SetStoredPreset(n, rec);
      u.MarkPresetUsed(n - 1);
    }
    WriteFileAtomically(QFile::encodeName(path).toStdString(), u.GetUnitFileBytes());
  }
  b.chooser().answer = path;
  for (auto _ : state) {
    if (!b.Reconnect()) return state.SkipWithError("no connection");
    // A 50-byte block into preset 30, which the download writes again anyway.
    const std::array<uint8_t, 50> data{};
    const double rtt = b.RoundTrip(CM_MCS_DOWNLOAD(1, 29, 0, 50, data.data()));
    b.device().ClearLog();
    const int restarts = b.device().Restarts();
    const auto start = Clock::now();
    b.w().Download->trigger();
    if (!b.Until([&] { return b.w().DownloadRecord == 0 && b.w().RunningTransfer == TfmMain::Transfer::Download; }))
      return state.SkipWithError("the download did not end");
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    b.Until([&] { return b.device().Restarts() > restarts; }, 2000);
    // The restart is not answered.
    Report(state, t, rtt, b.ChainFrames() - 1);
    // 300 ms later the window lets the link go.
    b.Until([&] { return b.w().OpenWorker() == nullptr; }, 3000);
  }
  b.Reconnect();
}
BENCHMARK(BM_DownloadHt5533ThirtyPresets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A preset file opened online: the 221 frames go out back to back (up to the
// answer to the last of them), and the window shows the file at once.
void BM_OpenPresetFileOnlineHt5533(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok() || !b.Reconnect()) return state.SkipWithError("no connection");
  const QString path = b.File("gig.prs");
  {
    RecordingHost quiet;
    quiet.updating = true;
    LUnitControl u(models::Ht5533(), quiet);
    for (int c = 0; c < 12; ++c) u.SetGain(c, static_cast<unsigned>(100 + c));
    WritePresetFile(QFile::encodeName(path).toStdString(), u);
  }
  b.chooser().answer = path;
  double filledMs = 0;
  for (auto _ : state) {
    // An EQ band, the file's most frequent frame, as the processor has it.
    const double rtt = b.RoundTrip(CM_MCS_PEQ(1, 0, 0, b.w().UnitControl->GetBand(0, 0), 0));
    b.w().tmInLevelDet.start();  // the poll runs while a file is sent
    b.device().ClearLog();
    const long before = b.otherReplies();
    const auto start = Clock::now();
    b.w().Open->trigger();  // the chooser answers at once: the file is read, stored, sent and shown
    filledMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const int frames = b.w().UnitControl->PresetDataFrames();
    // Up to the answer to the file's last frame.
    if (!b.Until([&] { return b.otherReplies() - before >= frames; })) return state.SkipWithError("the file was not sent");
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    Report(state, t, rtt, static_cast<std::size_t>(frames));
    state.counters["filled_ms"] = filledMs;
    b.Until([&] { return b.w().PresetFileState == 0; }, 3000);
  }
}
BENCHMARK(BM_OpenPresetFileOnlineHt5533)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theBench.reset();
  return 0;
}
