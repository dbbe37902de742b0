// The connection dialogs on their own: the ID and address dialog's field
// rules, the password fields, the preset lists and the name dialog, the scan
// order of the serial ports and the link settings of each phase.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "dialogs/NameEdit.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "session/LinkSettings.h"
#include "session/SerialPortList.h"

namespace {

// Types into a field and leaves it, as a user does.
void Enter(LEditBox* box, const QString& text) {
  box->setFocus();
  // The first key replaces the selection, so the old content does not mix with the new.
  box->selectAll();
  QTest::keyClicks(box, text);
  // Return finishes the edit in a QLineEdit, and the limits of a field are applied then. Text put
  // in with setText skips this step.
  QTest::keyClick(box, Qt::Key_Return);
}

// Each test gets a fresh offline window with ID 1 and address 0, and starts with the dialog
// already open.
class NetworkSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    w->show();
    // Triggering the action opens the dialog the way the menu does, so the fields are filled from
    // the window first.
    Child<QAction>(*w, "NetworkSetup")->trigger();
    ASSERT_TRUE(d()->isVisible());
  }
  // Looks the dialog up by object name on each call; the window owns it, so the pointer must not
  // outlive w.
  TfmNetworkSetup* d() { return Child<TfmNetworkSetup>(*w, "fmNetworkSetup"); }
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
};

