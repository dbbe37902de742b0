// Saves a picture of each program's main window (and, on request, of a page or
// a dialog) to the folder given as the first argument. Not a test: run it under
// Xvfb to see what a user sees.
//   editor_screenshots OUTDIR [page-name | chinese | dialogs | links | names | dynamics ...]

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
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmTest.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "dialogs/TfmStoreName.h"
#include "mainwindow/TfmMain.h"

namespace {

// The wait runs the event loop for 50 ms, so pending layout and paint events are handled before
// the widget is drawn into the picture.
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
      if (page == QLatin1String("dynamics")) {
        // The Comp and Gate pages with stored values, the second channel's
        // curve on show.
        LUnitControl& u = window->Unit();
        for (int o = 0; o < m->nOut; ++o)
          u.SetComp(m->nIn + o, CompRecord{static_cast<uint8_t>(3 + o), static_cast<uint8_t>(2 * o), static_cast<uint16_t>(9 + 40 * o),
                                           static_cast<uint16_t>(99 + 200 * o), static_cast<uint16_t>(120 + 10 * o)});
        for (int c = 0; c < m->nIn; ++c)
          u.SetGate(c, GateRecord{static_cast<uint16_t>(100 + 10 * c), static_cast<uint16_t>(49 + c),
                                  static_cast<uint16_t>(299 + c), static_cast<uint16_t>(20 + c)});
        window->LoadUnitToControls();
        const QString out2 = QString::fromStdString(m->channelSuffix(m->nIn + 1));
        for (const auto& [button, name] : {std::pair{QStringLiteral("Comp"), QStringLiteral("lbComp") + out2},
                                           std::pair{QStringLiteral("Gate"), QStringLiteral("lbGateInB")}}) {
          window->findChild<LBmpButton*>(QStringLiteral("rzbMenu") + button)->click();
          if (QWidget* label = window->findChild<QWidget*>(name)) QTest::mouseClick(label, Qt::LeftButton);
          Save(window.get(), out + "/" + program + "-" + button + "-stored.png");
        }
        continue;
      }
      if (page == QLatin1String("names")) {
        // The two name dialogs: a channel's name with the note of a refused
        // character, a preset's name to store and one to recall.
        TfmChannelName* channel = Child<TfmChannelName>(*window, "fmChannelName");
        channel->SetChannel(m->nIn + 1, QString::fromStdString(m->channelSuffix(m->nIn + 1)));
        channel->ShowChannelName(QStringLiteral("Sub L   "));
        channel->show();
        // Shot as soon as it has the focus, its name selected (before the scan
        // the window starts can take the focus).
        if (!QTest::qWaitForWindowActive(channel)) return 1;
        emit channel->edName->refused();
        channel->grab().save(out + "/" + program + "-fmChannelName.png");
        channel->hide();
        TfmStoreName* preset = Child<TfmStoreName>(*window, "fmStoreName");
        for (int mode : {1, 0}) {
          preset->SetStoreMode(mode);
          preset->SetPresetIndex(4);
          preset->ShowPresetName(QStringLiteral("Live Hall     "));
          preset->show();
          if (!QTest::qWaitForWindowActive(preset)) return 1;
          preset->grab().save(out + "/" + program + "-fmStoreName-" + (mode ? "store" : "recall") + ".png");
          preset->hide();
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
