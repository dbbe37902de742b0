// Saves a picture of each program's main window (and, on request, of a page or
// a dialog) to the folder given as the first argument. Not a test: run it under
// Xvfb to see what a user sees.
//   editor_screenshots OUTDIR [page-name ...]

#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "controls/widgets/LBmpButton.h"
#include "WindowParts.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/EditorEntry.h"
#include "comm/model/LUnitControl.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmTest.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "mainwindow/TfmMain.h"

namespace {

void Save(QWidget* w, const QString& path) {
  QTest::qWait(50);
  w->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  EditorApplication app(argc, argv, QStringLiteral("screenshots"));
  app.setQuitOnLastWindowClosed(false);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  for (const models::ModelParams* m : {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()}) {
    const QString program = QString::fromLatin1(m->programName.data(), m->programName.size());
    auto window = CreateEditor(*m);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    Save(window.get(), out + "/" + program + ".png");
    for (int i = 2; i < argc; ++i) {
      const QString page = QString::fromLocal8Bit(argv[i]);
      if (page == QLatin1String("chinese")) {
        Child<QAction>(*window, "ChineseSimplified")->trigger();
        Save(window.get(), out + "/" + program + "-chinese.png");
        Child<QAction>(*window, "English")->trigger();
        continue;
      }
      if (page == QLatin1String("dialogs")) {
        for (QDialog* d : {static_cast<QDialog*>(Child<TfmRs232CodeEnglish>(*window, "fmRs232CodeEnglish")), static_cast<QDialog*>(Child<TfmRs232Code>(*window, "fmRs232Code")),
                           static_cast<QDialog*>(Child<TfmExit>(*window, "fmExit")), static_cast<QDialog*>(Child<TfmAbout>(*window, "fmAbout")),
                           static_cast<QDialog*>(Child<TfmHidData>(*window, "fmHidData"))}) {
          d->show();
          if (!QTest::qWaitForWindowExposed(d)) return 1;
          Save(d, out + "/" + program + "-" + d->objectName() + ".png");
          d->hide();
        }
        continue;
      }
      if (page == QLatin1String("links")) {
        // Two groups on each side (a stereo pair of inputs, outputs 1-2 and
        // 3-5), then the link, copy, name list and test signal dialogs.
        LUnitControl& u = window->Unit();
        u.SetLink(0, 0b011);
        u.SetLink(1, 0);
        const int o = m->nIn;
        u.SetLink(o, 0b00011);
        u.SetLink(o + 1, 0);
        u.SetLink(o + 2, 0b11100);
        u.SetLink(o + 3, 0);
        if (m->nOut > 4) u.SetLink(o + 4, 0);
        window->LoadUnitToControls();
        Save(window.get(), out + "/" + program + "-linked.png");
        for (QDialog* d : {static_cast<QDialog*>(Child<TfmLinkSel>(*window, "fmLinkSel")), static_cast<QDialog*>(Child<TfmCopy>(*window, "fmCopy")),
                           static_cast<QDialog*>(Child<TfmChNameList>(*window, "fmChNameList")), static_cast<QDialog*>(Child<TfmTest>(*window, "fmTest"))}) {
          d->show();
          if (!QTest::qWaitForWindowExposed(d)) return 1;
          Save(d, out + "/" + program + "-" + d->objectName() + ".png");
          d->hide();
        }
        continue;
      }
      if (auto* b = window->findChild<LBmpButton*>(QStringLiteral("rzbMenu") + page)) {
        b->click();
        Save(window.get(), out + "/" + program + "-" + page + ".png");
      }
    }
    window->SetExitConfirmed(1);
    window->close();
  }
  return 0;
}
