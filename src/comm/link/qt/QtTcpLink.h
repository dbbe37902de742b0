#pragma once
// The TCP connection to the processor, owned by the user-interface thread.
// A write on that thread goes out at once; one from another thread (a resend
// by the network worker) is handed over without waiting and sent from the
// event loop, in the order the writes were made. Every readyRead drains the
// socket into the attached worker, one read as one chunk, on this thread: the
// worker handles each reply right there.

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <atomic>
#include <mutex>
#include <vector>

#include "comm/link/LNetProc.h"
#include "comm/link/LinkInterfaces.h"
#include "comm/link/qt/UiWakeup.h"

namespace devlink {

class QtTcpLink : public QObject, public LinkTransport {
  Q_OBJECT

 public:
  explicit QtTcpLink(QObject* parent = nullptr);
  ~QtTcpLink() override;

  // Connects in the background; connected() or socketError() follow.
  void connectToHost(const QString& host, quint16 port = kTcpPort);
  void disconnectFromHost();
  bool isConnected() const { return connected_.load(); }
  QString peer() const;

  // The worker that gets the bytes read (nullptr: none). The worker must be
  // detached, or closed, before this object goes.
  void attach(LNetProc* worker) { worker_ = worker; }
  LNetProc* attached() const { return worker_; }

  // On the socket's thread the bytes go out at once; from any other they are
  // queued for it. Never waits.
  WriteResult Write(const uint8_t* data, std::size_t n) override;
  bool OwnerThreadIo() const override { return true; }

  QTcpSocket* socket() { return socket_; }

 signals:
  void connecting();
  void connected(const QString& peer);
  void disconnected();
  void socketError(const QString& text);

 private:
  void flushWrites();
  void dropPending();
  void onReadyRead();
  void onDisconnected();

  QTcpSocket* socket_;
  UiWakeup* wakeup_;
  // The thread the socket belongs to (the one that made this object).
  const Qt::HANDLE ownerThread_;
  LNetProc* worker_ = nullptr;
  std::atomic<bool> connected_{false};
  // Bytes written while the connection is still being made wait for it.
  std::atomic<bool> connecting_{false};
  std::mutex mutex_;
  std::vector<uint8_t> pending_;
  // This thread only: the bytes being written and the last read, kept for reuse.
  std::vector<uint8_t> sending_;
  QByteArray received_;
};

}  // namespace devlink
