// The menu bar and its handlers. Captions come from the language table
// (ApplyLanguage); hidden items stay invisible in the menu.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/Tag.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmMemo.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "mainwindow/TfmMain.h"

namespace {

// The name serves as both the object name and the first caption, so the item has some text until
// the language table replaces it. The owner becomes the QObject parent and deletes the action with
// itself.
QAction* Item(QWidget* owner, const char* name, bool hidden = false) {
  auto* a = new QAction(QString::fromLatin1(name), owner);
  a->setObjectName(QString::fromLatin1(name));
  if (hidden) a->setVisible(false);
  return a;
}

// A menu of the bar; its bar entry is the item named `name`.
QMenu* SubMenu(QMenuBar* bar, const char* name, QAction*& entry, bool hidden = false) {
  // QMenuBar::addMenu does not take ownership of a menu passed to it, so the bar is made the
  // parent here.
  auto* menu = new QMenu(QString::fromLatin1(name), bar);
  // The prefix keeps the menu and its bar entry apart in a lookup by object name: for "File" the
  // menu is "mnFile" and the entry is "File".
  menu->setObjectName(QStringLiteral("mn") + QString::fromLatin1(name));
  // The entry belongs to the menu. It is written through the reference into the caller's member,
  // so later code can recaption, hide or disable the whole menu through that member.
  entry = menu->menuAction();
  entry->setObjectName(QString::fromLatin1(name));
  // Hiding the entry takes the whole menu off the bar, even where items inside it are visible
  // themselves, as Connected is under Connect.
  if (hidden) entry->setVisible(false);
  bar->addMenu(menu);
  return menu;
}

}  // namespace

void TfmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));

  QMenu* file = SubMenu(bar, "File", File);
  Open = Item(this, "Open");
  Save = Item(this, "Save");
  Upload = Item(this, "Upload");
  Download = Item(this, "Download");
  FactoryDefault = Item(this, "FactoryDefault", true);
  Exit = Item(this, "Exit");
  file->addActions({Open, Save, Upload, Download, FactoryDefault});
  file->addSeparator();
  file->addAction(Exit);

  BlockDiagram = Item(this, "BlockDiagram", true);
  bar->addAction(BlockDiagram);

  QMenu* connectMenu = SubMenu(bar, "Connect", Connect, true);
  Connected = Item(this, "Connected");
  ConnectHelp = Item(this, "ConnectHelp", true);
  connectMenu->addActions({Connected, ConnectHelp});

  Link = Item(this, "Link");
  Copy = Item(this, "Copy");
  Lock = Item(this, "Lock");
  SettingID = Item(this, "SettingID", true);
  NetworkSetup = Item(this, "NetworkSetup", true);  // shown at the end of start-up
  TestTone = Item(this, "TestTone");
  ChNameList = Item(this, "ChNameList");
  bar->addActions({Link, Copy, Lock, SettingID, NetworkSetup, TestTone, ChNameList});

  QMenu* language = SubMenu(bar, "LanguageSel", LanguageSel);
  ChineseSimplified = Item(this, "ChineseSimplified");
  ChineseTraditional = Item(this, "ChineseTraditional", true);
  English = Item(this, "English");
  // The tag goes with the language, not with the place in the menu: the order added below gives
  // the tags 0, 2, 1.
  SetTag(ChineseSimplified, 0);
  SetTag(ChineseTraditional, 1);
  SetTag(English, 2);
  // No action group ties the three together, so Qt does not clear the other ticks when one item is
  // triggered.
  for (QAction* a : {ChineseSimplified, ChineseTraditional, English}) a->setCheckable(true);
  language->addActions({ChineseSimplified, English, ChineseTraditional});

  QMenu* help = SubMenu(bar, "Help", Help);
  Rs232Code = Item(this, "Rs232Code");
  MemoShow = Item(this, "MemoShow", true);
  HidData = Item(this, "HidData", true);
  LockSetup = Item(this, "LockSetup", true);
  help->addActions({Rs232Code, MemoShow, HidData, LockSetup});

  About = Item(this, "About");
  bar->addAction(About);

  connect(Exit, &QAction::triggered, this, &TfmMain::ExitClick);
  connect(ChineseSimplified, &QAction::triggered, this, &TfmMain::LanguageMenuClick);
  connect(English, &QAction::triggered, this, &TfmMain::LanguageMenuClick);
  connect(Rs232Code, &QAction::triggered, this, &TfmMain::Rs232CodeClick);
  connect(MemoShow, &QAction::triggered, this, &TfmMain::MemoShowClick);
  connect(HidData, &QAction::triggered, this, &TfmMain::HidDataClick);
  connect(About, &QAction::triggered, this, &TfmMain::AboutClick);
  connect(Connected, &QAction::triggered, this, &TfmMain::ConnectedClick);
  connect(NetworkSetup, &QAction::triggered, this, &TfmMain::NetworkSetupClick);
  connect(Lock, &QAction::triggered, this, &TfmMain::LockClick);
  connect(Link, &QAction::triggered, this, &TfmMain::LinkClick);
  connect(Copy, &QAction::triggered, this, &TfmMain::CopyClick);
  connect(TestTone, &QAction::triggered, this, &TfmMain::TestToneClick);
  connect(ChNameList, &QAction::triggered, this, &TfmMain::ChNameListClick);
  // LockSetup and Lock share one slot, so a change to LockClick affects both items.
  connect(LockSetup, &QAction::triggered, this, &TfmMain::LockClick);
  // SettingID, BlockDiagram and ConnectHelp do nothing.

  // The diagnostic windows have no visible menu entry; these keys reach them.
  auto* traceKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+T")), this);
  traceKey->setObjectName(QStringLiteral("scHidData"));
  // The key is wired to the handler rather than set on the hidden action, because Qt does not fire
  // the shortcut of an invisible action. Disabling the HidData item therefore does not stop this
  // key, and the handler has to cope with a missing dialog itself.
  connect(traceKey, &QShortcut::activated, this, &TfmMain::HidDataClick);
  auto* memoKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+M")), this);
  memoKey->setObjectName(QStringLiteral("scMemoShow"));
  connect(memoKey, &QShortcut::activated, this, &TfmMain::MemoShowClick);
}

