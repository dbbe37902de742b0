// Start-up time and memory of the real programs on an X display, side by side
// with a minimal Qt Widgets program (a main window with one label at the
// editor's size) measured in the same run, in interleaved rounds:
//   - exec to the main window filled: from just before the program is started
//     until its main window shows what it shows once the program has settled
//     (compared pixel by pixel, leaving out what other windows of the program
//     cover, such as the splash and the scan dialog);
//   - resident memory (VmRSS) 3 s after the start;
//   - for the editors, resident memory after every page was shown once (the
//     scan dialog left for the demo mode, then each page button clicked), and
//     how long a page takes from the click to the screen when it is first shown.
//
// Run it under Xvfb and without a network (the editors scan for a processor):
//   unshare -n sh -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1600x1000x24" build-rel/bench/startup_bench'
// Options: --rounds N (default 11), --no-pages, then optionally the programs
// to measure as PATH:PAGES (PAGES 0 for one without page buttons; the first is
// the yardstick); the default is the minimal window and the three editors.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "mainwindow/MainLayout.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 1118;
constexpr int kWindowHeight = 720;
constexpr int kSettleMs = 3000;        // memory is read this long after the start
constexpr int kLaunchTimeoutMs = 30000;
constexpr double kFilledShare = 0.995;  // of the compared pixels equal to the settled window
// The page-button row's colour, which starts right under the menu bar.
constexpr unsigned long kRowPixel = 0x2b333e;

struct Program {
  std::string path;
  int pages = 0;  // page buttons to click; 0 for the yardstick
  std::string name;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct TopWindow {
  Rect r;
  bool mapped = false;
  Clock::time_point mappedAt;
};

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int g_xError = 0;
int XErrorTrap(Display*, XErrorEvent* e) {
  g_xError = e->error_code;
  return 0;
}

// The top-level windows of the display, kept up to date from the root's events.
class XScreen {
 public:
  XScreen() {
    d_ = XOpenDisplay(nullptr);
    if (!d_) {
      std::fprintf(stderr, "startup_bench: no X display (run it under xvfb-run -a)\n");
      std::exit(2);
    }
    XSetErrorHandler(XErrorTrap);
    root_ = DefaultRootWindow(d_);
    XSelectInput(d_, root_, SubstructureNotifyMask);
    shm_ = XShmQueryExtension(d_);
    int ev, er, maj, min;
    if (!XTestQueryExtension(d_, &ev, &er, &maj, &min)) {
      std::fprintf(stderr, "startup_bench: the display has no XTEST extension\n");
      std::exit(2);
    }
    XSync(d_, False);
  }
  ~XScreen() {
    FreeImage();
    XCloseDisplay(d_);
  }

  void Pump() {
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      switch (e.type) {
        case CreateNotify:
          if (e.xcreatewindow.parent == root_)
            tops_[e.xcreatewindow.window].r = {e.xcreatewindow.x, e.xcreatewindow.y, e.xcreatewindow.width,
                                               e.xcreatewindow.height};
          break;
        case ConfigureNotify:
          if (auto it = tops_.find(e.xconfigure.window); it != tops_.end())
            it->second.r = {e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height};
          break;
        case MapNotify:
          if (auto it = tops_.find(e.xmap.window); it != tops_.end()) {
            it->second.mapped = true;
            it->second.mappedAt = Clock::now();
          }
          break;
        case UnmapNotify:
          if (auto it = tops_.find(e.xunmap.window); it != tops_.end()) it->second.mapped = false;
          break;
        case DestroyNotify:
          tops_.erase(e.xdestroywindow.window);
          break;
        default:
          break;
      }
    }
  }

  // The first mapped window of the main window's size.
  std::optional<Window> MainWindow() const {
    for (const auto& [w, t] : tops_)
      if (t.mapped && t.r.w == kWindowWidth && t.r.h == kWindowHeight) return w;
    return std::nullopt;
  }
  bool AnyMapped() const {
    return std::any_of(tops_.begin(), tops_.end(), [](const auto& p) { return p.second.mapped; });
  }
  // Every other mapped window, in the main window's coordinates.
  std::vector<Rect> OthersOver(Window main) const {
    std::vector<Rect> out;
    const Rect m = tops_.at(main).r;
    for (const auto& [w, t] : tops_)
      if (w != main && t.mapped) out.push_back({t.r.x - m.x, t.r.y - m.y, t.r.w, t.r.h});
    return out;
  }
  // The most recently mapped window other than the main window.
  std::optional<Rect> NewestOther(Window main) const {
    std::optional<Rect> best;
    Clock::time_point at{};
    for (const auto& [w, t] : tops_)
      if (w != main && t.mapped && (!best || t.mappedAt > at)) {
        best = t.r;
        at = t.mappedAt;
      }
    return best;
  }
  bool IsMapped(Window w) const {
    auto it = tops_.find(w);
    return it != tops_.end() && it->second.mapped;
  }
  Rect Geometry(Window w) const { return tops_.at(w).r; }

