#include "mainwindow/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr char kRaise[] = "raise\n";
// How long a second copy tries to reach the first, which may still be starting.
constexpr int kAskTimeoutMs = 3000;

QString UserFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent), key_(key), folder_(folder.isEmpty() ? UserFolder() : folder) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::LockPath() const { return QDir(folder_).filePath(key_ + QStringLiteral(".lock")); }
QString SingleInstance::SocketPath() const { return QDir(folder_).filePath(key_ + QStringLiteral(".socket")); }

SingleInstance::Result SingleInstance::Acquire() {
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(LockPath());
  // Only a dead owner makes a lock stale, never its age.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    Listen();
    return Result::First;
  }
  if (lock_->error() != QLockFile::LockFailedError) {
    lock_.reset();
    return Result::First;
  }
  lock_.reset();
  AskRunningCopy();
  return Result::Forwarded;
}

void SingleInstance::Listen() {
  // A socket file left by a copy that died would refuse the listen.
  QLocalServer::removeServer(SocketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(SocketPath());
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* s = server_.nextPendingConnection()) {
    const auto read = [this, s] {
      if (s->readAll().contains("raise")) emit raiseRequested();
    };
    connect(s, &QLocalSocket::readyRead, this, read);
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    if (s->bytesAvailable() > 0) read();
  }
}

bool SingleInstance::AskRunningCopy() {
  // Runs before this copy has any window or event loop, so waiting here
  // blocks nobody.
  const QDeadlineTimer deadline(kAskTimeoutMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(200)) {
      socket.write(kRaise);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);
  }
  return false;
}
