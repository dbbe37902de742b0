// The chains of an HT5533 with 30 stored presets through the real window
// against the simulated processor on loopback TCP, answering at once: the
// whole-unit read after connecting, the upload and the download of the 30
// presets, and a preset file opened online. Each chain's time is set against
// its frames times the bare round trip of one frame of its kind (a plain
// client of a second simulated processor, measured just before the chain): a
// chain that adds nothing to the round trips it waits for has a ratio of 1.
//   ratio         the read: from the link request to the closing keep-alive
//                 reaching the processor, over (frames - 1) round trips; the
//                 others: from the menu command to the chain's end in the
//                 window, over frames round trips
//   ratio_wire    from the chain's first frame reaching the processor to its
//                 last, over the round trips between them (level requests
//                 the chain waits behind included)
//   ratio_window  as ratio, over the round trip of one frame through the
//                 window, which carries the window's own turnaround
//   turnaround_us what the window adds to a frame beyond the bare round trip
// TRANSFER_BENCH_STEPS=1 prints, for each request code of a chain, the time
// from the frame before it reaching the processor to it reaching the processor,
// and the chain's eight longest such steps (time, frame number, code).
//   transfer_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//                  --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "SimRig.h"
#include "WindowParts.h"
#include "comm/files/UnitFiles.h"

namespace {

using simrig::Clock;
using simrig::Seconds;

// Made for the first benchmark, ended before the application object.
std::unique_ptr<simrig::Window> theWindow;
std::unique_ptr<simrig::BareLink> theBare;
simrig::Window& TheWindow() {
  if (!theWindow) theWindow = std::make_unique<simrig::Window>();
  return *theWindow;
}
// A second window whose channel pages are built only when shown, as the
// program's are; it shows none of them.
std::unique_ptr<simrig::Window> theStartingWindow;
simrig::Window& TheStartingWindow() {
  if (!theStartingWindow) theStartingWindow = std::make_unique<simrig::Window>(simrig::Window::Pages::AsAtStart);
  return *theStartingWindow;
}
simrig::BareLink& Bare() {
  if (!theBare) theBare = std::make_unique<simrig::BareLink>();
  return *theBare;
}

// The round trips a chain is set against: half the bare ones just before
// it, half just after (the machine's load moves them), and the window's.
class RoundTrips {
 public:
  RoundTrips(simrig::Window& b, const LCmd& frame) : frame_(frame) {
    bare_ = Bare().RoundTrips(frame_, 100);
    window = b.WindowRoundTrip(frame_);
  }
  // After the chain: the bare round trip over both halves.
  void Finish() {
    const std::vector<double> after = Bare().RoundTrips(frame_, 100);
    bare_.insert(bare_.end(), after.begin(), after.end());
    bare = simrig::Median(bare_);
  }
  double bare = 0;
  double window = 0;

 private:
  LCmd frame_;
  std::vector<double> bare_;
};

// The chain on the processor's side: from its first frame (the first of code
// `firstCode`) to its last (the last of code `lastCode`), and the round trips
// between them.
struct Wire {
  double seconds = 0;
  std::size_t roundTrips = 0;
};

Wire WireSpan(const simrig::Window& b, uint8_t firstCode, uint8_t lastCode) {
  const auto log = b.device().Received();
  const auto times = b.device().ReceiveTimes();
  std::size_t first = log.size();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (first == log.size() && log[i][5] == firstCode) first = i;
    if (first < log.size() && i > first && log[i][5] == lastCode) {
      // The last of that code.
      std::size_t last = i;
      for (std::size_t j = i + 1; j < log.size(); ++j)
        if (log[j][5] == lastCode) last = j;
      return {simrig::Seconds(times[last] - times[first]), last - first};
    }
  }
  return {};
}