  // The window's pixels, 0x00RRGGBB, row by row; empty when it cannot be read.
  bool Grab(Window w, std::vector<uint32_t>& out) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) return false;
    g_xError = 0;
    XImage* img = nullptr;
    if (shm_) {
      if (!image_ || image_->width != a.width || image_->height != a.height) {
        FreeImage();
        image_ = XShmCreateImage(d_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shmInfo_,
                                 static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
        shmInfo_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * a.height, IPC_CREAT | 0600);
        shmInfo_.shmaddr = image_->data = static_cast<char*>(shmat(shmInfo_.shmid, nullptr, 0));
        shmInfo_.readOnly = False;
        XShmAttach(d_, &shmInfo_);
        XSync(d_, False);
        shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
      }
      if (!XShmGetImage(d_, w, image_, 0, 0, AllPlanes)) return false;
      XSync(d_, False);
      img = image_;
    } else {
      img = XGetImage(d_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                      ZPixmap);
      XSync(d_, False);
    }
    if (!img || g_xError) return false;
    out.resize(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) out[static_cast<size_t>(y) * a.width + x] = XGetPixel(img, x, y) & 0xFFFFFF;
    if (!shm_) XDestroyImage(img);
    return true;
  }

  void Click(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
  }

 private:
  void FreeImage() {
    if (!image_) return;
    XShmDetach(d_, &shmInfo_);
    XDestroyImage(image_);
    shmdt(shmInfo_.shmaddr);
    image_ = nullptr;
  }

  Display* d_ = nullptr;
  Window root_ = 0;
  bool shm_ = false;
  XImage* image_ = nullptr;
  XShmSegmentInfo shmInfo_{};
  std::map<Window, TopWindow> tops_;
};

// What the program's window looks like once it has settled, and where the
// settled picture is not known (covered by another of its windows).
struct Reference {
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> unknown;
  int menuHeight = 0;
};

void MarkRects(std::vector<uint8_t>& mask, const std::vector<Rect>& rects) {
  for (const Rect& r : rects)
    for (int y = std::max(0, r.y); y < std::min(kWindowHeight, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kWindowWidth, r.x + r.w); ++x)
        mask[static_cast<size_t>(y) * kWindowWidth + x] = 1;
}

// The share of the comparable pixels that equal the settled picture; 0 when
// less than half the window can be compared.
double FilledShare(const Reference& ref, const std::vector<uint32_t>& now, const std::vector<Rect>& covered) {
  std::vector<uint8_t> skip = ref.unknown;
  MarkRects(skip, covered);
  size_t compared = 0, equal = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (skip[i]) continue;
    ++compared;
    equal += now[i] == ref.pixels[i];
  }
  if (compared < now.size() / 2) return 0;
  return static_cast<double>(equal) / static_cast<double>(compared);
}

