#pragma once
// Skinned button of the window: a push button, a toggle or one of a radio
// group, with a Down state that the program may set without raising a click.
//
// Group rules (among buttons with the same parent and group index):
//  - group index 0: a push button; it shows pressed only while held.
//  - group index > 0: a click puts the button down and every other button of
//    its group up; with AllowAllUp a click on a down button puts it up, so a
//    group of one is a toggle.
// The Down state changes before `clicked` is emitted, so a click handler reads
// the new state. setDown never emits `clicked`. The hint (tool tip) shows as
// plain text: a page button's hint is a channel's name, which may hold
// anything.

#include <QColor>
#include <QWidget>

class LBmpButton : public QWidget {
  Q_OBJECT
 public:
  // Colours of one look; every button of a kind shares one.
  struct Skin {
    QColor face;       // up
    QColor faceHot;    // up, mouse over
    QColor faceDown;   // down or held
    QColor border;
    QColor caption;    // default caption colour
  };
  static const Skin& DefaultSkin();

  explicit LBmpButton(QWidget* parent = nullptr);
  LBmpButton(const QString& caption, QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);

  bool isDown() const { return down_; }
  void setDown(bool down);  // silent; a grouped button going down puts its group up

  int groupIndex() const { return groupIndex_; }
  void setGroupIndex(int index) { groupIndex_ = index; }
  bool allowAllUp() const { return allowAllUp_; }
  void setAllowAllUp(bool allow) { allowAllUp_ = allow; }

  void setSkin(const Skin& skin);
  const Skin& skin() const { return skin_; }
  QColor captionColour() const { return caption_; }
  void setCaptionColour(const QColor& colour);

  // The program's click: the same state change and signal as a user's click.
  void click();

  QSize sizeHint() const override;

 signals:
  // A click by the user (mouse or Space) or by click(); the Down state is already updated.
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void userClick();
  void releaseGroup();

  bool down_ = false;
  bool held_ = false;
  bool hot_ = false;
  QString text_;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  Skin skin_;
  QColor caption_;
};
