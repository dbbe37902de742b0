#pragma once
// A link owner on the Qt event loop: tasks posted by a worker run on the
// thread this object lives in (the user-interface thread), in the order they
// were posted, also inside a nested event loop such as a modal dialog.
//
// The tasks pass through this object's own lock; an event descriptor wakes the
// thread. The owner must outlive every worker it serves; the tasks still
// queued when it goes are dropped with it.

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <mutex>

#include "comm/link/LinkInterfaces.h"
#include "comm/link/qt/UiWakeup.h"

namespace devlink {

class QtLinkOwner : public QObject, public LinkOwner {
  Q_OBJECT

 public:
  using FrameHandler = std::function<void(const BSTM& frame, uint32_t elapsedMs)>;

  explicit QtLinkOwner(QObject* parent = nullptr);
  ~QtLinkOwner() override;

  // Runs inside the worker's hand-over; the worker waits until it returns.
  void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }

  void PostToUi(std::function<void()> task) override;
  void OnLinkFrame(const BSTM& frame, uint32_t elapsedMs) override;
  void OnLinkError(const LinkError& error) override;
  void OnLinkTrace(const std::string& line) override;
  std::unique_ptr<UiTimer> CreateUiTimer(std::function<void()> onTimeout) override;

  // Tasks posted and not yet run (for tests and diagnostics); any thread.
  std::size_t PendingTasks() const;

 signals:
  // code: a LinkErrorCode; generation: the worker that reported it.
  void linkError(int code, int deviceId, quint64 generation);
  void traceLine(const QString& line);

 private:
  void runPosted();

  FrameHandler frameHandler_;
  UiWakeup* wakeup_;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace devlink
