// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// with a window of the editor's size, a main window holding one label.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal window"));
  window.setCentralWidget(new QLabel(QStringLiteral("A minimal Qt Widgets program"), &window));
  window.resize(1118, 720);
  window.show();
  return app.exec();
}
