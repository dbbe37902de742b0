#include "mainwindow/Splash.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QSplashScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "mainwindow/MainSkin.h"

QPixmap SplashPicture(const models::ModelParams& model) {
  QPixmap pix(520, 240);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, pix.height());
  g.setColorAt(0, QColor(0x33, 0x3d, 0x4b));
  g.setColorAt(1, skin::kWindow);
  p.fillRect(pix.rect(), g);
  p.setPen(QColor(0x55, 0x63, 0x75));
  p.drawRect(pix.rect().adjusted(0, 0, -1, -1));

  QFont title = p.font();
  title.setPointSize(18);
  title.setBold(true);
  p.setFont(title);
  p.setPen(skin::kText);
  p.drawText(QRect(0, 60, pix.width(), 40), Qt::AlignCenter, QString::fromStdString(model.productName()));

  QFont body = p.font();
  body.setPointSize(12);
  body.setBold(false);
  p.setFont(body);
  p.setPen(skin::kCurrentPage);
  p.drawText(QRect(0, 110, pix.width(), 26), Qt::AlignCenter, QStringLiteral("Ver 1.0"));
  p.setPen(skin::kDimText);
  p.drawText(QRect(0, 180, pix.width(), 26), Qt::AlignCenter, QStringLiteral("Loading Program...."));
  return pix;
}

namespace {

constexpr int kLongestSplashMs = 1000;

class SplashCloser : public QObject {
 public:
  SplashCloser(QSplashScreen& splash, QWindow& window) : QObject(&window), splash_(&splash) {
    window.installEventFilter(this);
    QTimer::singleShot(kLongestSplashMs, this, &SplashCloser::Close);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window paints as it handles this event; the splash goes right after.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
      QTimer::singleShot(0, this, &SplashCloser::Close);
    return false;
  }

 private:
  void Close() {
    if (splash_) splash_->close();
    deleteLater();
  }

  QPointer<QSplashScreen> splash_;
};

}  // namespace

void CloseSplashWhenShown(QSplashScreen& splash, QWidget& window) {
  window.winId();  // the window's QWindow exists from here on
  if (QWindow* handle = window.windowHandle()) new SplashCloser(splash, *handle);
  else splash.close();
}