void PrintSteps(const simrig::Window& b) {
  if (!qEnvironmentVariableIsSet("TRANSFER_BENCH_STEPS")) return;
  const auto log = b.device().Received();
  const auto times = b.device().ReceiveTimes();
  std::map<int, std::vector<double>> byCode;
  for (std::size_t i = 1; i < log.size(); ++i)
    byCode[log[i][5]].push_back(std::chrono::duration<double, std::micro>(times[i] - times[i - 1]).count());
  std::vector<std::pair<double, std::size_t>> steps;  // time, frame
  double total = 0;
  for (std::size_t i = 1; i < log.size(); ++i) {
    steps.push_back({std::chrono::duration<double, std::micro>(times[i] - times[i - 1]).count(), i});
    total += steps.back().first;
  }
  std::sort(steps.rbegin(), steps.rend());
  std::fprintf(stderr, "  %zu frames in %.0f us; the longest steps:", log.size(), total);
  for (std::size_t k = 0; k < 8 && k < steps.size(); ++k)
    std::fprintf(stderr, " %.0f us (frame %zu, code %d)", steps[k].first, steps[k].second, log[steps[k].second][5]);
  std::fprintf(stderr, "\n");
  for (auto& [code, v] : byCode) {
    std::sort(v.begin(), v.end());
    std::fprintf(stderr, "  code %3d: %4zu steps, min %7.1f us, median %7.1f us, max %8.1f us\n", code, v.size(),
                 v.front(), v[v.size() / 2], v.back());
  }
}

void Report(benchmark::State& state, double seconds, RoundTrips& rtt, std::size_t frames, Wire wire) {
  rtt.Finish();
  state.SetIterationTime(seconds);
  const double n = static_cast<double>(frames);
  state.counters["frames"] = n;
  state.counters["rtt_us"] = rtt.bare * 1e6;
  state.counters["window_rtt_us"] = rtt.window * 1e6;
  state.counters["ratio"] = seconds / (n * rtt.bare);
  state.counters["ratio_wire"] = wire.seconds / (static_cast<double>(wire.roundTrips) * rtt.bare);
  state.counters["ratio_window"] = seconds / (n * rtt.window);
  state.counters["turnaround_us"] = (seconds / n - rtt.bare) * 1e6;
}

// From the link request (the first frame the processor receives) to the
// keep-alive that closes the read: 16, 19, 44, 34, 20, 30 names, 22 blocks.
// Every frame but the keep-alive waits for its answer.
void BM_WholeUnitReadHt5533(benchmark::State& state) {
  simrig::Window& b = TheWindow();
  if (!b.ok() || !Bare().ok()) return state.SkipWithError("no connection");
  for (auto _ : state) {
    if (!b.Reconnect()) return state.SkipWithError("no connection");
    RoundTrips rtt(b, CM_MCS_CMD(1, cmd::CM_MCS_GET_PROGRAM_BLOCK, 0));
    if (!b.GoOffline()) return state.SkipWithError("the window did not go offline");
    b.device().ClearLog();
    if (!b.Reconnect()) return state.SkipWithError("the read did not end");
    // The keep-alive is queued as the read ends; it reaches the processor soon after.
    b.Until([&] { return !b.device().ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 2000);
    const auto log = b.device().Received();
    const auto times = b.device().ReceiveTimes();
    std::size_t first = log.size(), last = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (first == log.size() && log[i][5] == cmd::CM_MCS_CONNECT) first = i;
      if (first < log.size() && log[i][5] == cmd::CM_MCS_KEEP_ALIVE) {
        last = i;
        break;
      }
    }
    if (last >= log.size()) return state.SkipWithError("no closing keep-alive");
    const Wire wire{Seconds(times[last] - times[first]), last - first};
    Report(state, wire.seconds, rtt, wire.roundTrips, wire);
    state.counters["frames"] = static_cast<double>(last - first + 1);
    PrintSteps(b);
  }
}