TEST_F(NetworkSetup, FieldsKeepTheirLimitsWhenLeft) {
  EXPECT_EQ(d()->windowTitle(), QStringLiteral("Setting ID/IP"));
  EXPECT_EQ(d()->gbIdSetting->title(), QStringLiteral(" Input ID Number"));
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Two rules meet here. While typing, letters are dropped and the text stops at three characters,
  // so 7x gives 7 and 1234 gives 123. On leaving, the number is brought into 1 to 250, so 0
  // becomes 1 and 300 becomes 250.
  for (const Case& c : {Case{"0", "1"}, Case{"300", "250"}, Case{"250", "250"}, Case{"1", "1"}, Case{"1234", "123"},
                        Case{"7x", "7"}}) {
    Enter(d()->edId, QString::fromLatin1(c.typed));
    EXPECT_EQ(d()->edId->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
  // An address field has its own range, 0 to 255: here 0 stays, while 256 and 999 both become 255.
  for (const Case& c : {Case{"256", "255"}, Case{"999", "255"}, Case{"0", "0"}, Case{"12", "12"}}) {
    Enter(d()->edIp[2], QString::fromLatin1(c.typed));
    EXPECT_EQ(d()->edIp[2]->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
}

TEST_F(NetworkSetup, ClickingOrTabbingIntoAFieldSelectsItsNumber) {
  // So that typing replaces the number instead of adding to it.
  d()->activateWindow();
  // A click right of the number would put the cursor after it.
  QTest::mouseClick(d()->edId, Qt::LeftButton, {}, QPoint(d()->edId->width() - 3, d()->edId->height() / 2));
  // The selection may be made only after the click itself is handled, hence a wait and not a
  // direct check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return d()->edId->selectedText() == d()->edId->text(); }));
  // Had the 1 stayed in front, the three-character limit would leave 120.
  QTest::keyClicks(d()->edId, QStringLiteral("200"));
  EXPECT_EQ(d()->edId->text(), QStringLiteral("200"));
  d()->edIp[3]->setFocus(Qt::TabFocusReason);
  // Focus by the Tab key is a second way in and must select the number too.
  EXPECT_TRUE(QTest::qWaitFor([&] { return d()->edIp[3]->selectedText() == d()->edIp[3]->text(); }));
  QTest::keyClicks(d()->edIp[3], QStringLiteral("5"));
  EXPECT_EQ(d()->edIp[3]->text(), QStringLiteral("5"));
}

TEST_F(NetworkSetup, SetTakesTheIdAndTheAddressWhileOffline) {
  Enter(d()->edId, QStringLiteral("17"));
  const char* octets[] = {"127", "0", "0", "42"};
  for (int i = 0; i < 4; ++i) Enter(d()->edIp[static_cast<std::size_t>(i)], QString::fromLatin1(octets[i]));
  d()->bnSet->click();
  EXPECT_FALSE(d()->isVisible());
  EXPECT_EQ(w->GetDeviceId(), 17);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIdNumber")->text(), QStringLiteral("ID : 17"));
  // The first field is the highest byte: 127 is 7F and 42 is 2A, with two zero bytes between.
  EXPECT_EQ(w->NetworkAddress(), 0x7F00002Au);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("IP : 127.0.0.42"));
  // Shown again: the fields show what was set.
  Child<QAction>(*w, "NetworkSetup")->trigger();
  EXPECT_EQ(d()->edId->text(), QStringLiteral("17"));
  EXPECT_EQ(d()->edIp[3]->text(), QStringLiteral("42"));
}

TEST_F(NetworkSetup, EmptyFieldsAreRefusedAndChangeNothing) {
  d()->edId->clear();
  d()->bnSet->click();
  // A refused Set keeps the dialog open, so the entry can be corrected.
  EXPECT_TRUE(d()->isVisible());
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("ID Setting Error"));
  // The refused field goes back to the ID in force, not to an empty text.
  EXPECT_EQ(d()->edId->text(), QStringLiteral("1"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();

  // The ID field holds 1 again, so now only the address can be refused.
  d()->edIp[1]->clear();
  d()->bnSet->click();
  EXPECT_TRUE(d()->isVisible());
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("IP Setting Error"));
  EXPECT_EQ(d()->edIp[1]->text(), QStringLiteral("0"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  // Neither attempt got through: the address is still unset, and the label says Disconnected
  // instead of showing an IP.
  EXPECT_EQ(w->NetworkAddress(), 0u);
  EXPECT_EQ(w->GetDeviceId(), 1);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
}

TEST_F(NetworkSetup, AnIdOutOfRangeIsRefusedButTheAddressStillCounts) {
  // A value typed and never left is not clamped; Set refuses it.
  d()->edId->setText(QStringLiteral("251"));
  d()->edIp[0]->setText(QStringLiteral("127"));
  d()->edIp[3]->setText(QStringLiteral("5"));
  d()->bnSet->click();
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("ID Setting Error"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  // Only the ID is put back; the address typed beside it is taken on its own.
  EXPECT_EQ(d()->edId->text(), QStringLiteral("1"));
  EXPECT_EQ(w->GetDeviceId(), 1);
  EXPECT_EQ(w->NetworkAddress(), 0x7F000005u);
  // The dialog closes although the ID was refused. In the test with the empty ID, where no address
  // had been entered, it stayed open.
  EXPECT_FALSE(d()->isVisible());
}

TEST_F(NetworkSetup, ExitForgetsATypedId) {
  // 99 is within the limits and the field has been left, so only Exit can be what discards it.
  Enter(d()->edId, QStringLiteral("99"));
  d()->bnExit->click();
  EXPECT_FALSE(d()->isVisible());
  EXPECT_EQ(w->GetDeviceId(), 1);
  // Opening the dialog again reloads the field from the window's ID.
  Child<QAction>(*w, "NetworkSetup")->trigger();
  EXPECT_EQ(d()->edId->text(), QStringLiteral("1"));
}

TEST_F(NetworkSetup, OnlineNothingCanBeChanged) {
  d()->bnExit->click();
  // The flag says whether a link is up. Passing it directly tests the online state without a
  // processor.
  d()->PrepareForShow(true);
  EXPECT_FALSE(d()->gbIpSetting->isEnabled());
  EXPECT_FALSE(d()->edId->isEnabled());
  for (LEditBox* e : d()->edIp) EXPECT_FALSE(e->isEnabled());
  // The same call has to enable the fields again, since one dialog is shown both online and
  // offline.
  d()->PrepareForShow(false);
  EXPECT_TRUE(d()->edId->isEnabled());
  EXPECT_TRUE(d()->gbIpSetting->isEnabled());
  EXPECT_FALSE(d()->AutoSetting());
}

TEST(Passwords, FourPrintableAsciiCharacters) {
  struct Case {
    const char* text;
    bool valid;
  };
  // A space counts as printable, so AB C passes. The text with the tab is four characters long too
  // and fails only for the control character.
  for (const Case& c : {Case{"8305", true}, Case{"AB C", true}, Case{"~!*#", true}, Case{"830", false},
                        Case{"83051", false}, Case{"", false}, Case{"83\t5", false}}) {
    EXPECT_EQ(IsValidPassword(QString::fromLatin1(c.text)), c.valid) << c.text;
  }
  // Decoded from UTF-8 the accented letter is a single character, so the length is right and the
  // text fails only for not being ASCII.
  EXPECT_FALSE(IsValidPassword(QString::fromUtf8("83é5")));
  // One byte for each character, in the order typed.
  EXPECT_EQ(PasswordBytes(QStringLiteral("8305")), (std::array<uint8_t, 4>{'8', '3', '0', '5'}));
}

TEST(Passwords, TheFieldIsMaskedUpperCaseAndFourLong) {
  QWidget host;
  PasswordEdit e(&host);
  host.show();
  EXPECT_EQ(e.echoMode(), QLineEdit::Password);
  QTest::keyClicks(&e, QStringLiteral("ab1cd"));
  // Lower case is raised and the fifth character is dropped.
  EXPECT_EQ(e.text(), QStringLiteral("AB1C"));
  e.clear();
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ä"));
  QApplication::sendEvent(&e, &umlaut);
  // The plain letter afterwards shows that the field still takes input, so the exact result X
  // proves that the umlaut left nothing behind.
  QTest::keyClicks(&e, QStringLiteral("x"));
  EXPECT_EQ(e.text(), QStringLiteral("X")) << "no character beyond ASCII";
}

TEST(Passwords, TheLockDefaultIsASettingWithABuiltInFallback) {
  // The organisation and application names must be those DefaultLockPassword reads under, or the
  // values set here would not reach it.
  QSettings settings(QStringLiteral("dsp-editor"), QCoreApplication::applicationName());
  // A value left by an earlier run would hide the fallback.
  settings.remove(QStringLiteral("lock/defaultPassword"));
  EXPECT_EQ(DefaultLockPassword(), QStringLiteral("8305"));
  settings.setValue(QStringLiteral("lock/defaultPassword"), QStringLiteral("K9Z1"));
  // QSettings may put off writing; sync brings the value out before it is read back.
  settings.sync();
  EXPECT_EQ(DefaultLockPassword(), QStringLiteral("K9Z1"));
  // Eight characters break the rule of four, so the stored value is ignored and the fallback
  // returns.
  settings.setValue(QStringLiteral("lock/defaultPassword"), QStringLiteral("too long"));
  settings.sync();
  EXPECT_EQ(DefaultLockPassword(), QStringLiteral("8305"));
  // Settings outlive the process, so the key is removed for later tests and runs.
  settings.remove(QStringLiteral("lock/defaultPassword"));
}

TEST(LockDialogs, OkNeedsFourCharactersAndTheCaptionsComeFromTheTable) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  Child<QAction>(*w, "Lock")->trigger();
  TfmLockSetup* s = Child<TfmLockSetup>(*w, "fmLockSetup");
  ASSERT_TRUE(s->isVisible());
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Lock Setting"));
  EXPECT_EQ(s->lblLockPassword->text(), QStringLiteral("Lock Password"));
  EXPECT_TRUE(s->btnOK->isEnabled()) << "the default password is whole";
  s->edName->setText(QStringLiteral("12"));
  EXPECT_FALSE(s->btnOK->isEnabled()) << "OK is offered only for four characters";
  // Qt ignores click() on a disabled button, so the dialog neither closes nor brings up a message.
  s->btnOK->click();
  EXPECT_TRUE(s->isVisible()) << "OK does nothing until four characters are typed";
  EXPECT_FALSE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  s->btnExit->click();
  EXPECT_FALSE(s->isVisible());

  TfmLockPassWord* p = Child<TfmLockPassWord>(*w, "fmLockPassWord");
  // Shown directly and not through the Lock action, which opens the setup dialog.
  p->show();
  EXPECT_EQ(p->windowTitle(), QStringLiteral("UnLock Setting"));
  // Four asterisks are the literal text here, apart from the masking the echo mode adds.
  EXPECT_EQ(p->edName->text(), QStringLiteral("****"));
  EXPECT_EQ(p->edName->echoMode(), QLineEdit::Password);
  p->edName->setText(QStringLiteral("12"));
  EXPECT_FALSE(p->btnOK->isEnabled());
  p->btnOK->click();
  // The click on the disabled button must not have started this timer.
  EXPECT_FALSE(p->tmCheck.isActive());
  p->edName->setText(QStringLiteral("ABCD"));
  EXPECT_TRUE(p->btnOK->isEnabled());
  p->bnCancel->click();
  EXPECT_FALSE(p->isVisible());
}

// --- the preset lists and the name dialog

class PresetLists : public ::testing::Test {
 protected:
  void SetUp() override { w->show(); }
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
  // One name dialog serves both lists; StoreMode and PresetIndex tell what it was opened for.
  TfmStoreName* name() { return Child<TfmStoreName>(*w, "fmStoreName"); }
};

TEST_F(PresetLists, RowsStartAsDefaultPresetsUnderTheirNumbers) {
  // F00 can be recalled but is not offered for storing, so the store list holds U01 to U30 and the
  // recall list one row more. The same preset therefore sits one row lower in the recall list: U30
  // is store row 29 and recall row 30.
  ASSERT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowCount(), 30);
  ASSERT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowCount(), 31);
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowKey(0), QStringLiteral("     U01"));
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowKey(29), QStringLiteral("     U30"));
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowKey(0), QStringLiteral("     F00"));
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowKey(30), QStringLiteral("     U30"));
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowValue(12), QStringLiteral("  Default Preset"));
  // The model's name list feeds both lists: preset n is recall row n, store row n - 1.
  w->Session().SetPresetName(5, MakePresetName("Five"));
  // A row shows two blanks and the name padded to 14 characters, here Five with ten blanks.
  // Default Preset is 14 characters long and needs no padding.
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowValue(5), QStringLiteral("  Five          "));
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowValue(4), QStringLiteral("  Five          "));
  // The row of F00 has to stay as it was, which would show a name written to the wrong row.
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowValue(0), QStringLiteral("  Default Preset"));
  // Rows beyond a list change nothing.
  Child<TfmStorePreset>(*w, "fmStorePreset")->SetPresetName(30, MakePresetName("none"));
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->SetPresetName(-1, MakePresetName("none"));
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowValue(29), QStringLiteral("  Default Preset"));

  Child<LBmpButton>(*w, "bStore")->click();
  EXPECT_TRUE(Child<TfmStorePreset>(*w, "fmStorePreset")->isVisible());
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->windowTitle(), QStringLiteral("Store Preset"));
  EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->vledPresetName->horizontalHeaderItem(0)->text(), QStringLiteral("Number"));
  Child<TfmStorePreset>(*w, "fmStorePreset")->bnCancel->click();
  EXPECT_FALSE(Child<TfmStorePreset>(*w, "fmStorePreset")->isVisible());
  Child<LBmpButton>(*w, "bRecall")->click();
  EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->windowTitle(), QStringLiteral("Recall Preset"));
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->bnCancel->click();
}

