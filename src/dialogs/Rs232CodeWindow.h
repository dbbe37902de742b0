#pragma once
// The control-code reference: a scrolling white page that describes the serial
// control packets an outside controller (a room controller, a touch panel) can
// send to the processor. The editor itself does not use them. The English and
// the Chinese window differ only in their texts and start sizes.
//
// The content column (RTFLabel and, below it, the packet picture imPacket, both
// 630 wide) stays
// centred in a wide window: left = 50 up to a width of 749, else
// (width - 750) / 2 + 50. Page Up / Page Down scroll by the window's height,
// the arrow keys and the wheel by 30 pixels. Closing the window brings it back
// to 755 x 666, the size it opens at next time.

#include <QDialog>

class QLabel;
class QScrollArea;

// The 9-byte packet drawn as a row of boxes.
class PacketPicture : public QWidget {
  Q_OBJECT
 public:
  PacketPicture(const QStringList& captions, QWidget* parent);
  QSize sizeHint() const override { return {kWidth, 96}; }
  static constexpr int kWidth = 630;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList captions_;
};

class Rs232CodeWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 630;
  static constexpr int kScrollStep = 30;
  static constexpr int kClosedWidth = 755;
  static constexpr int kClosedHeight = 666;

  // The content column's left for a window width.
  static int ColumnLeft(int windowWidth) { return windowWidth <= 749 ? 50 : (windowWidth - 750) / 2 + 50; }

  QLabel* RTFLabel;
  PacketPicture* imPacket;
  QScrollArea* scroller() const { return scroll_; }
  void setVisible(bool visible) override;

 protected:
  Rs232CodeWindow(const QString& caption, const QString& richText, const QStringList& byteCaptions,
                  QSize startSize, QWidget* parent);

  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // fitViewport false: the page only as large as its content.
  void FormResize(bool fitViewport = true);
  void ScrollBy(int dx, int dy);
  void ResetSize();

  QScrollArea* scroll_;
  QWidget* page_;
  bool laidOut_ = false;
};
