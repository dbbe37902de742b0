/*
 * Signal adds one to a non-blocking eventfd, and the notifier then runs onActivated on the owning
 * thread, which calls onWake_.
 */
#include "comm/link/qt/UiWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace devlink {

UiWakeup::UiWakeup(std::function<void()> onWake, QObject* parent) : QObject(parent), onWake_(std::move(onWake)) {
  fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &UiWakeup::onActivated);
}

UiWakeup::~UiWakeup() {
  if (notifier_) notifier_->setEnabled(false);
  if (fd_ >= 0) ::close(fd_);
}

void UiWakeup::Signal() {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  (void)!::write(fd_, &one, sizeof one);
}

void UiWakeup::onActivated() {
  // One read resets the counter, merging several signals into one wake; left unread, it would keep
  // the notifier firing.
  uint64_t count;
  (void)!::read(fd_, &count, sizeof count);
  if (onWake_) onWake_();
}

}  // namespace devlink
