/*
 * Links a pseudo-terminal to the simulated device: one thread polls the master side, feeds what it
 * reads to OnBytes and writes the replies back. HangUp and the destructor each set a flag and then
 * write to an eventfd, so that the thread's poll wakes early and sees the flag. If the terminal
 * can't be set up, no thread starts and master_ stays -1.
 */
#include "SimPty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace sim {

SimPty::SimPty(SimDevice& device) : device_(device) {
  const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m < 0) return;
  char name[128];
  if (::grantpt(m) != 0 || ::unlockpt(m) != 0 || ::ptsname_r(m, name, sizeof name) != 0) {
    ::close(m);
    return;
  }
  slavePath_ = name;
  slaveHold_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slaveHold_ >= 0) {
    // Leave the line as a fresh terminal would be, cooked and slow, so that
    // only a worker that sets the port fully raw gets its bytes through.
    termios t{};
    ::tcgetattr(slaveHold_, &t);
    t.c_iflag |= ICRNL | IXON | IXOFF;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS7 | PARENB;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(slaveHold_, TCSANOW, &t);
  }
  master_ = m;
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, because run uses both descriptors from its first round.
  thread_ = std::thread(&SimPty::run, this);
}

SimPty::~SimPty() {
  stop_.store(true);
  const uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
  // Join before closing, or the thread could poll a descriptor number that has since been given to
  // something else.
  if (thread_.joinable()) thread_.join();
  if (master_ >= 0) ::close(master_);
  if (slaveHold_ >= 0) ::close(slaveHold_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool SimPty::LineSettings(termios& out) const {
  // Terminal settings asked of the master side are those of the terminal.
  const int m = master_.load();
  return m >= 0 && ::tcgetattr(m, &out) == 0;
}

void SimPty::HangUp() {
  hangUp_.store(true);
  const uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

void SimPty::run() {
  uint8_t buf[512];
  TrickleClock trickle;
  while (!stop_.load()) {
    if (hangUp_.load()) {
      // Closing the master side hangs up every open slave.
      if (slaveHold_ >= 0) ::close(slaveHold_);
      // Set to -1 so that the destructor does not close it again; the exchange below does the same
      // for master_ and makes LineSettings return false.
      slaveHold_ = -1;
      ::close(master_.exchange(-1));
      return;
    }
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {master_, POLLIN, 0}};
    const int every = device_.TrickleIntervalMs();
    // An interrupted poll leaves both revents at 0, so the round goes on without reading.
    if (::poll(fds, 2, trickle.WaitMs(every, 200)) < 0 && errno != EINTR) return;
    if (fds[0].revents & POLLIN) {
      uint64_t v;
      (void)!::read(wakeFd_, &v, sizeof v);
    }
    if (trickle.Due(every)) (void)!::write(master_, &kTrickleByte, 1);
    if (!(fds[1].revents & POLLIN)) continue;
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) continue;
    // OnBytes has already handled every frame in the buffer, so a reply delay holds back the
    // replies but not the changes of state.
    for (const Bytes& frame : device_.OnBytes(buf, static_cast<std::size_t>(n))) {
      const Faults f = device_.GetFaults();
      if (f.replyDelayMs > 0) {
        // Waiting on the eventfd lets a stop or hang-up cut the delay short; the replies still
        // left are then discarded.
        pollfd p{wakeFd_, POLLIN, 0};
        ::poll(&p, 1, f.replyDelayMs);
        if (stop_.load() || hangUp_.load()) break;
      }
      (void)!::write(master_, frame.data(), frame.size());
    }
  }
}

}  // namespace sim
