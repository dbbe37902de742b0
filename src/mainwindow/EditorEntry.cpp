#include "mainwindow/EditorEntry.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSplashScreen>
#include <QThreadPool>

#include <cstdio>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "controls/widgets/PlainText.h"
#include "dialogs/DialogLook.h"
#include "lang/LangTable.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/FontConfigWarmUp.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/Splash.h"
#include "mainwindow/TfmMain.h"

std::unique_ptr<TfmMain> CreateEditor(const models::ModelParams& model, const StartupOptions& options) {
  auto window = std::make_unique<TfmMain>(model, options);
  window->OfferDialogs();
  return window;
}

namespace {

// Two waits of the window's thread on the way to the first window, started
// on the shared pool as soon as this copy knows it runs, so that they are
// over when the window's thread gets there (one task: the other thread of
// the pool stays free for the painting):
// - the first window shown asks the accessibility bridge, which connects to
//   the session bus and waits for the bus's thread to get through (or to
//   give up where there is no bus); the connection is made once per process;
// - the first picture read has Qt look through its image format plugins and
//   load each of them, most of a millisecond (the style's icon for the menu
//   bar's extension button, then the group boxes' frame in the first paint).
void PrepareMeanwhile() {
  QThreadPool::globalInstance()->start([] {
    QDBusConnection::sessionBus();
    QImageReader::supportedImageFormats();
  });
}

int RunLoop(EditorApplication& app, const models::ModelParams& model) {
  const QString program = QString::fromLatin1(model.programName.data(), model.programName.size());
  SingleInstance instance(program);
  const SingleInstance::Result instanceResult = instance.Acquire();
  if (instanceResult == SingleInstance::Result::Forwarded) return 0;
  PrepareMeanwhile();
  // This copy runs, but the user is told why it may not be the only one;
  // that another copy is there but does not answer also in a box, before
  // this copy's window comes up (every start is in English).
  const bool beside = instanceResult == SingleInstance::Result::Unreachable;
  if (instanceResult != SingleInstance::Result::First)
    std::fprintf(stderr, "%s: %s; this copy runs %s\n", program.toLocal8Bit().constData(),
                 instance.Problem().toLocal8Bit().constData(), beside ? "beside it" : "without the lock");
  if (beside) {
    const LLanguage language;
    QMessageBox box(QMessageBox::Information, language.GetLangText("SID_INFO_TITLE"),
                    language.GetLangText("SID_INFO_INSTANCE_UNREACHABLE") + QStringLiteral("\n\n") +
                        instance.Problem(),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("msgInstanceUnreachable"));
    ApplyWindowLook(&box);
    MakePlain(&box);
    box.exec();
  }

  // Gone once closed; still there only when the loop ends within its first
  // second.
  const QPointer<QSplashScreen> splash = ShowSplash(model);
  const auto deleteSplash = qScopeGuard([&splash] { delete splash.data(); });
  app.processEvents();

  std::unique_ptr<TfmMain> window = CreateEditor(model);
  QObject::connect(&instance, &SingleInstance::raiseRequested, window.get(), &TfmMain::BringToFront);
  window->show();
  if (splash) CloseSplashWhenShown(*splash, *window);
  return app.exec();
}

}  // namespace

void NameApplication(const models::ModelParams& model) {
  QCoreApplication::setApplicationName(QString::fromLatin1(model.programName.data(), model.programName.size()));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  QGuiApplication::setDesktopFileName(QString::fromStdString(model.desktopId()));
}

int RunEditor(const models::ModelParams& model, int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of 128 KiB and more (the plots' page images above all) are mapped
  // for themselves and go back to the system when freed. Left to itself the C
  // library raises that bound to the size of each mapped block freed, so after
  // the first page change the images a hidden page's plots give up would be
  // taken from the heap and stay in it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  FontConfigWarmUp fontConfig;
  EditorApplication app(argc, argv, QString::fromLatin1(model.appTitle.data(), model.appTitle.size()));
  fontConfig.Wait();
  NameApplication(model);
  // Qt's raster painting hands every fill taller than about a hundred lines
  // to the shared thread pool in pieces and waits for them. The first paint
  // of the window makes hundreds of such fills, each tiny; with one thread a
  // core the pool starts a thread per core for them and wakes several for
  // each fill. Two threads keep the start-up as quick, with fewer threads
  // started and woken and less memory. The editor itself runs nothing on the
  // pool, and the pixels do not depend on how a fill is split.
  QThreadPool::globalInstance()->setMaxThreadCount(2);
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