// Every stored preset and the header read, up to the end of the chain (the
// file is written 300 ms later, from a timer, and is not counted).
void BM_UploadHt5533ThirtyPresets(benchmark::State& state) {
  simrig::Window& b = TheWindow();
  if (!b.ok() || !Bare().ok()) return state.SkipWithError("no connection");
  b.chooser().answer = b.File("backup.unt");
  for (auto _ : state) {
    if (!b.Reconnect()) return state.SkipWithError("no connection");
    // A stored-preset block: the request and the 51-byte reply of the chain's steps.
    RoundTrips rtt(b, CM_MCS_CMD(1, cmd::CM_MCS_GET_PRESET_BLOCK, 0));
    QFile::remove(b.File("backup.unt"));
    b.device().ClearLog();
    const auto start = Clock::now();
    Child<QAction>(b.w(), "Upload")->trigger();
    if (!b.Until([&] { return b.w().Session().RunningChain() == Chain::None; }))
      return state.SkipWithError("the upload did not end");
    const double t = Seconds(Clock::now() - start);
    // The closing keep-alive is queued at the end, not waited for; it reaches
    // the processor a moment later.
    b.Until([&] { return !b.device().ReceivedWithCode(cmd::CM_MCS_KEEP_ALIVE).empty(); }, 2000);
    const Wire wire = WireSpan(b, cmd::CM_MCS_READ_EEPROM, cmd::CM_MCS_KEEP_ALIVE);
    Report(state, t, rtt, wire.roundTrips, wire);
    PrintSteps(b);
    b.Until([&] { return QFile::exists(b.File("backup.unt")); }, 3000);
  }
}

// From the file chosen to the restart: the reset, the header and 30 x 21 blocks.
void BM_DownloadHt5533ThirtyPresets(benchmark::State& state) {
  simrig::Window& b = TheWindow();
  if (!b.ok() || !Bare().ok()) return state.SkipWithError("no connection");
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
    RoundTrips rtt(b, CM_MCS_DOWNLOAD(1, 29, 0, 50, data.data()));
    b.device().ClearLog();
    const int restarts = b.device().Restarts();
    const auto start = Clock::now();
    Child<QAction>(b.w(), "Download")->trigger();
    if (!b.Until([&] { return b.w().Session().DownloadingRecord() == 0 && b.w().Session().RunningChain() == Chain::Download; }))
      return state.SkipWithError("the download did not end");
    const double t = Seconds(Clock::now() - start);
    b.Until([&] { return b.device().Restarts() > restarts; }, 2000);
    // The restart is not answered.
    const Wire wire = WireSpan(b, cmd::CM_MCS_FACTORY_RESET, cmd::CM_MCS_MCU_RESET);
    Report(state, t, rtt, wire.roundTrips, wire);
    PrintSteps(b);
    // 300 ms later the window lets the link go.
    b.Until([&] { return b.w().Session().OpenWorker() == nullptr; }, 3000);
  }
  b.Reconnect();
}

