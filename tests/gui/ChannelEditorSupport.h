#pragma once
// The real main window with a recording link: every frame the window hands to
// its link, with its append flag, is kept (also offline), so a test drives the
// real controls and reads what would have gone to the processor.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <memory>
#include <ostream>
#include <vector>

#include "GuiTestSupport.h"
#include "comm/model/LUnitControl.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/model/ValueEncodings.h"
#include "comm/protocol/Commands.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TappedFrame {
  BSTM frame;
  int append;
};

class RecordedEditor {
 public:
  explicit RecordedEditor(const models::ModelParams& model) : model_(model) {
    StartupOptions o = OfflineOptions();
    o.sendTap = [sent = sent_](const BSTM& frame, int append) { sent->push_back({frame, append}); };
    w_ = MakeEditor(model, o);
  }

  TfmMain* operator->() const { return w_.get(); }
  TfmMain& operator*() const { return *w_; }
  TfmMain* get() const { return w_.get(); }
  const models::ModelParams& model() const { return model_; }

  const std::vector<TappedFrame>& Sent() const { return *sent_; }
  void Clear() { sent_->clear(); }
  // The frames of one command code, in order.
  std::vector<TappedFrame> WithCode(uint8_t code) const {
    std::vector<TappedFrame> out;
    for (const TappedFrame& f : *sent_)
      if (f.frame.size() > 5 && f.frame[5] == code) out.push_back(f);
    return out;
  }
  // The last frame of a code; empty when none was sent.
  BSTM Last(uint8_t code) const {
    const std::vector<TappedFrame> all = WithCode(code);
    return all.empty() ? BSTM{} : all.back().frame;
  }

  // The window shown and exposed, at its base size.
  void Show() {
    w_->show();
    (void)QTest::qWaitForWindowExposed(w_.get());
  }
  // Shows the page of that index as a click on its page button does.
  void Open(int page) { w_->OpenPage(page); }

  // A model whose link masks make `leader` lead `members` (channel indices of
  // one side, the leader among them), stored without a frame on record.
  void Link(int leader, std::initializer_list<int> members) {
    const int first = model_.isInput(leader) ? 0 : model_.nIn;
    unsigned mask = 0;
    for (int k : members) mask |= 1u << (k - first);
    for (int k : members) w_->Unit().SetLink(k, k == leader ? mask : 0);
    Clear();
  }

 private:
  const models::ModelParams& model_;
  std::shared_ptr<std::vector<TappedFrame>> sent_ = std::make_shared<std::vector<TappedFrame>>();
  std::unique_ptr<TfmMain> w_;
};

// Typing any text, one key a character (QTest's own key clicks know ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

// Mouse input as the window system delivers it: to the window, which finds
// the widget under the pointer and keeps it while a button is held.
namespace mouse {

inline QPoint InWindow(QWidget* widget, QPoint pos) { return widget->mapTo(widget->window(), pos); }

inline void Press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(widget->window()->windowHandle(), button, {}, InWindow(widget, pos));
}
inline void Move(QWidget* widget, QPoint pos) {
  QTest::mouseMove(widget->window()->windowHandle(), InWindow(widget, pos));
}
inline void Release(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(widget->window()->windowHandle(), button, {}, InWindow(widget, pos));
}
// A move that reports no button held (the button went up where no event
// reached the window).
inline void MoveWithoutButton(QWidget* widget, QPoint pos) {
  QMouseEvent e(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(widget, &e);
}

}  // namespace mouse
