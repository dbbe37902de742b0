#pragma once
// Wakes the thread that owns this object from any other thread. The waking
// side only writes to an event descriptor; the data it hands over travels
// through the caller's own lock, so nothing is shared through Qt's queues.

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace devlink {

class UiWakeup : public QObject {
  Q_OBJECT

 public:
  // `onWake` runs on this object's thread after one or more Signal calls.
  explicit UiWakeup(std::function<void()> onWake, QObject* parent = nullptr);
  ~UiWakeup() override;

  bool Ok() const { return fd_ >= 0; }
  // Any thread; never blocks.
  void Signal();

 private:
  void onActivated();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> onWake_;
};

}  // namespace devlink
