/*
 * Builds a SimDevice and the one transport its LinkKind needs, then lets a test open, drive, drop
 * and reopen a worker on top of them. The constructor hooks the owner's frames, errors and trace
 * lines to plain vectors, so a test acts through the worker and then reads what has piled up.
 * Those vectors span reopenings, since neither Open nor Drop clears them. Open must come before
 * Send, HandshakeSettings or worker(), which use the worker without a null check.
 */
#pragma once
// One worker of each kind wired to the simulated processor: TCP on loopback
// through the Qt socket glue, serial on a pseudo-terminal, USB through the
// fake HID device. The test thread runs the Qt event loop as the window would.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "FakeHid.h"
#include "LinkKindName.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimTcpServer.h"
#include "comm/link/LCommProc.h"
#include "comm/link/LNetProc.h"
#include "comm/link/LUsbProc.h"
#include "comm/link/qt/QtLinkOwner.h"
#include "comm/link/qt/QtTcpLink.h"

namespace e2e {

using devlink::LinkKind;


}  // namespace e2e


namespace e2e {

class LinkRig {
 public:
  // The model is kept by reference, so it must outlive the rig.
  LinkRig(LinkKind kind, const models::ModelParams& model) : kind_(kind), model_(model), device(model) {
    owner.setFrameHandler([this](const BSTM& f, uint32_t) {
      // The frame is stored before the hook runs, so onFrame already finds it at the back of
      // frames.
      frames.push_back(f);
      if (onFrame) onFrame(f);
    });
    QObject::connect(&owner, &devlink::QtLinkOwner::linkError, [this](int code, int id, quint64 gen) {
      errors.push_back({static_cast<devlink::LinkErrorCode>(code), static_cast<uint8_t>(id), gen});
      // Grows in step with errors: entry i is the milliseconds from clock.start() to error i.
      errorTimes.push_back(clock.elapsed());
    });
    QObject::connect(&owner, &devlink::QtLinkOwner::traceLine, [this](const QString& l) {
      traces.push_back(l.toStdString());
    });
    clock.start();
    switch (kind) {
      case LinkKind::Net:
        server = std::make_unique<sim::SimTcpServer>(device);
        tcp = std::make_unique<devlink::QtTcpLink>();
        tcp->connectToHost("127.0.0.1", server->Port());
        // The connect completes only while the event loop runs. A time-out does not throw; it just
        // leaves connected false for the test to check.
        connected = QTest::qWaitFor([&] { return tcp->isConnected(); }, 5000);
        break;
      case LinkKind::Serial:
        pty = std::make_unique<sim::SimPty>(device);
        break;
      case LinkKind::Usb:
        hid = std::make_unique<sim::FakeHidBackend>(device);
        break;
    }
  }

  ~LinkRig() {
    if (worker_) worker_->Close();
    // worker_ is destroyed before tcp, being declared later, so the socket must let go of the
    // worker here or it would keep a dangling pointer.
    if (tcp) tcp->attach(nullptr);
  }

  // Creates and opens a fresh worker (the window's Connect...).
  bool Open() {
    if (worker_) worker_->Close();
    if (tcp) tcp->attach(nullptr);
    worker_.reset();
    switch (kind_) {
      case LinkKind::Net: {
        auto w = std::make_unique<devlink::LNetProc>(owner, *tcp, model_);
        // Attached before Open, so the socket already knows its worker when opening starts.
        tcp->attach(w.get());
        const bool ok = w->Open();
        // The worker is kept even when Open fails, so hasWorker() is true afterwards and a test
        // can still inspect it.
        worker_ = std::move(w);
        return ok;
      }
      case LinkKind::Serial: {
        auto w = std::make_unique<devlink::LCommProc>(owner, model_);
        const bool ok = w->Open(pty->SlavePath());
        worker_ = std::move(w);
        return ok;
      }
      case LinkKind::Usb: {
        auto w = std::make_unique<devlink::LUsbProc>(owner, *hid, model_);
        const bool ok = w->Open();
        worker_ = std::move(w);
        return ok;
      }
    }
    return false;
  }
  // Closes and deletes the worker, as the window does after a dead link.
  void Drop() {
    if (worker_) worker_->Close();
    if (tcp) tcp->attach(nullptr);
    worker_.reset();
  }

  devlink::LinkWorker& worker() { return *worker_; }
  bool hasWorker() const { return worker_ != nullptr; }
  LinkKind kind() const { return kind_; }

  void Send(const LCmd& c, int append) { worker_->SendQueued(BuildFrame(c), append); }

  // The handshake settings the window uses for this kind of link.
  void HandshakeSettings() {
    switch (kind_) {
      case LinkKind::Usb:
        worker_->SetReplyTimeout(100);
        worker_->SetResendLimit(3);
        break;
      case LinkKind::Net:
        worker_->SetReplyTimeout(4000);
        worker_->SetResendLimit(0);
        break;
      case LinkKind::Serial:
        worker_->SetReplyTimeout(model_.serialHandshakeTimeoutMs);
        worker_->SetResendLimit(0);
        break;
    }
  }

  // Just the transport of this kind is non-null, so one of the three calls is made. The worker is
  // left in place to notice the loss itself.
  void HangUp() {
    if (server) server->HangUp();
    if (pty) pty->HangUp();
    if (hid) hid->Unplug();
  }

  bool WaitFor(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }
  // rfind with position 0 matches at the start of the line only; an empty prefix returns every
  // line.
  std::vector<std::string> Traces(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& t : traces)
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }

  LinkKind kind_;
  const models::ModelParams& model_;
  sim::SimDevice device;
  devlink::QtLinkOwner owner;
  std::unique_ptr<sim::SimTcpServer> server;
  std::unique_ptr<devlink::QtTcpLink> tcp;
  std::unique_ptr<sim::SimPty> pty;
  std::unique_ptr<sim::FakeHidBackend> hid;
  std::vector<BSTM> frames;
  std::vector<devlink::LinkError> errors;
  std::vector<qint64> errorTimes;
  std::vector<std::string> traces;
  std::function<void(const BSTM&)> onFrame;
  QElapsedTimer clock;
  // Stays true for serial and USB, which have no connect step here.
  bool connected = true;  // TCP: the socket came up

 private:
  std::unique_ptr<devlink::LinkWorker> worker_;
};

}  // namespace e2e
