/*
 * Carries work from other threads to the thread this object lives in, and turns link callbacks
 * into a handler call or Qt signals. PostToUi queues a task under the mutex and signals the
 * wakeup, whose callback runPosted then drains the queue. Timers handed out are children of the
 * owner.
 */
#include "comm/link/qt/QtLinkOwner.h"

#include <QPointer>
#include <QTimer>

namespace devlink {

namespace {

class QtUiTimer : public UiTimer {
 public:
  QtUiTimer(QObject* parent, std::function<void()> onTimeout) : timer_(new QTimer(parent)) {
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(onTimeout));
  }
  ~QtUiTimer() override {
    if (!timer_) return;
    timer_->stop();
    // Cuts the callback off now, since the timer itself lives on until the event loop deletes it.
    timer_->disconnect();
    // Destroyed later, in case this runs from the timer's own signal.
    timer_->deleteLater();
  }
  void Start(int intervalMs) override {
    if (timer_) timer_->start(intervalMs);
  }
  void Stop() override {
    if (timer_) timer_->stop();
  }

 private:
  // Turns null if the parent deletes the timer first, hence the checks before each use.
  QPointer<QTimer> timer_;
};

}  // namespace

QtLinkOwner::QtLinkOwner(QObject* parent)
    : QObject(parent), wakeup_(new UiWakeup([this] { runPosted(); }, this)) {}

QtLinkOwner::~QtLinkOwner() = default;

void QtLinkOwner::PostToUi(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wakeup_->Signal();
}

// A task already taken out to run is not counted.
std::size_t QtLinkOwner::PendingTasks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

// Loops until the queue is empty, because several signals may end in one wake.
void QtLinkOwner::runPosted() {
  for (;;) {
    std::function<void()> task;
    bool more;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      // Removed before it runs: with A and B queued, a nested call made during A starts at B.
      tasks_.pop_front();
      more = !tasks_.empty();
    }
    // A task may run a nested event loop (a modal box inside a reply); the
    // rest then runs there, in order.
    if (more) wakeup_->Signal();
    // Runs with the mutex released, so the task can itself call PostToUi without deadlock.
    task();
  }
}

void QtLinkOwner::OnLinkFrame(const BSTM& frame, uint32_t elapsedMs) {
  // Without a handler the frame is dropped.
  if (frameHandler_) frameHandler_(frame, elapsedMs);
}

void QtLinkOwner::OnLinkError(const LinkError& error) {
  emit linkError(static_cast<int>(error.code), error.deviceId, static_cast<quint64>(error.generation));
}

void QtLinkOwner::OnLinkTrace(const std::string& line) { emit traceLine(QString::fromStdString(line)); }

std::unique_ptr<UiTimer> QtLinkOwner::CreateUiTimer(std::function<void()> onTimeout) {
  return std::make_unique<QtUiTimer>(this, std::move(onTimeout));
}

}  // namespace devlink
