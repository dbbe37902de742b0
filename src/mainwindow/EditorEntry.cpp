#include "mainwindow/EditorEntry.h"

#include <QGuiApplication>
#include <QSplashScreen>

#include <exception>

#include "mainwindow/EditorApplication.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/Splash.h"
#include "mainwindow/TfmMain.h"

std::unique_ptr<TfmMain> CreateEditor(const models::ModelParams& model, const StartupOptions& options) {
  auto window = std::make_unique<TfmMain>(model, options);
  window->CreateDialogs();
  return window;
}

namespace {

int RunLoop(EditorApplication& app, const models::ModelParams& model) {
  const QString program = QString::fromLatin1(model.programName.data(), model.programName.size());
  SingleInstance instance(program);
  if (instance.Acquire() == SingleInstance::Result::Forwarded) return 0;

  QSplashScreen splash(SplashPicture(model));
  splash.show();
  app.processEvents();

  std::unique_ptr<TfmMain> window = CreateEditor(model);
  QObject::connect(&instance, &SingleInstance::raiseRequested, window.get(), &TfmMain::BringToFront);
  window->show();
  splash.finish(window.get());
  return app.exec();
}

}  // namespace

void NameApplication(const models::ModelParams& model) {
  QCoreApplication::setApplicationName(QString::fromLatin1(model.programName.data(), model.programName.size()));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  QGuiApplication::setDesktopFileName(QString::fromStdString(model.desktopId()));
}

int RunEditor(const models::ModelParams& model, int argc, char** argv) {
  EditorApplication app(argc, argv, QString::fromLatin1(model.appTitle.data(), model.appTitle.size()));
  NameApplication(model);
  // What escapes the message loop itself is shown the same way; then the
  // program ends normally.
  try {
    return RunLoop(app, model);
  } catch (const std::exception& e) {
    app.ShowException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    app.ShowException(QString());
  }
  return 0;
}