TEST_F(PresetLists, ARowOpensTheNameDialogForIt) {
  w->Session().SetPresetName(7, MakePresetName("Choir"));
  Child<LBmpButton>(*w, "bStore")->click();
  // Store row 6 is preset 7, the one named above.
  Child<TfmStorePreset>(*w, "fmStorePreset")->SelectRow(6);
  ASSERT_TRUE(name()->isVisible());
  EXPECT_EQ(name()->lTitle->text(), QStringLiteral("U07 : "));
  // The edit field gets the name without the padding the list shows.
  EXPECT_EQ(name()->edName->text(), QStringLiteral("Choir"));
  EXPECT_TRUE(name()->edName->isEnabled());
  EXPECT_EQ(name()->StoreMode(), 1);
  // The index is the row in the store list, so U07 gives 6 and not 7.
  EXPECT_EQ(name()->PresetIndex(), 6);
  // Another row re-targets it.
  Child<TfmStorePreset>(*w, "fmStorePreset")->SelectRow(0);
  EXPECT_EQ(name()->lTitle->text(), QStringLiteral("U01 : "));
  EXPECT_EQ(name()->edName->text(), QStringLiteral("Default Preset"));
  // Cancel leaves the list open.
  name()->bnCancel->click();
  EXPECT_FALSE(name()->isVisible());
  EXPECT_TRUE(Child<TfmStorePreset>(*w, "fmStorePreset")->isVisible());
  Child<TfmStorePreset>(*w, "fmStorePreset")->bnCancel->click();

  Child<LBmpButton>(*w, "bRecall")->click();
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->SelectRow(0);
  EXPECT_EQ(name()->lTitle->text(), QStringLiteral("F00 : "));
  EXPECT_FALSE(name()->edName->isEnabled()) << "a recall only shows the name";
  // In the recall list the row equals the preset number, so row 7 leads to the same U07 that store
  // row 6 did.
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->SelectRow(7);
  EXPECT_EQ(name()->lTitle->text(), QStringLiteral("U07 : "));
  EXPECT_EQ(name()->edName->text(), QStringLiteral("Choir"));
  // 0 stands for a recall, 1 for a store; the dialog must change over when it is opened from the
  // other list.
  EXPECT_EQ(name()->StoreMode(), 0);
  // Closing the list takes the name dialog along.
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->bnCancel->click();
  EXPECT_FALSE(name()->isVisible());

  // Enter confirms a recall as OK does (offline: the connect-first note).
  Child<LBmpButton>(*w, "bRecall")->click();
  Child<TfmRecallPreset>(*w, "fmRecallPreset")->SelectRow(7);
  ASSERT_TRUE(name()->isVisible());
  // The key goes to the dialog itself, since the name field is disabled during a recall.
  QTest::keyClick(name(), Qt::Key_Return);
  EXPECT_FALSE(name()->isVisible());
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
}

