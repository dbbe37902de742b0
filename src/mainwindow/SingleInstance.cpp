#include "mainwindow/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace {

constexpr char kRaise[] = "raise\n";
// How long a second copy tries to reach the first, which may still be starting.
constexpr int kAskTimeoutMs = 3000;
// The editor's folder in the user's cache folder (its settings use the same name).
constexpr char kCacheFolderName[] = "dsp-editor";

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// A folder that only this user may enter: a real folder (not a link to one),
// owned by the user, with no access for the group or others.
bool IsOwnFolder(const QString& path, QString* why) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    if (why) *why = path + QStringLiteral(": ") + SystemError(errno);
    return false;
  }
  QString problem;
  if (!S_ISDIR(st.st_mode))
    problem = QStringLiteral("is not a folder");
  else if (st.st_uid != ::geteuid())
    problem = QStringLiteral("belongs to user %1").arg(st.st_uid);
  else if (st.st_mode & 077)
    problem = QStringLiteral("is open to other users (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
  if (problem.isEmpty()) return true;
  if (why) *why = path + QLatin1Char(' ') + problem;
  return false;
}

// Creates the folder closed to others when it is missing (its parents as
// usual), then checks it: a folder someone else made first is never taken.
bool MakeOwnFolder(const QString& path, QString* why) {
  const QByteArray native = QFile::encodeName(path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    if (why) *why = path + QStringLiteral(": ") + SystemError(errno);
    return false;
  }
  return IsOwnFolder(path, why);
}

}  // namespace

QString SingleInstance::UserOnlyFolder(QString* why) {
  // The session's runtime folder is used as it is, never made or changed.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString runtimeProblem = QStringLiteral("XDG_RUNTIME_DIR is not set");
  if (!runtime.isEmpty()) {
    if (QDir::isAbsolutePath(runtime) && IsOwnFolder(runtime, &runtimeProblem)) return runtime;
    if (!QDir::isAbsolutePath(runtime)) runtimeProblem = QStringLiteral("XDG_RUNTIME_DIR is not an absolute path");
  }
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) {
    if (why) *why = runtimeProblem + QStringLiteral("; the user has no cache folder");
    return QString();
  }
  const QString folder = QDir(base).filePath(QString::fromLatin1(kCacheFolderName));
  QString folderProblem;
  if (MakeOwnFolder(folder, &folderProblem)) return folder;
  if (why) *why = runtimeProblem + QStringLiteral("; ") + folderProblem;
  return QString();
}

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent), key_(key), folder_(folder.isEmpty() ? UserOnlyFolder(&problem_) : folder) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::LockPath() const { return QDir(folder_).filePath(key_ + QStringLiteral(".lock")); }
QString SingleInstance::SocketPath() const { return QDir(folder_).filePath(key_ + QStringLiteral(".socket")); }

SingleInstance::Result SingleInstance::Acquire() {
  if (folder_.isEmpty() || !MakeOwnFolder(folder_, &problem_)) {
    problem_ = QStringLiteral("no folder of the user's own for the lock (%1)").arg(problem_);
    return Result::Unguarded;
  }
  lock_ = std::make_unique<QLockFile>(LockPath());
  // Only a dead owner makes a lock stale, never its age.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    problem_.clear();
    Listen();
    return Result::First;
  }
  if (lock_->error() != QLockFile::LockFailedError) {
    lock_.reset();
    problem_ = QStringLiteral("the lock %1 cannot be made").arg(LockPath());
    return Result::Unguarded;
  }
  qint64 pid = 0;
  QString host, app;
  lock_->getLockInfo(&pid, &host, &app);
  lock_.reset();
  if (AskRunningCopy()) return Result::Forwarded;
  problem_ = QStringLiteral("process %1 holds the lock %2 but does not answer at %3")
                 .arg(pid)
                 .arg(LockPath(), SocketPath());
  return Result::Unreachable;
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
