#pragma once
// The TCP connection to the processor, owned by the user-interface thread.
// The network worker writes through it from its own thread: the bytes are
// handed over without waiting and sent from the event loop. Every readyRead
// drains the socket into the attached worker, one read as one chunk.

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

  // Worker thread: queue the bytes for the socket; never waits.
  WriteResult Write(const uint8_t* data, std::size_t n) override;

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
  LNetProc* worker_ = nullptr;
  std::atomic<bool> connected_{false};
  // Bytes written while the connection is still being made wait for it.
  std::atomic<bool> connecting_{false};
  std::mutex mutex_;
  std::vector<uint8_t> pending_;
};

}  // namespace devlink
