#pragma once
// One running copy per user and per program. The first copy holds a lock file
// and listens on a local socket beside it; a second copy finds the lock held,
// asks the first through the socket to bring its window forward, and ends.
// Another program's window, whatever its title, never stands in the way, and
// the three programs run side by side.
//
// The lock and the socket live only in a folder that belongs to the user alone
// and is closed to everyone else: the session's runtime folder
// ($XDG_RUNTIME_DIR) when it is such a folder, else the editor's folder in the
// user's cache folder, made for the purpose and checked the same way. Never a
// shared folder such as /tmp, where anyone could plant a lock that keeps the
// program from starting or a socket that listens for it.
//
// A lock left behind by a copy that died is taken over (its process is gone).

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // key: the program's name; folder: where the lock and the socket live, empty
  // for the user's own folder (UserOnlyFolder). Either way the folder must be
  // the user's alone.
  explicit SingleInstance(const QString& key, const QString& folder = QString(), QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Result {
    First,        // this is the running copy now
    Forwarded,    // another copy runs and was asked to come forward
    Unreachable,  // another copy holds the lock but does not answer: this one runs beside it
    Unguarded,    // no lock can be held (no fit folder): this one runs without it
  };
  // Tries to become the running copy. A check that fails must not keep the
  // user from working: only a copy that answers makes this one end.
  Result Acquire();
  // Why the result was Unreachable or Unguarded, for the user.
  QString Problem() const { return problem_; }

  QString Folder() const { return folder_; }
  QString LockPath() const;
  QString SocketPath() const;

  // The folder for the lock and the socket: the runtime folder when it is the
  // user's own, else the editor's folder in the user's cache folder, created
  // when missing. Empty, with the reason in `why`, when none is fit.
  static QString UserOnlyFolder(QString* why = nullptr);

 signals:
  // A later copy asked this one to come forward.
  void raiseRequested();

 private:
  void Listen();
  void OnConnection();
  bool AskRunningCopy();

  QString key_;
  QString folder_;
  QString problem_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};
