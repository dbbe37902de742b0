#pragma once
// Waits for `done` in a running event loop, so every reply is handled the
// moment it arrives (a wait that sleeps between looks would add its sleeps to
// every round trip of a chain).

#include <QEventLoop>
#include <QTimer>

#include <functional>

inline bool Await(const std::function<bool()>& done, int ms = 15000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  poll.start(1);
  loop.exec();
  return done();
}
