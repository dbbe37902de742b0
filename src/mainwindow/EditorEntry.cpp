#include "mainwindow/EditorEntry.h"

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
  CloseSplashWhenShown(splash, *window);
  return app.exec();
}

}  // namespace

int RunEditor(const models::ModelParams& model, int argc, char** argv) {
  EditorApplication app(argc, argv, QString::fromLatin1(model.appTitle.data(), model.appTitle.size()));
  app.setApplicationName(QString::fromLatin1(model.programName.data(), model.programName.size()));
  app.setApplicationVersion(QStringLiteral("1.0"));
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
