/*
 * Shows a long rich text with a drawn nine-box packet below it on a white page inside a scroll
 * area. FormResize places both by hand, first from setVisible and then from each resize event,
 * because the scroll area does not size the page itself. Keys reach the window directly and wheel
 * events through an event filter, and both scroll through ScrollBy. Each way of closing passes
 * through ResetSize, which undoes any enlarging.
 */
#include "dialogs/Rs232CodeWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "dialogs/DialogLook.h"

PacketPicture::PacketPicture(const QStringList& captions, QWidget* parent) : QWidget(parent), captions_(captions) {
  setFixedSize(sizeHint());
}

void PacketPicture::paintEvent(QPaintEvent*) {
  // Byte values of the nine positions; the rest are named by the captions.
  static const char* const kValues[9] = {"0x7B", "0x7D", "1..254", "0x41..0x4A", "D1", "D2", "D3", "0x7D", "0x7B"};
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // 630 / 9 gives 70 pixels a box; drawing each one 68 wide from an offset of 1 leaves a gap
  // between neighbours.
  const int boxW = kWidth / 9;
  for (int i = 0; i < 9; ++i) {
    const QRect box(i * boxW + 1, 24, boxW - 2, 40);
    // Positions 1, 2, 8 and 9 frame the packet and get the bluish fill; the five between them
    // carry its content.
    const bool frame = i < 2 || i > 6;
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(frame ? QColor(0xdd, 0xe6, 0xf0) : QColor(0xf4, 0xf0, 0xdc));
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(QRect(i * boxW, 4, boxW, 18), Qt::AlignCenter, QString::number(i + 1));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(kValues[i]));
    // The smaller font is for the value inside the box only; the caption below and the next box's
    // number need the normal one.
    p.setFont(font());
    // A caption list shorter than nine leaves the remaining boxes without captions.
    if (i < captions_.size())
      p.drawText(QRect(i * boxW, 66, boxW, 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, captions_[i]);
  }
}

Rs232CodeWindow::Rs232CodeWindow(const QString& caption, const QString& richText, const QStringList& byteCaptions,
                                 QSize startSize, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setModal(true);
  setSizeGripEnabled(true);
  ApplyWindowLook(this);
  // It may be enlarged; the page itself stays white.
  SetTitleButtons(this, TitleButtons::CloseAndMaximize);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scroller"));
  // Neither the scroll area nor the label takes the focus, so that key presses arrive in
  // keyPressEvent of this window.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->installEventFilter(this);
  scroll_->verticalScrollBar()->setSingleStep(kScrollStep);
  scroll_->horizontalScrollBar()->setSingleStep(kScrollStep);

  // Created without a parent; setWidget below hands its ownership to the scroll area.
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("page"));
  page_->setAutoFillBackground(true);
  QPalette pal = page_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  page_->setPalette(pal);

  RTFLabel = new QLabel(page_);
  RTFLabel->setObjectName(QStringLiteral("RTFLabel"));
  RTFLabel->setTextFormat(Qt::RichText);
  RTFLabel->setWordWrap(true);
  RTFLabel->setText(richText);
  RTFLabel->setFixedWidth(kColumnWidth);
  RTFLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  RTFLabel->setFocusPolicy(Qt::NoFocus);

  imPacket = new PacketPicture(byteCaptions, page_);
  imPacket->setObjectName(QStringLiteral("imPacket"));

  scroll_->setWidget(page_);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(scroll_);
  // The long text is laid out when the window first shows, not at start-up.
  resize(startSize);
}

// The label must have its final height before the picture is placed under it. At the closing width
// of 755 the left edge is (755 - 750) / 2 + 50 = 52, and the page is at least 52 + 630 + 50 = 732
// wide.
void Rs232CodeWindow::FormResize(bool fitViewport) {
  const int left = ColumnLeft(width());
  RTFLabel->move(left, 24);
  RTFLabel->adjustSize();
  imPacket->move(left, RTFLabel->y() + RTFLabel->height() + 16);
  const int contentHeight = imPacket->y() + imPacket->height() + 40;
  // A default QSize is -1 by -1, so without fitting the content size wins both maximums below.
  // With fitting, the page fills at least the viewport and no other background shows around it.
  const QSize viewport = fitViewport ? scroll_->viewport()->size() : QSize();
  page_->resize(std::max(left + kColumnWidth + 50, viewport.width()), std::max(contentHeight, viewport.height()));
}

void Rs232CodeWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void Rs232CodeWindow::setVisible(bool visible) {
  // The first lay-out, before the window first shows (a hidden window gets
  // its resize events only then).
  if (visible && !laidOut_) {
    laidOut_ = true;
    // The page as its content needs it; the window's first resize event fits
    // it to the viewport.
    FormResize(false);
  }
  QDialog::setVisible(visible);
}

// The scroll bars clamp their values to their range, so a step past either end stops there.
void Rs232CodeWindow::ScrollBy(int dx, int dy) {
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
}

void Rs232CodeWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp: ScrollBy(0, -height()); break;
    case Qt::Key_PageDown: ScrollBy(0, height()); break;
    case Qt::Key_Left: ScrollBy(-kScrollStep, 0); break;
    case Qt::Key_Right: ScrollBy(kScrollStep, 0); break;
    case Qt::Key_Up: ScrollBy(0, -kScrollStep); break;
    case Qt::Key_Down: ScrollBy(0, kScrollStep); break;
    // Other keys go on to QDialog, which keeps Escape closing the window; the return leaves their
    // acceptance to it.
    default: QDialog::keyPressEvent(event); return;
  }
  event->accept();
}

bool Rs232CodeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // Only the direction counts: a delta of 120 or 240 moves the page up by the same 30 pixels.
    // Returning true keeps the scroll area from scrolling a second time, and also swallows purely
    // horizontal wheel movement.
    if (delta != 0) ScrollBy(0, delta > 0 ? -kScrollStep : kScrollStep);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Rs232CodeWindow::ResetSize() {
  // The maximised state has to go first, or the size set next would not be that of a normal
  // window.
  setWindowState(Qt::WindowNoState);
  resize(kClosedWidth, kClosedHeight);
}

// QDialog rejects itself when a visible window is closed, so done resets the size once more; the
// second pass changes nothing.
void Rs232CodeWindow::closeEvent(QCloseEvent* event) {
  ResetSize();
  QDialog::closeEvent(event);
}

// Escape and the close box both end here for a modal dialog.
void Rs232CodeWindow::done(int result) {
  ResetSize();
  QDialog::done(result);
}
