/*
 * Opens a terminal device for exclusive raw use and moves bytes through it without blocking in
 * read or write. Open publishes the descriptor once every setup step has succeeded, and the other
 * methods take a negative descriptor as closed. Waiting for output room happens in a bounded poll
 * inside Write, while waiting for input is left to whoever polls ReadFd. Both directions separate
 * a port that went away from one that is merely slow or empty.
 */
#include "comm/link/SerialPort.h"

#include <fcntl.h>
#include <sys/file.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devlink {

namespace {

bool SpeedOf(int baud, speed_t& out) {
  static const struct {
    int baud;
    speed_t speed;
  } table[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
               {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
  for (const auto& e : table)
    if (e.baud == baud) {
      out = e.speed;
      return true;
    }
  return false;
}

tcflag_t SizeOf(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

// These mean that the descriptor no longer leads to a working device; other write errors cost just
// the current frame.
bool IsGoneErrno(int e) { return e == EIO || e == ENXIO || e == ENODEV || e == EBADF; }

}  // namespace

bool SerialPort::Open(const std::string& path, const SerialSettings& s) {
  Close();
  error_.clear();
  speed_t speed;
  // Checked before the device is touched, so bad settings cannot disturb a port another program is
  // using.
  if (!SpeedOf(s.baud, speed) || s.dataBits < 5 || s.dataBits > 8 || (s.stopBits != 1 && s.stopBits != 2)) {
    error_ = "unsupported line settings";
    return false;
  }
  // O_NONBLOCK keeps open from waiting for a carrier and makes a full output buffer return EAGAIN,
  // which Write relies on. O_CLOEXEC keeps the descriptor, and the lock tied to it, out of
  // programs started later.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  auto fail = [&](const char* what) {
    // The message is built before close, which may overwrite errno.
    error_ = std::string(what) + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  };
  if (!::isatty(fd)) {
    errno = ENOTTY;
    return fail("not a serial port");
  }
  // Nobody else may open the port while we hold it. TIOCEXCL keeps other
  // users out but not root; the advisory lock also stops a second editor
  // started by root, and other serial programs that take the same lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) errno = EBUSY;
    return fail("port in use");
  }
  if (::ioctl(fd, TIOCEXCL) != 0) return fail("exclusive open");
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return fail("read settings");
  ::cfmakeraw(&t);
  t.c_iflag &= ~(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | IGNBRK | BRKINT | PARMRK | INPCK);
  t.c_oflag &= ~(OPOST | ONLCR | OCRNL);
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD turns
  // the receiver on.
  t.c_cflag |= SizeOf(s.dataBits) | CREAD | CLOCAL;
  // Even parity is PARENB alone; odd adds PARODD.
  if (s.parity != SerialSettings::None) t.c_cflag |= PARENB | (s.parity == SerialSettings::Odd ? PARODD : 0);
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  // With both at zero a read returns at once, and may return 0 when no byte is waiting.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return fail("speed");
  if (::tcsetattr(fd, TCSANOW, &t) != 0) return fail("write settings");
  ::tcflush(fd, TCIOFLUSH);
  fd_ = fd;
  return true;
}

// Does nothing on a closed port, so Open and the destructor can call it freely. The flock needs no
// release of its own: it ends with the descriptor.
void SerialPort::Close() {
  if (fd_ < 0) return;
  ::tcflush(fd_, TCIOFLUSH);
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
}

WriteResult SerialPort::Write(const uint8_t* data, std::size_t n) {
  if (fd_ < 0) return WriteResult::Dropped;
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd_, data + done, n - done);
    if (w > 0) {
      done += static_cast<std::size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      // The limit applies to each stall, not to the whole frame: any progress starts a fresh wait.
      const int r = ::poll(&p, 1, kWriteWaitMs);
      if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return WriteResult::Gone;
      if (r <= 0) return WriteResult::Dropped;  // the port does not drain: give this frame up
      continue;
    }
    return (w < 0 && IsGoneErrno(errno)) ? WriteResult::Gone : WriteResult::Dropped;
  }
  return WriteResult::Ok;
}

// Call it after poll has reported the descriptor, since an empty read counts as Gone. Bytes are
// appended, and an empty `out` stands for nothing read so far, so pass it in empty.
LinkTransport::ReadStatus SerialPort::ReadAvailable(std::vector<uint8_t>& out) {
  if (fd_ < 0) return ReadStatus::Gone;
  uint8_t buf[256];
  for (;;) {
    const ssize_t r = ::read(fd_, buf, sizeof buf);
    if (r > 0) {
      out.insert(out.end(), buf, buf + r);
      // A short read means the buffer is drained: 300 waiting bytes come as 256 and 44, and the
      // loop ends without a third read.
      if (static_cast<std::size_t>(r) < sizeof buf) break;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Readable with nothing to read, or an I/O error: the port went away.
    if (r == 0 && !out.empty()) break;
    return ReadStatus::Gone;
  }
  // A hang-up may come with the last bytes; those are still delivered.
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && out.empty()) return ReadStatus::Gone;
  return ReadStatus::Ok;
}

}  // namespace devlink