TEST_F(PresetLists, OfflineOkSaysConnectFirstAndRenamesNothing) {
  struct Case {
    const char* name;
    // The common base class lets one loop drive both dialogs; the window owns them.
    PresetListDialog* list;
    int row;
  };
  for (const Case& c : {Case{"store", Child<TfmStorePreset>(*w, "fmStorePreset"), 2}, Case{"recall", Child<TfmRecallPreset>(*w, "fmRecallPreset"), 5}}) {
    SCOPED_TRACE(c.name);
    c.list->show();
    c.list->SelectRow(c.row);
    ASSERT_TRUE(name()->isVisible());
    // OK is offered even offline; the refusal comes as a message after the click.
    EXPECT_TRUE(name()->btnOK->isEnabled());
    name()->edName->setText(QStringLiteral("Renamed"));
    name()->btnOK->click();
    EXPECT_FALSE(name()->isVisible());
    // The click closes the list as well as the name dialog before the message is read.
    EXPECT_FALSE(c.list->isVisible());
    ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
    EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
    Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
    EXPECT_EQ(Child<TfmStorePreset>(*w, "fmStorePreset")->RowValue(2), QStringLiteral("  Default Preset"));
    // Store row 2 and recall row 3 are both preset 3, so a rename in the first case would have to
    // show in either list. Recall row 5 is the target of the second case.
    EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowValue(3), QStringLiteral("  Default Preset"));
    EXPECT_EQ(Child<TfmRecallPreset>(*w, "fmRecallPreset")->RowValue(5), QStringLiteral("  Default Preset"));
    EXPECT_EQ(w->Session().CurrentPreset(), 0);
    EXPECT_EQ(Child<QLabel>(*w, "lbPstNum")->text(), QStringLiteral("F00"));
    // No reply is awaited, no chain runs and no progress window is up, so OK stopped before it
    // began a transfer.
    EXPECT_EQ(w->Session().PendingAck(), AckStep::None);
    EXPECT_EQ(w->Session().RunningChain(), Chain::None);
    EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  }
}

