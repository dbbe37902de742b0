#pragma once
// One running copy per user and per program. The first copy holds a lock file
// and listens on a local socket beside it, in the user's runtime folder; a
// second copy finds the lock held, asks the first through the socket to bring
// its window forward, and ends. Another program's window, whatever its title,
// never stands in the way, and the three programs run side by side.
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
  // for the user's runtime folder.
  explicit SingleInstance(const QString& key, const QString& folder = QString(), QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Result {
    First,      // this is the running copy now
    Forwarded,  // another copy runs and was asked to come forward
  };
  // Tries to become the running copy. When the lock cannot be used at all (a
  // folder that cannot be written), the program starts anyway: a check that
  // fails must not keep the user from working.
  Result Acquire();

  QString LockPath() const;
  QString SocketPath() const;

 signals:
  // A later copy asked this one to come forward.
  void raiseRequested();

 private:
  void Listen();
  void OnConnection();
  bool AskRunningCopy();

  QString key_;
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};
