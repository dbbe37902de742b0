#pragma once
// The real main window, headless, with a recording link: every frame the
// window hands to its link (with its append flag) is kept, also offline.

#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "comm/protocol/Commands.h"
#include "comm/protocol/LCmd.h"

struct WindowFrame {
  BSTM frame;
  int append;
  uint8_t code() const { return frame.size() > 5 ? frame[5] : 0; }
  // The payload: after the code, before the end mark and checksum.
  std::vector<uint8_t> payload() const {
    return frame.size() > 9 ? std::vector<uint8_t>(frame.begin() + 6, frame.end() - 3) : std::vector<uint8_t>{};
  }
  bool operator==(const WindowFrame&) const = default;
};

inline WindowFrame Sent(const LCmd& command, int append) { return {BuildFrame(command), append}; }
inline WindowFrame PeqFrame(int ch, int band, EqBandRecord r, int bypass, int append = cmd::kReplaceable) {
  return Sent(CM_MCS_PEQ(1, static_cast<unsigned>(ch), static_cast<unsigned>(band), r, static_cast<unsigned>(bypass)),
              append);
}
inline EqBandRecord Band(int gain, int freq, int q, int type) {
  return {static_cast<uint16_t>(gain), static_cast<uint16_t>(freq), static_cast<uint8_t>(q),
          static_cast<uint8_t>(type)};
}

inline std::ostream& operator<<(std::ostream& os, const WindowFrame& f) {
  os << "[";
  for (uint8_t b : f.frame) os << ' ' << std::hex << int(b) << std::dec;
  return os << " ] append " << f.append;
}

class RecordingEditor {
 public:
  explicit RecordingEditor(const models::ModelParams& model) {
    StartupOptions o = OfflineOptions();
    o.sendTap = [sent = sent_](const BSTM& frame, int append) { sent->push_back({frame, append}); };
    w = MakeEditor(model, o);
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
  }

  TfmMain* operator->() const { return w.get(); }
  TfmMain& operator*() const { return *w; }
  const std::vector<WindowFrame>& sent() const { return *sent_; }
  void ClearSent() { sent_->clear(); }
  // The frames of one code, in order.
  std::vector<WindowFrame> SentWithCode(uint8_t code) const {
    std::vector<WindowFrame> out;
    for (const WindowFrame& f : *sent_)
      if (f.code() == code) out.push_back(f);
    return out;
  }
  // An editor's timer, by its name ("tmEqCurve", "tmHpLpCurve", ...).
  QTimer* Timer(const char* name) const { return w->findChild<QTimer*>(QString::fromLatin1(name)); }
  // Lets the deferred updates (1 ms timers) run.
  void Settle() const {
    (void)QTest::qWaitFor([this] { return !Timer("tmEqCurve")->isActive() && !Timer("tmHpLpCurve")->isActive(); },
                          2000);
  }

  std::unique_ptr<TfmMain> w;

 private:
  std::shared_ptr<std::vector<WindowFrame>> sent_ = std::make_shared<std::vector<WindowFrame>>();
};
