#pragma once
// What the benchmarks that feed the real link engine share: an owner whose
// replies run on the Qt thread, a transport that keeps every frame written,
// and the processor's plain acknowledgement.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "comm/link/LinkEngine.h"

namespace benchlink {

// The processor's acknowledgement of device 1.
inline BSTM Ack() {
  BSTM f{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03};
  uint8_t x = 0;
  for (uint8_t b : f) x ^= b;
  f.push_back(x);
  return f;
}

#ifdef QT_CORE_LIB
#include <QCoreApplication>

// Replies run on the window's (Qt's) thread, as in the program; no keep-alive.
class QtThreadOwner : public devlink::LinkOwner {
 public:
  void PostToUi(std::function<void()> task) override {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }
  void OnLinkFrame(const BSTM&, uint32_t) override { ++replies; }
  void OnLinkError(const devlink::LinkError&) override {}
  void OnLinkTrace(const std::string&) override {}
  std::unique_ptr<devlink::UiTimer> CreateUiTimer(std::function<void()>) override {
    struct NoTimer : devlink::UiTimer {
      void Start(int) override {}
      void Stop() override {}
    };
    return std::make_unique<NoTimer>();
  }
  int replies = 0;
};
#endif


// Keeps every frame written; answers only when told.
class WireRecorder : public devlink::LinkTransport {
 public:
  devlink::WriteResult Write(const uint8_t* data, std::size_t n) override {
    std::lock_guard<std::mutex> l(m_);
    frames_.emplace_back(data, data + n);
    count_.store(frames_.size());
    return devlink::WriteResult::Ok;
  }
  std::size_t Count() const { return count_.load(); }
  std::vector<BSTM> Frames() const {
    std::lock_guard<std::mutex> l(m_);
    return frames_;
  }

 private:
  mutable std::mutex m_;
  std::vector<BSTM> frames_;
  std::atomic<std::size_t> count_{0};
};

// The frames of one code on the wire, and the last of them.
inline int FramesWithCode(const WireRecorder& wire, uint8_t code, BSTM* last) {
  int n = 0;
  for (const BSTM& f : wire.Frames())
    if (f.size() > 5 && f[5] == code) {
      ++n;
      *last = f;
    }
  return n;
}

#ifdef QT_CORE_LIB
// Answers every frame the engine writes until nothing is left to send: after
// each reply the worker either writes the next frame or falls idle.
inline void AnswerUntilIdle(devlink::LinkEngine& link, const WireRecorder& wire, const QtThreadOwner& owner,
                            const BSTM& ack) {
  std::size_t answered = 0;
  for (;;) {
    while (wire.Count() <= answered && (link.InFlight() || link.QueueLength() > 0)) QCoreApplication::processEvents();
    if (wire.Count() <= answered) break;
    link.OnReceive(ack);
    ++answered;
    const int before = owner.replies;
    while (owner.replies == before) QCoreApplication::processEvents();
  }
}
#endif

}  // namespace benchlink
