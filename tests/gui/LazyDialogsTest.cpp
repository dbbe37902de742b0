// The window makes each dialog when it is first needed. The menu items and
// buttons that open the dialogs are available from the first frame all the
// same, and a dialog made late shows exactly what one made with the window
// shows, whatever happened before: a language switch, new names, a load,
// going online.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "GuiTestSupport.h"
#include "OnlineEditor.h"
#include "WindowParts.h"
#include "comm/model/LUnitControl.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "mainwindow/editors/MatrixEditor.h"

namespace {

const char* const kDialogNames[] = {
    "fmHidData",      "fmPeqRst",      "fmAbout",        "fmRs232Code",   "fmRs232CodeEnglish", "fmLockPassWord",
    "fmLockSetup",    "fmNetwork",     "fmProcess",      "fmInformation", "fmExit",             "fmMemo",
    "fmRecallPreset", "fmChannelName", "fmStorePreset",  "fmFactory",     "fmTest",             "fmLinkSel",
    "fmStoreName",    "fmNetworkSetup", "fmChNameList",  "fmCopy"};

// What opens a dialog: the menu items, then the preset bar's buttons.
const char* const kDialogItems[] = {"Link",     "Copy",      "TestTone", "ChNameList", "Lock",    "LockSetup",
                                    "NetworkSetup", "Exit",  "Rs232Code", "MemoShow",  "HidData", "About"};

QStringList MadeDialogs(const TfmMain& w) {
  QStringList names;
  for (const QDialog* d : w.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) names << d->objectName();
  names.sort();
  return names;
}

// Whether each item and button that opens a dialog is available.
std::vector<bool> Availability(const TfmMain& w) {
  std::vector<bool> states;
  for (const char* name : kDialogItems) states.push_back(Child<QAction>(w, name)->isEnabled());
  for (const char* name : {"bStore", "bRecall"}) states.push_back(Child<LBmpButton>(w, name)->isEnabled());
  return states;
}

// Everything a shown dialog shows: its title, size, look and flags, then each
// part with its place, state and texts (a list's rows, a box's items).
QStringList Shows(QDialog* d, const QString& port) {
  d->show();
  QStringList out;
  out << QStringLiteral("%1 %2x%3 modal=%4 flags=%5 %6 %7")
             .arg(d->windowTitle())
             .arg(d->width())
             .arg(d->height())
             .arg(d->isModal())
             .arg(static_cast<int>(d->windowFlags()))
             .arg(d->palette().color(QPalette::Window).name(), d->font().toString());
  for (QWidget* c : d->findChildren<QWidget*>()) {
    QString line = QStringLiteral("%1 '%2' shown=%3 enabled=%4 at %5,%6 %7x%8")
                       .arg(QLatin1String(c->metaObject()->className()), c->objectName())
                       .arg(c->isVisibleTo(d))
                       .arg(c->isEnabled())
                       .arg(c->x())
                       .arg(c->y())
                       .arg(c->width())
                       .arg(c->height());
    for (const char* property : {"text", "title", "checked", "down", "value", "minimum", "maximum", "currentIndex",
                                 "plainText", "count"}) {
      const QVariant v = c->property(property);
      if (v.isValid()) line += QStringLiteral(" %1=%2").arg(QLatin1String(property), v.toString());
    }
    if (auto* table = qobject_cast<QTableWidget*>(c)) {
      for (int col = 0; col < table->columnCount(); ++col)
        if (QTableWidgetItem* h = table->horizontalHeaderItem(col)) line += QStringLiteral(" [") + h->text() + ']';
      for (int r = 0; r < table->rowCount(); ++r)
        for (int col = 0; col < table->columnCount(); ++col)
          if (QTableWidgetItem* item = table->item(r, col)) line += QStringLiteral(" |") + item->text();
    }
    if (auto* list = qobject_cast<QListWidget*>(c))
      for (int r = 0; r < list->count(); ++r) line += QStringLiteral(" |") + list->item(r)->text();
    if (auto* box = qobject_cast<QComboBox*>(c))
      for (int i = 0; i < box->count(); ++i) line += QStringLiteral(" |") + box->itemText(i);
    // Two simulated processors listen on two ports.
    if (!port.isEmpty()) line.replace(port, QStringLiteral("PORT"));
    out << line;
  }
  d->hide();
  return out;
}

// A dialog of each window, opened in the same order: the one made with the
// window and the one made when the test first asks for it.
void ExpectSameDialogs(TfmMain& early, TfmMain& late, const QString& earlyPort = {}, const QString& latePort = {}) {
  for (const char* name : kDialogNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Shows(Child<QDialog>(late, name), latePort), Shows(Child<QDialog>(early, name), earlyPort));
  }
}

void SwitchToChinese(TfmMain& w) { Child<QAction>(w, "ChineseSimplified")->trigger(); }

