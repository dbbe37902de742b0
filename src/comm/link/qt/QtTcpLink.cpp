#include "comm/link/qt/QtTcpLink.h"

#include <QHostAddress>
#include <QThread>

namespace devlink {

QtTcpLink::QtTcpLink(QObject* parent)
    : QObject(parent),
      socket_(new QTcpSocket(this)),
      wakeup_(new UiWakeup([this] { flushWrites(); }, this)),
      ownerThread_(QThread::currentThreadId()) {
  connect(socket_, &QTcpSocket::connected, this, [this] {
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connected_.store(true);
    connecting_.store(false);
    flushWrites();
    emit connected(peer());
  });
  connect(socket_, &QTcpSocket::readyRead, this, &QtTcpLink::onReadyRead);
  connect(socket_, &QTcpSocket::disconnected, this, &QtTcpLink::onDisconnected);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    // A lost link is also found by the worker's time-out; nothing is raised.
    if (!connected_.load()) dropPending();
    emit socketError(socket_->errorString());
  });
}

QtTcpLink::~QtTcpLink() {
  worker_ = nullptr;
  socket_->disconnect(this);
  socket_->abort();
}

void QtTcpLink::connectToHost(const QString& host, quint16 port) {
  socket_->abort();
  connected_.store(false);
  dropPending();
  connecting_.store(true);
  emit connecting();
  socket_->connectToHost(host, port);
}

void QtTcpLink::disconnectFromHost() {
  connected_.store(false);
  connecting_.store(false);
  socket_->abort();
  dropPending();
}

void QtTcpLink::dropPending() {
  connecting_.store(false);
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

QString QtTcpLink::peer() const { return socket_->peerAddress().toString(); }

WriteResult QtTcpLink::Write(const uint8_t* data, std::size_t n) {
  if (!connected_.load() && !connecting_.load()) return WriteResult::Dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.insert(pending_.end(), data, data + n);
  }
  // Behind whatever another thread queued before.
  if (QThread::currentThreadId() == ownerThread_) flushWrites();
  else wakeup_->Signal();
  return WriteResult::Ok;
}

void QtTcpLink::flushWrites() {
  // While the connection is being made the bytes stay until it is there.
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  sending_.clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sending_.swap(pending_);
  }
  if (sending_.empty()) return;
  socket_->write(reinterpret_cast<const char*>(sending_.data()), static_cast<qint64>(sending_.size()));
  // Out at once, as far as the socket takes it (it never blocks): left to the
  // socket's write notification, a request was seen to wait in its buffer
  // while the worker waited for the answer, and the link stood still.
  socket_->flush();
}

void QtTcpLink::onReadyRead() {
  const qint64 available = socket_->bytesAvailable();
  if (available <= 0) return;
  if (received_.size() < available) received_.resize(available);
  const qint64 n = socket_->read(received_.data(), available);
  // The worker may handle a reply right here; its handler could even let
  // the worker go, so nothing of it is touched afterwards.
  if (worker_ && n > 0)
    worker_->OnReceive(reinterpret_cast<const uint8_t*>(received_.constData()), static_cast<std::size_t>(n));
}

void QtTcpLink::onDisconnected() {
  connected_.store(false);
  dropPending();
  if (worker_) worker_->OnConnectionLost();
  emit disconnected();
}

}  // namespace devlink