// The rows above the page-button row: the menu bar.
int MenuHeight(const std::vector<uint32_t>& pixels) {
  for (int y = 0; y < kWindowHeight / 4; ++y)
    if (pixels[static_cast<size_t>(y) * kWindowWidth + 2] == kRowPixel) return y;
  return -1;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Removes what is in the folder (its entries only, no subfolders are made).
void ClearFolder(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

class Launch {
 public:
  Launch(XScreen& x, const Program& p, const std::string& runtimeDir) : x_(x), runtimeDir_(runtimeDir) {
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Launch() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // What a copy that quit leaves in the runtime folder is gone after a
    // normal exit (its single-instance lock and socket); a killed copy
    // leaves them, and the next start would take them for a crashed copy's.
    ClearFolder(runtimeDir_);
    // Until every window of it is gone, so the next program starts on an empty display.
    const auto t0 = Clock::now();
    while (MsSince(t0) < 5000) {
      x_.Pump();
      if (!x_.AnyMapped()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }

  pid_t pid() const { return pid_; }
  Clock::time_point start() const { return start_; }

  std::optional<Window> WaitMain() {
    while (MsSince(start_) < kLaunchTimeoutMs) {
      x_.Pump();
      if (auto w = x_.MainWindow()) return w;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
  }
  void SleepUntil(double ms) {
    while (MsSince(start_) < ms) {
      x_.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  XScreen& x_;
  std::string runtimeDir_;
  pid_t pid_ = -1;
  Clock::time_point start_;
};

struct Sample {
  double startMs = 0;
  double rssMb = 0;
  double pagesRssMb = -1;
  std::vector<double> firstShowMs;  // click to the page on the screen, each page shown the first time
};

std::optional<Reference> TakeReference(XScreen& x, const Program& p, const std::string& runtimeDir) {
  Launch run(x, p, runtimeDir);
  const auto main = run.WaitMain();
  if (!main) return std::nullopt;
  run.SleepUntil(kSettleMs);
  x.Pump();
  Reference ref;
  if (!x.Grab(*main, ref.pixels) || ref.pixels.size() != static_cast<size_t>(kWindowWidth) * kWindowHeight)
    return std::nullopt;
  ref.unknown.assign(ref.pixels.size(), 0);
  MarkRects(ref.unknown, x.OthersOver(*main));
  ref.menuHeight = MenuHeight(ref.pixels);
  return ref;
}

// Leaves the scan dialog for the demo mode: its Demo button is the second of
// the bottom row, enabled once the scan has found nothing.
bool LeaveScanDialog(XScreen& x, Launch& run, Window main) {
  const auto t0 = Clock::now();
  while (MsSince(t0) < 20000) {
    x.Pump();
    const auto dialog = x.NewestOther(main);
    if (!dialog) return true;
    x.Click(dialog->x + 137, dialog->y + dialog->h - 24);
    run.SleepUntil(MsSince(run.start()) + 300);
  }
  return false;
}

double ShowEveryPage(XScreen& x, Launch& run, Window main, const Program& p, int nIn, int menuHeight,
                     std::vector<double>& firstShowMs) {
  const Rect m = x.Geometry(main);
  const int nChannels = p.pages - 5;
  std::vector<uint32_t> before, after;
  for (int page = 0; page < p.pages; ++page) {
    int left = layout::kPageButtonLeft + page * (layout::kPageButtonWidth + layout::kPageButtonGap);
    if (page >= nIn) left += layout::kPageGroupGap;
    if (page >= nChannels) left += layout::kPageGroupGap;
    x.Grab(main, before);
    x.Click(m.x + left + layout::kPageButtonWidth / 2,
            m.y + menuHeight + layout::kPageButtonTop + layout::kPageButtonHeight / 2);
    const auto t0 = Clock::now();
    // Until the page shows (the Gain page, shown at start, changes nothing).
    while (MsSince(t0) < 2000) {
      x.Grab(main, after);
      if (after != before) {
        firstShowMs.push_back(MsSince(t0));
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    run.SleepUntil(MsSince(run.start()) + 50);
  }
  run.SleepUntil(MsSince(run.start()) + 1000);
  return static_cast<double>(ResidentKb(run.pid())) / 1024.0;
}

std::optional<Sample> Measure(XScreen& x, const Program& p, const Reference& ref, const std::string& runtimeDir,
                              bool pages) {
  Launch run(x, p, runtimeDir);
  const auto main = run.WaitMain();
  if (!main) return std::nullopt;
  Sample s;
  std::vector<uint32_t> now;
  while (true) {
    if (MsSince(run.start()) > kLaunchTimeoutMs) return std::nullopt;
    x.Pump();
    if (x.Grab(*main, now) && now.size() == ref.pixels.size() &&
        FilledShare(ref, now, x.OthersOver(*main)) >= kFilledShare) {
      s.startMs = MsSince(run.start());
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  run.SleepUntil(kSettleMs);
  s.rssMb = static_cast<double>(ResidentKb(run.pid())) / 1024.0;
  if (pages && p.pages > 0 && ref.menuHeight >= 0) {
    const int nIn = (p.pages - 5) / 3;  // every model has twice as many outputs as inputs
    if (LeaveScanDialog(x, run, *main))
      s.pagesRssMb = ShowEveryPage(x, run, *main, p, nIn, ref.menuHeight, s.firstShowMs);
  }
  return s;
}

struct Spread {
  double min = 0, median = 0, max = 0;
};
Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double med = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front(), med, v.back()};
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 11;
  bool pages = true;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--no-pages") pages = false;
    else {
      const auto colon = a.rfind(':');
      Program p;
      p.path = colon == std::string::npos ? a : a.substr(0, colon);
      p.pages = colon == std::string::npos ? 0 : std::atoi(a.c_str() + colon + 1);
      programs.push_back(p);
    }
  }
  if (programs.empty())
    programs = {{STARTUP_BENCH_MINIMAL, 0, {}},
                {STARTUP_BENCH_RM7011, 11, {}},
                {STARTUP_BENCH_RM7022, 14, {}},
                {STARTUP_BENCH_RM7033, 17, {}}};
  for (Program& p : programs) p.name = NameOf(p.path);

  // The session's runtime folder is in memory on a desktop (/run/user/UID);
  // on a disk, the single-instance lock's flush to disk would be timed too.
  struct stat shm {};
  std::string runtimeTemplate =
      std::string(stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp") + "/startup-bench-XXXXXX";
  const char* runtimeDir = mkdtemp(runtimeTemplate.data());
  if (!runtimeDir) return 2;
  chmod(runtimeDir, 0700);

  XScreen x;
  std::vector<Reference> refs;
  for (const Program& p : programs) {
    auto ref = TakeReference(x, p, runtimeDir);
    if (!ref) {
      std::fprintf(stderr, "startup_bench: %s showed no %dx%d window\n", p.path.c_str(), kWindowWidth, kWindowHeight);
      return 1;
    }
    refs.push_back(std::move(*ref));
  }

  std::vector<std::vector<Sample>> samples(programs.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t k = 0; k < programs.size(); ++k) {
      const size_t i = (k + static_cast<size_t>(r)) % programs.size();  // each program starts a round in turn
      auto s = Measure(x, programs[i], refs[i], runtimeDir, pages);
      if (!s) {
        std::fprintf(stderr, "startup_bench: %s did not fill its window\n", programs[i].name.c_str());
        return 1;
      }
      samples[i].push_back(*s);
    }
    std::fprintf(stderr, "round %d of %d\n", r + 1, rounds);
  }

  auto column = [&](size_t i, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples[i])
      if (s.*field >= 0) v.push_back(s.*field);
    return v;
  };
  const Spread baseStart = SpreadOf(column(0, &Sample::startMs));
  const Spread baseRss = SpreadOf(column(0, &Sample::rssMb));
  std::printf("%d interleaved rounds; min / median / max; ratio = median over the median of %s\n", rounds,
              programs[0].name.c_str());
  std::printf("%-16s %26s %7s   %24s %7s   %24s %7s\n", "program", "exec to window filled (ms)", "ratio",
              "resident at 3 s (MB)", "ratio", "after every page (MB)", "ratio");
  for (size_t i = 0; i < programs.size(); ++i) {
    const Spread t = SpreadOf(column(i, &Sample::startMs));
    const Spread m = SpreadOf(column(i, &Sample::rssMb));
    const auto pv = column(i, &Sample::pagesRssMb);
    std::printf("%-16s %8.1f / %6.1f / %6.1f %7.2f   %6.1f / %6.1f / %6.1f %7.2f", programs[i].name.c_str(), t.min,
                t.median, t.max, t.median / baseStart.median, m.min, m.median, m.max, m.median / baseRss.median);
    if (!pv.empty()) {
      const Spread pm = SpreadOf(pv);
      std::printf("   %6.1f / %6.1f / %6.1f %7.2f", pm.min, pm.median, pm.max, pm.median / baseRss.median);
    }
    std::printf("\n");
    std::vector<double> shows;
    for (const Sample& s : samples[i]) shows.insert(shows.end(), s.firstShowMs.begin(), s.firstShowMs.end());
    if (!shows.empty()) {
      const Spread sh = SpreadOf(shows);
      std::printf("%-16s a page shown the first time, click to screen (ms): %.1f / %.1f / %.1f\n", "", sh.min,
                  sh.median, sh.max);
    }
    // The ratio round by round, to the yardstick of the same round.
    if (i > 0) {
      std::vector<double> ratios;
      for (size_t r = 0; r < samples[i].size(); ++r) ratios.push_back(samples[i][r].startMs / samples[0][r].startMs);
      const Spread rr = SpreadOf(ratios);
      std::printf("%-16s start-up ratio round by round: %.2f / %.2f / %.2f\n", "", rr.min, rr.median, rr.max);
    }
  }
  rmdir(runtimeDir);
  return 0;
}