// A preset file opened online: the 221 frames go out back to back (up to the
// answer to the last of them), and the window shows the file.
//   shown_ratio  as ratio, up to the file shown in the controls
// With argument 1 every page has been shown once before (each band table has
// its rows), and the first input's page is on show. The file is the program
// the processor and the window already hold (the window reads it back
// before each round); with argument 2, as 1, but each round opens the other
// of two files that differ from each other in every band and filter; with
// argument 3, those two files in a window as the program starts (the Gain
// page on show, no channel page built).
void BM_OpenPresetFileOnlineHt5533(benchmark::State& state) {
  simrig::Window& b = state.range(0) == 3 ? TheStartingWindow() : TheWindow();
  if (!b.ok() || !Bare().ok() || !b.Reconnect()) return state.SkipWithError("no connection");
  const bool alternate = state.range(0) >= 2;
  if (state.range(0) == 1 || state.range(0) == 2) {
    for (int p = 0; p < b.w().pages().Count(); ++p) {
      b.w().OpenPage(p);
      b.Until([] { return false; }, 20);
    }
    b.w().OpenPage(0);
    b.Until([] { return false; }, 50);
  }
  QString paths[2];
  EqBandRecord firstBands[2];  // channel 0's band 0 of each file
  for (int p = 0; p < (alternate ? 2 : 1); ++p) {
    paths[p] = b.File(p == 0 ? "gig.prs" : "gig-b.prs");
    RecordingHost quiet;
    quiet.updating = true;
    LUnitControl u(models::Ht5533(), quiet);
    for (int c = 0; c < 12; ++c) {
      u.SetGain(c, static_cast<unsigned>(100 + c + p));
      if (!alternate) continue;
      for (int n = 0; n < 9; ++n)
        u.SetBand(c, n,
                  EqBandRecord{static_cast<uint16_t>(90 + 10 * ((n + p) % 5)),
                               static_cast<uint16_t>(60 + 15 * ((n + c + p) % 9) + p),
                               static_cast<uint8_t>(30 + p), static_cast<uint8_t>((n + p) % 3)},
                  0);
      u.SetHighPass(c, static_cast<unsigned>(60 + p), p ? 10 : 18);
      CrossoverRecord x = u.GetCrossover(c);
      x.lpFreq = static_cast<uint16_t>(270 - p), x.lpSlope = static_cast<uint8_t>(p ? 15 : 20);
      u.SetLowPass(c, x);
    }
    firstBands[p] = u.GetBand(0, 0);
    WritePresetFile(QFile::encodeName(paths[p]).toStdString(), u);
  }
  double filledMs = 0;
  for (auto _ : state) {
    if (!b.Reconnect()) return state.SkipWithError("no connection");
    // The window holds what the processor holds, the file last sent to it
    // in an earlier repetition: the other file is opened.
    b.chooser().answer = paths[alternate && b.w().Unit().GetBand(0, 0) == firstBands[0] ? 1 : 0];
    // An EQ band, the file's most frequent frame, as the processor has it.
    RoundTrips rtt(b, CM_MCS_PEQ(1, 0, 0, b.w().Unit().GetBand(0, 0), 0));
    b.w().Session().StartLevelPoll();  // the poll runs while a file is sent
    b.device().ClearLog();
    const long before = b.otherReplies();
    const auto start = Clock::now();
    Child<QAction>(b.w(), "Open")->trigger();  // the chooser answers at once: the file is read, stored, sent and shown
    filledMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const int frames = b.w().Unit().PresetDataFrames();
    // Up to the answer to the file's last frame.
    if (!b.Until([&] { return b.otherReplies() - before >= frames; })) return state.SkipWithError("the file was not sent");
    const double t = Seconds(Clock::now() - start);
    // What the window was told to do behind the last answer (the controls
    // loaded with the file, if that waits for it) is done now.
    QCoreApplication::sendPostedEvents(&b.w(), QEvent::MetaCall);
    const double shown = Seconds(Clock::now() - start);
    // The file's frames start with the program's name and end with a band.
    Report(state, t, rtt, static_cast<std::size_t>(frames), WireSpan(b, cmd::CM_MCS_PRESETNAME, cmd::CM_MCS_PEQ));
    state.counters["shown_ratio"] = shown / (frames * rtt.bare);
    PrintSteps(b);
    state.counters["filled_ms"] = filledMs;
    b.Until([&] { return b.w().Session().RunningChain() != Chain::PresetFile; }, 3000);
  }
}

void Register() {
  using benchmark::RegisterBenchmark;
  for (auto* b : {RegisterBenchmark("BM_WholeUnitReadHt5533", BM_WholeUnitReadHt5533),
                  RegisterBenchmark("BM_UploadHt5533ThirtyPresets", BM_UploadHt5533ThirtyPresets),
                  RegisterBenchmark("BM_DownloadHt5533ThirtyPresets", BM_DownloadHt5533ThirtyPresets),
                  RegisterBenchmark("BM_OpenPresetFileOnlineHt5533", BM_OpenPresetFileOnlineHt5533)->Arg(0)->Arg(1)->Arg(2)->Arg(3)})
    simrig::WithMinMax(b)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theWindow.reset();
  theStartingWindow.reset();
  theBare.reset();
  return 0;
}