// The flag is copied into the items, so this has to run again after each change of
// dialogsOffered_. It uses the pointers without a test, so BuildMenus and BuildPresetBar must both
// have run before.
void TfmMain::UpdateMenuAvailability() {
  // What opens a dialog is available once the dialogs are offered, whether
  // its dialog is made yet or not.
  for (QAction* item : {Link, Copy, TestTone, ChNameList, Lock, LockSetup, NetworkSetup, Exit, Rs232Code, MemoShow,
                        HidData, About})
    item->setEnabled(dialogsOffered_);
  bStore->setEnabled(dialogsOffered_);
  bRecall->setEnabled(dialogsOffered_);
}

void TfmMain::ExitClick() {
  if (TfmExit* d = ExitDialog()) d->exec();
}

void TfmMain::Rs232CodeClick() {
  // Only the exact text "English" picks the first dialog; every other language gets the second. If
  // the English dialog is null nothing opens, since the else belongs to the outer test.
  if (Language() == QLatin1String("English")) {
    if (TfmRs232CodeEnglish* d = Rs232CodeEnglishDialog()) d->exec();
  } else if (TfmRs232Code* d = Rs232CodeDialog()) {
    d->exec();
  }
}

void TfmMain::MemoShowClick() {
  TfmMemo* d = MemoDialog();
  if (!d) return;
  d->show();
  // show() does nothing for a window that is already visible, so raise() is what brings it forward
  // on a second call.
  d->raise();
}

void TfmMain::HidDataClick() {
  TfmHidData* d = HidDataDialog();
  if (!d) return;
  // The window is shown without exec(), so the main window stays usable beside it.
  d->show();
  d->raise();
}

void TfmMain::AboutClick() {
  if (TfmAbout* d = AboutDialog()) d->exec();
}

void TfmMain::ConnectedClick() {
  // Clicking the button itself sends the menu item down the same path as the mouse, into
  // rzbMenuLinkClick, which BuildPageRow connects.
  if (rzbMenuLink) rzbMenuLink->click();
}
