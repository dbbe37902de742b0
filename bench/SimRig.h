#pragma once
// What the benchmarks against the simulated processor share: the real window
// connected on loopback TCP to an HT5533 that answers at once (no reply
// spacing), and a bare client of a second such processor, whose round trip
// (one frame written on a plain blocking socket, its reply read back whole)
// is what a chain cannot do without. A chain's figure is its time over its
// frames times that bare round trip, measured in the same run just before it.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "FakeHid.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "SimDevice.h"
#include "SimTcpServer.h"
#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "mainwindow/EditorEntry.h"
#include "mainwindow/FileChooser.h"
#include "mainwindow/TfmMain.h"

namespace simrig {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Adds min and max to the aggregates of repeated runs (mean, median, stddev, cv).
inline benchmark::internal::Benchmark* WithMinMax(benchmark::internal::Benchmark* b) {
  return b
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// A plain TCP client of its own simulated HT5533.
class BareLink {
 public:
  BareLink() : device_(models::Ht5533()), server_(device_) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(server_.Port());
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    const int one = 1;
    if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~BareLink() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

  // `samples` round trips of `request`, in seconds.
  std::vector<double> RoundTrips(const LCmd& request, int samples) {
    const BSTM frame = BuildFrame(request);
    std::vector<double> t;
    for (int i = 0; i < samples && fd_ >= 0; ++i) {
      const auto start = Clock::now();
      if (!Exchange(frame)) return {};
      t.push_back(Seconds(Clock::now() - start));
    }
    return t;
  }
  // Their median.
  double RoundTrip(const LCmd& request, int samples = 200) { return Median(RoundTrips(request, samples)); }

 private:
  // Writes the frame and reads until one whole reply has come.
  bool Exchange(const BSTM& frame) {
    if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return false;
    uint8_t buf[256];
    std::size_t have = 0;
    for (;;) {
      const ssize_t n = ::recv(fd_, buf + have, sizeof buf - have, 0);
      if (n <= 0) return false;
      have += static_cast<std::size_t>(n);
      if (have >= 5 && have >= static_cast<std::size_t>(buf[4]) + 8) return true;
    }
  }

  sim::SimDevice device_;
  sim::SimTcpServer server_;
  int fd_ = -1;
};

// Answers every file dialog at once with the path set last.
class InstantChooser : public FileChooser {
 public:
  void Choose(QWidget*, const FileDialogRequest&, std::function<void(const QString&)> done) override { done(answer); }
  QString answer;
};

// The window connected to an HT5533 with every preset stored. Each reply is
// handed to the window as usual, then the waiting loop is told, so the end of
// a chain is seen the moment its last reply is handled. Every channel page is
// built, unless the window is to start as the program does (each page built
// when first shown).
class Window {
 public:
  enum class Pages { AllBuilt, AsAtStart };
  explicit Window(Pages pages = Pages::AllBuilt) : device_(models::Ht5533()), server_(device_) {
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
    if (pages == Pages::AllBuilt) w_->BuildAllPages();
    w_->Session().LinkOwner()->setFrameHandler([this](const BSTM& frame, uint32_t) {
      w_->Session().OnDeviceReply(frame);
      ++replies_;
      if (frame.size() > 5 && frame[5] != reply::kLevels) ++otherReplies_;
      if (loop_ && done_ && done_()) loop_->quit();
    });
    w_->show();
    ok_ = Until([this] { return w_->Session().State() == SessionState::Ready; }, 15000);
  }
  ~Window() {
    if (w_) w_->SetExitConfirmed(1);
  }
  bool ok() const { return ok_; }
  TfmMain& w() { return *w_; }
  sim::SimDevice& device() { return device_; }
  const sim::SimDevice& device() const { return device_; }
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
    QEventLoop* outerLoop = loop_;
    std::function<bool()> outerDone = done_;
    loop_ = &loop;
    done_ = done;
    loop.exec();
    loop_ = outerLoop;
    done_ = outerDone;
    return done();
  }

  // Median round trip through the window, in seconds, of one frame of the
  // kind a chain is made of, with nothing else on the link.
  double WindowRoundTrip(const LCmd& frame, int samples = 100) {
    w_->Session().PauseLevelPoll();
    Until([this] { return w_->LinkIdle(); }, 2000);
    std::vector<double> t;
    for (int i = 0; i < samples; ++i) {
      const long before = replies_;
      const auto start = Clock::now();
      w_->SendCommand(frame, cmd::kAppend);
      Until([&] { return replies_ > before; }, 2000);
      t.push_back(Seconds(Clock::now() - start));
    }
    return Median(t);
  }

  bool Reconnect() {
    if (w_->Session().OpenWorker() == nullptr) Child<LBmpButton>(*w_, "rzbMenuLink")->click();
    return Until([this] { return w_->Session().State() == SessionState::Ready; }, 15000);
  }
  // Online: the link button, and the window offline 300 ms later.
  bool GoOffline() {
    if (w_->Session().OpenWorker() != nullptr && w_->Session().IsOnline()) Child<LBmpButton>(*w_, "rzbMenuLink")->click();
    return Until([this] { return w_->Session().OpenWorker() == nullptr; }, 3000);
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

}  // namespace simrig
