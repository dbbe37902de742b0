/*
 * Serves the simulated device to one TCP client at a time on a loopback address. A single thread
 * accepts, reads into OnBytes and returns the replies through send, which adds the delay and the
 * splitting. HangUp and the destructor set a flag first and then write to an eventfd to wake that
 * thread. A hang-up drops only the connection; the listener stays open for the next one.
 */
#include "SimTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace sim {

SimTcpServer::SimTcpServer(SimDevice& device, uint16_t port, const std::string& host) : device_(device) {
  in_addr addr{};
  if (inet_pton(AF_INET, host.c_str(), &addr) != 1 || (ntohl(addr.s_addr) >> 24) != 127) return;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr = addr;
  socklen_t len = sizeof sa;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    ::close(fd);
    return;
  }
  listenFd_ = fd;
  // Read back from the socket, so that with port 0 this is the port the system picked.
  port_ = ntohs(sa.sin_port);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  thread_ = std::thread(&SimTcpServer::run, this);
}

SimTcpServer::~SimTcpServer() {
  stop_.store(true);
  if (wakeFd_ >= 0) {
    const uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
  }
  // The thread uses both descriptors, so it must have ended before they are closed.
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void SimTcpServer::HangUp() {
  hangUp_.store(true);
  const uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

// Returns false if the server is stopping or hanging up. The eventfd is not read here, so the next
// poll in run wakes at once and deals with the flag.
bool SimTcpServer::pause(int ms) {
  pollfd p{wakeFd_, POLLIN, 0};
  ::poll(&p, 1, ms);
  return !stop_.load() && !hangUp_.load();
}

void SimTcpServer::send(int fd, const Bytes& frame) {
  const Faults f = device_.GetFaults();
  if (f.replyDelayMs > 0 && !pause(f.replyDelayMs)) return;
  // With splitBytes at 4, a frame of 9 bytes goes out as 4, 4 and 1.
  const std::size_t step = f.splitBytes > 0 ? static_cast<std::size_t>(f.splitBytes) : frame.size();
  for (std::size_t at = 0; at < frame.size(); at += step) {
    const std::size_t n = std::min(step, frame.size() - at);
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole process.
    if (::send(fd, frame.data() + at, n, MSG_NOSIGNAL) < 0) return;
    // Long enough apart to arrive as separate reads.
    if (at + n < frame.size() && !pause(20)) return;
  }
}

void SimTcpServer::run() {
  int client = -1;
  uint8_t buf[512];
  TrickleClock trickle;
  while (!stop_.load()) {
    // The exchange clears the flag even when nobody is connected, so one hang-up never hits a
    // later client.
    if (hangUp_.exchange(false) && client >= 0) {
      ::shutdown(client, SHUT_RDWR);
      ::close(client);
      client = -1;
      connected_.store(false);
    }
    pollfd fds[3] = {{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}, {client, POLLIN, 0}};
    // With no client the interval is 0, which also resets the trickle clock.
    const int every = client >= 0 ? device_.TrickleIntervalMs() : 0;
    const int r = ::poll(fds, client >= 0 ? 3 : 2, trickle.WaitMs(every, 200));
    if (r < 0 && errno != EINTR) break;
    if (client >= 0 && trickle.Due(every)) (void)::send(client, &kTrickleByte, 1, MSG_NOSIGNAL);
    if (fds[0].revents & POLLIN) {
      uint64_t v;
      (void)!::read(wakeFd_, &v, sizeof v);
    }
    if (fds[1].revents & POLLIN) {
      const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) {
        if (client >= 0) ::close(client);  // the newer connection wins
        client = c;
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        accepted_.fetch_add(1);
        connected_.store(true);
      }
    }
    if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      // 0 means that the peer closed, a negative value an error; both end the connection and leave
      // the listener running.
      if (n <= 0) {
        ::close(client);
        client = -1;
        connected_.store(false);
        continue;
      }
      for (const Bytes& frame : device_.OnBytes(buf, static_cast<std::size_t>(n))) send(client, frame);
    }
  }
  if (client >= 0) ::close(client);
}

}  // namespace sim