TEST_F(PresetLists, ATypedNameIsTakenLiterallyAndPaddedToFourteenBytes) {
  struct Case {
    const char* typed;
    const char* bytes;
  };
  // Nine characters get five blanks, and a text of 16 is cut to 14. The percent signs must come
  // through unchanged, which they would not if the name were used as a format string.
  for (const Case& c : {Case{"Nine char", "Nine char     "}, Case{"100% %s %d", "100% %s %d    "},
                        Case{"Fourteen chars!!", "Fourteen chars"}, Case{"", "              "}})
    EXPECT_EQ(TfmStoreName::NameOfText(QString::fromLatin1(c.typed)), MakePresetName(c.bytes)) << c.typed;
  // Each accented letter becomes one Latin-1 byte, FC and DF, where UTF-8 would need two. The
  // literal is split before the e because e is a hex digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(TfmStoreName::NameOfText(QString::fromUtf8("Grüße")), MakePresetName("Gr\xFC\xDF" "e"));
}

TEST(ProgressWindow, NoCloseBoxAndEscapeDoesNotCloseIt) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  Child<TfmProcess>(*w, "fmProcess")->show();
  EXPECT_EQ(Child<TfmProcess>(*w, "fmProcess")->windowTitle(), QStringLiteral("Process"));
  EXPECT_EQ(Child<TfmProcess>(*w, "fmProcess")->size(), QSize(454, 95));
  // A QDialog closes on Escape by default, so the window has to hold this key back.
  QTest::keyClick(Child<TfmProcess>(*w, "fmProcess"), Qt::Key_Escape);
  EXPECT_TRUE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  // The window closes its progress dialog itself through this call.
  w->CloseProgress();
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
}

