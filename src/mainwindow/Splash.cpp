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

namespace {

// Text in the window's own font, drawn at `points` by scaling: the splash
// needs no font of its own, and every font the process loads costs a lookup
// in the font database on the way to the window (the window loads its font
// and the bold one anyway, and the splash loads them for it).
void DrawScaledText(QPainter& p, const QRect& box, const QFont& font, double points, const QString& text) {
  const double base = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
  const double scale = base > 0 ? points / base : 1.0;
  p.save();
  p.setFont(font);
  p.translate(QRectF(box).center());
  p.scale(scale, scale);
  const QSizeF size(box.width() / scale, box.height() / scale);
  p.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::AlignCenter, text);
  p.restore();
}

}  // namespace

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

  const QFont body = skin::WindowFont();
  QFont title = body;
  title.setBold(true);
  p.setPen(skin::kText);
  DrawScaledText(p, QRect(0, 60, pix.width(), 40), title, 18, QString::fromStdString(model.productName()));
  p.setPen(skin::kCurrentPage);
  DrawScaledText(p, QRect(0, 110, pix.width(), 26), body, 12, QStringLiteral("Ver 1.0"));
  p.setPen(skin::kDimText);
  DrawScaledText(p, QRect(0, 180, pix.width(), 26), body, 12, QStringLiteral("Loading Program...."));
  return pix;
}

QSplashScreen* ShowSplash(const models::ModelParams& model) {
  auto* splash = new QSplashScreen(SplashPicture(model));
  splash->setAttribute(Qt::WA_DeleteOnClose);
  splash->show();
  return splash;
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