// New channel and preset names, another network address, and a load of a
// test signal: what the dialogs show of the window and the session.
void RenameAndLoad(TfmMain& w) {
  const models::ModelParams& m = w.model();
  for (int c = 0; c < m.channels(); ++c)
    w.editors.matrix->SetChannelName(c, MakeChannelName("Ch" + std::to_string(c * 7)));
  for (int preset : {0, 1, 7, LUnitControl::kStoredPresets})
    emit w.Session().presetNameChanged(preset, MakePresetName("Hall " + std::to_string(preset)));
  w.SetNetworkAddress(0xC0A80164);
  w.Unit().SetTestTone(3, 5);
  w.LoadUnitToControls();
}

}  // namespace

// Nothing of the first frame waits for a dialog: none is made, and every item
// and button that opens one is available just as with all of them made. A
// window whose dialogs are not offered (as one built on its own) has them
// off, as ever.
TEST(LazyDialogs, NoneIsMadeForTheFirstFrameAndWhatOpensThemIsAvailable) {
  for (const models::ModelParams* model : kAllModels) {
    SCOPED_TRACE(model->productName());
    auto late = MakeEditor(*model);
    late->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(late.get()));
    QApplication::processEvents();
    EXPECT_EQ(MadeDialogs(*late), QStringList());
    auto early = MakeEditor(*model);
    early->MakeAllDialogs();
    EXPECT_EQ(MadeDialogs(*early).size(), static_cast<qsizetype>(std::size(kDialogNames)));
    EXPECT_EQ(Availability(*late), Availability(*early));
    for (const char* name : kDialogItems) {
      const QAction* item = Child<QAction>(*late, name);
      // A hidden item is never enabled.
      EXPECT_EQ(item->isEnabled(), item->isVisible()) << name;
    }

    TfmMain alone(*model, OfflineOptions());
    alone.MakeAllDialogs();
    EXPECT_EQ(MadeDialogs(alone), QStringList()) << "not offered: nothing to make";
    EXPECT_EQ(Availability(alone), std::vector<bool>(std::size(kDialogItems) + 2, false));
  }
}

// The program's own start: the scan 300 ms after the window makes the scan
// dialog, and nothing else.
TEST(LazyDialogs, TheScanAtStartMakesTheScanDialogOnly) {
  auto w = CreateEditor(models::Ht5522(), OfflineOptions());
  ASSERT_TRUE(QTest::qWaitFor([&] { return MadeDialogs(*w) == QStringList{QStringLiteral("fmNetwork")}; }, 3000));
  auto* scan = Child<QDialog>(*w, "fmNetwork");
  EXPECT_TRUE(QTest::qWaitFor([&] { return scan->isVisible(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Child<QPushButton>(*scan, "btnExit")->isEnabled(); }, 5000));
  Child<QPushButton>(*scan, "btnExit")->click();  // the demonstration mode
  EXPECT_FALSE(scan->isVisible());
  EXPECT_EQ(MadeDialogs(*w), QStringList{QStringLiteral("fmNetwork")});
}

// The same situation in two windows, one with its dialogs made at start;
// each dialog then shows the same in both.
TEST(LazyDialogs, ADialogMadeLateShowsWhatOneMadeAtStartShows) {
  struct Situation {
    const char* what;
    std::function<void(TfmMain&)> bringAbout;
  };
  const Situation situations[] = {
      {"as started", [](TfmMain&) {}},
      {"after a language switch", SwitchToChinese},
      {"after names changed and a load", RenameAndLoad},
      {"after both", [](TfmMain& w) {
         RenameAndLoad(w);
         SwitchToChinese(w);
       }},
  };
  for (const models::ModelParams* model : kAllModels) {
    for (const Situation& s : situations) {
      SCOPED_TRACE(model->productName() + ", " + s.what);
      auto early = MakeEditor(*model);
      early->MakeAllDialogs();
      auto late = MakeEditor(*model);
      s.bringAbout(*early);
      s.bringAbout(*late);
      ExpectSameDialogs(*early, *late);
    }
  }
}

// Online, after the scan, the handshake and the whole-unit read (which give
// the lists their names and the link and test-signal dialogs their state),
// and once more after a language switch.
TEST(LazyDialogs, ADialogMadeLateOnlineShowsWhatOneMadeAtStartShows) {
  // One after the other: a dialog opens above whatever modal dialog is in
  // front, and that might be the other window's scan.
  OnlineEditor early(models::Ht5533(), 3);
  early.w->MakeAllDialogs();  // as the window once made them, before the scan
  ASSERT_TRUE(early.Ready());
  OnlineEditor late(models::Ht5533(), 3);
  ASSERT_TRUE(late.Ready());
  const QString earlyPort = QString::number(early.server.Port());
  const QString latePort = QString::number(late.server.Port());
  EXPECT_EQ(Availability(*late.w), Availability(*early.w));
  {
    SCOPED_TRACE("online");
    ExpectSameDialogs(*early.w, *late.w, earlyPort, latePort);
  }
  SwitchToChinese(*early.w);
  SwitchToChinese(*late.w);
  {
    SCOPED_TRACE("online, after a language switch");
    ExpectSameDialogs(*early.w, *late.w, earlyPort, latePort);
  }
}