TEST(ScanDialog, EscapeDoesNotLeaveTheScan) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  Child<LBmpButton>(*w, "rzbMenuLink")->click();
  ASSERT_TRUE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->windowTitle(), QStringLiteral("Connect"));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->btnExit->text(), QStringLiteral("Demo"));
  // Escape must not act as a second exit; the dialog is left through its button.
  QTest::keyClick(Child<TfmNetwork>(*w, "fmNetwork"), Qt::Key_Escape);
  EXPECT_TRUE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  // A disabled button ignores click(), so the test waits until the exit button is enabled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->btnExit->isEnabled(); }, 2000));
  Child<TfmNetwork>(*w, "fmNetwork")->btnExit->click();
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
}

// --- ports and link settings

TEST(SerialPortOrder, ByTheNumberTheNameEndsIn) {
  struct Case {
    QStringList given;
    QStringList sorted;
  };
  // Numbers are compared as numbers, so COM10 comes after COM4, and the text before them does not
  // count: ttyS3 goes ahead of ttyUSB4. Ports with the same number keep the order given, as the
  // three ending in 0 show. A name without a number goes last.
  for (const Case& c : {Case{{"COM10", "COM3", "COM4"}, {"COM3", "COM4", "COM10"}},
                        Case{{"/dev/ttyUSB10", "/dev/ttyS3", "/dev/ttyUSB4"}, {"/dev/ttyS3", "/dev/ttyUSB4", "/dev/ttyUSB10"}},
                        Case{{"ttyUSB0", "ttyACM0", "ttyS0"}, {"ttyUSB0", "ttyACM0", "ttyS0"}},
                        Case{{"odd", "/dev/pts/7", "/dev/pts/2"}, {"/dev/pts/2", "/dev/pts/7", "odd"}},
                        Case{{}, {}}}) {
    EXPECT_EQ(SortByPortNumber(c.given), c.sorted) << c.given.join(' ').toStdString();
  }
  EXPECT_EQ(PortNumber(QStringLiteral("ttyUSB12")), 12);
  // No digits at the end gives -1. The sort still puts such a name last, so it cannot simply order
  // by this value.
  EXPECT_EQ(PortNumber(QStringLiteral("tty")), -1);
  // The digits exceed the range of a 32-bit int, so the name counts as having no number instead of
  // a wrapped one.
  EXPECT_EQ(PortNumber(QStringLiteral("COM99999999999")), -1);
  EXPECT_EQ(PortPath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
  // A bare name gets /dev/ in front; a full path stays as it is, so the prefix is not added twice.
  EXPECT_EQ(PortPath(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));
}

TEST(LinkSettingsTable, EachLinkAndModelWaitsAsItShould) {
  using devlink::LinkKind;
  struct Case {
    LinkKind kind;
    const models::ModelParams* model;
    int timeout;
    int resends;
    int accepted;
  };
  // In these rows the model matters for the serial link alone: Ht5533 waits 100 ms where the other
  // two wait 1000. Only USB resends during the handshake, and it pairs its short wait with three
  // resends, while the network link waits 4000 ms once.
  for (const Case& c : {Case{LinkKind::Usb, &models::Ht5522(), 100, 3, 5000},
                        Case{LinkKind::Net, &models::Ht5522(), 4000, 0, 1000},
                        Case{LinkKind::Serial, &models::Ht5522(), 1000, 0, 1000},
                        Case{LinkKind::Serial, &models::Ht5511(), 1000, 0, 1000},
                        Case{LinkKind::Serial, &models::Ht5533(), 100, 0, 1000}}) {
    const LinkSetting s = HandshakeSetting(c.kind, *c.model);
    EXPECT_EQ(s.replyTimeoutMs, c.timeout);
    EXPECT_EQ(s.resendLimit, c.resends);
    // This time-out depends on the kind of link and takes no model, so the three serial rows
    // expect the same 1000 ms.
    EXPECT_EQ(AcceptedReplyTimeoutMs(c.kind), c.accepted);
  }
  // The linked phase has one constant for every link and model, with a longer wait than any
  // handshake row.
  EXPECT_EQ(kLinkedSetting.replyTimeoutMs, 5000);
  EXPECT_EQ(kLinkedSetting.resendLimit, 1);
}

}  // namespace
