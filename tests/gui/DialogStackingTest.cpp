// Every dialog opened from a dialog stacks on it (parented to it, so that it
// is transient for it and a window manager keeps it above), one opened from
// the window goes back to the window, and every dialog has the window's look
// and the title-bar buttons of its kind.

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <functional>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "ReplyFrame.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/WindowSkin.h"
#include "dialogs/ModalShow.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmExit.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"

namespace {

// Closes whatever dialogs are up, the one in front first; the Connect dialog
// is left by Demo, as a user leaves it.
void CloseDialogs(TfmMain& w) {
  // Qt is asked for the front dialog again on each pass, because closing one uncovers the modal
  // dialog beneath it. The loop ends when no modal widget is left, so a branch that failed to
  // close its dialog would keep it turning.
  while (QWidget* front = QApplication::activeModalWidget()) {
    if (front == Child<TfmNetwork>(w, "fmNetwork")) {
      // The button is waited for because click() on a disabled button does nothing, and the loop
      // would then meet the same dialog again. On a timeout the ASSERT leaves this helper, not the
      // calling test, with the dialog still up.
      ASSERT_TRUE(QTest::qWaitFor([&w] { return Child<TfmNetwork>(w, "fmNetwork")->btnExit->isEnabled(); }, 5000));
      Child<TfmNetwork>(w, "fmNetwork")->btnExit->click();
    } else {
      front->hide();
    }
  }
  // The loop sees modal windows only, so the store name dialog is hidden by name in case it is up
  // without being modal. Hiding a hidden widget has no effect.
  Child<TfmStoreName>(w, "fmStoreName")->hide();
}

// The dialog is up, parented to its opener and transient for it, and its
// chain of transient parents ends at the main window.
void ExpectAbove(QWidget* dialog, QWidget* opener, TfmMain& w) {
  // The ASSERTs guard the dereferences after them: a null dialog, or one without a native window,
  // ends the helper with a failure instead of a crash. They return from the helper only, so the
  // caller goes on to its next step.
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->parentWidget(), opener);
  ASSERT_NE(dialog->windowHandle(), nullptr);
  // The widget parent and the transient parent are separate things in Qt: the first is ownership,
  // the second is what a window manager stacks by. Both are compared, since agreement of one does
  // not prove the other.
  EXPECT_EQ(dialog->windowHandle()->transientParent(), opener->windowHandle());
  const QWindow* top = dialog->windowHandle();
  // The step limit keeps a ring of transient parents from looping for ever; such a ring then fails
  // the comparison below. The deepest case here, the information box above Setting ID/IP above
  // Connect, needs three steps to reach the window.
  int steps = 0;
  while (top->transientParent() && steps++ < 10) top = top->transientParent();
  EXPECT_EQ(top, w.windowHandle());
}

}  // namespace

// All the cases run on one window in the order of the table, so a dialog comes to a case with the
// parent an earlier one left it. That gives the third case its meaning: Setting ID/IP was last
// opened from Connect and has to move back to the window.
TEST(DialogStacking, EveryDialogOpenedFromADialogIsAboveIt) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  TfmMain& m = *w;
  // The Set button is waited for because clicking it while disabled would open nothing. An ASSERT
  // inside a lambda returns from the lambda only, so after a failure here the steps that follow
  // still run.
  const auto openConnect = [&m] {
    Child<LBmpButton>(m, "rzbMenuLink")->click();
    ASSERT_TRUE(Child<TfmNetwork>(m, "fmNetwork")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&m] { return Child<TfmNetwork>(m, "fmNetwork")->btnId->isEnabled(); }, 5000));
  };
  // The dialog and its opener are functions, not pointers, so that they are looked up after the
  // steps have run. The password error box, for one, may not exist when the table is built.
  struct Case {
    const char* what;
    std::function<void()> open;  // the user's steps
    std::function<QWidget*()> dialog;
    std::function<QWidget*()> opener;
  };
  const Case cases[] = {
      {"Set in the Connect dialog",
       [&] {
         openConnect();
         Child<TfmNetwork>(m, "fmNetwork")->btnId->click();
       },
       [&] { return Child<TfmNetworkSetup>(m, "fmNetworkSetup"); }, [&] { return Child<TfmNetwork>(m, "fmNetwork"); }},
      {"an ID refused in Setting ID/IP opened from the Connect dialog",
       [&] {
         openConnect();
         Child<TfmNetwork>(m, "fmNetwork")->btnId->click();
         Child<TfmNetworkSetup>(m, "fmNetworkSetup")->edId->setText(QString());
         Child<TfmNetworkSetup>(m, "fmNetworkSetup")->bnSet->click();
       },
       [&] { return Child<TfmInformation>(m, "fmInformation"); }, [&] { return Child<TfmNetworkSetup>(m, "fmNetworkSetup"); }},
      {"Setting ID/IP from the menu goes back above the window",
       [&] { Child<QAction>(m, "NetworkSetup")->trigger(); }, [&] { return Child<TfmNetworkSetup>(m, "fmNetworkSetup"); }, [&] { return &m; }},
      {"a row of the store list", [&] {
         Child<LBmpButton>(m, "bStore")->click();
         Child<TfmStorePreset>(m, "fmStorePreset")->SelectRow(3);
       },
       [&] { return Child<TfmStoreName>(m, "fmStoreName"); }, [&] { return Child<TfmStorePreset>(m, "fmStorePreset"); }},
      {"a row of the recall list", [&] {
         Child<LBmpButton>(m, "bRecall")->click();
         Child<TfmRecallPreset>(m, "fmRecallPreset")->SelectRow(0);
       },
       [&] { return Child<TfmStoreName>(m, "fmStoreName"); }, [&] { return Child<TfmRecallPreset>(m, "fmRecallPreset"); }},
      {"a wrong password in the unlock prompt",
       [&] {
         ShowModal(Child<TfmLockPassWord>(m, "fmLockPassWord"), &m);
         Child<TfmLockPassWord>(m, "fmLockPassWord")->edName->setText(QStringLiteral("ABCD"));
         Child<TfmLockPassWord>(m, "fmLockPassWord")->btnOK->click();
         // The processor's verdict: wrong.
         m.Session().OnDeviceReply(ReplyFrame(1, reply::kPassVerdict, {0, 0}));
         ASSERT_TRUE(QTest::qWaitFor(
             [&m] {
               auto* box = Child<TfmLockPassWord>(m, "fmLockPassWord")->findChild<QMessageBox*>(QStringLiteral("msgPasswordError"));
               return box && box->isVisible();
             },
             5000));
       },
       [&]() -> QWidget* { return Child<TfmLockPassWord>(m, "fmLockPassWord")->findChild<QMessageBox*>(QStringLiteral("msgPasswordError")); },
       [&] { return Child<TfmLockPassWord>(m, "fmLockPassWord"); }},
      {"the lock dialog offline: it closes, then the window says connect first",
       [&] {
         Child<QAction>(m, "Lock")->trigger();
         Child<TfmLockSetup>(m, "fmLockSetup")->btnOK->click();
         // The lock dialog must be down before the message is checked, or the information box
         // could rightly stack on it instead of on the window.
         ASSERT_FALSE(Child<TfmLockSetup>(m, "fmLockSetup")->isVisible());
       },
       [&] { return Child<TfmInformation>(m, "fmInformation"); }, [&] { return &m; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ExpectAbove(c.dialog(), c.opener(), m);
    CloseDialogs(m);
  }

  // Demo leaves the Connect dialog and nothing stays above the window.
  openConnect();
  Child<TfmNetwork>(m, "fmNetwork")->btnExit->click();
  EXPECT_FALSE(Child<TfmNetwork>(m, "fmNetwork")->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(DialogStacking, ADialogIsNeverParentedBelowItself) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  // The information box opened above Setting ID/IP, which is then opened
  // with the box still up: it cannot become the box's child's child.
  ShowModal(Child<TfmNetworkSetup>(*w, "fmNetworkSetup"), w.get());
  // The call is made on the window, yet the box is expected on the modal dialog in front: the
  // opener is found at the time of showing, not given by the caller.
  w->ShowInformation("SID_ID_NUMBER_ERROR");
  ASSERT_EQ(Child<TfmInformation>(*w, "fmInformation")->parentWidget(), Child<TfmNetworkSetup>(*w, "fmNetworkSetup"));
  // Hidden first because StackOn leaves a visible dialog where it is, as checked further down.
  // Otherwise the refusal below could come from that rule and not from the parent loop.
  Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->hide();
  StackOn(Child<TfmNetworkSetup>(*w, "fmNetworkSetup"), Child<TfmInformation>(*w, "fmInformation"));
  EXPECT_EQ(Child<TfmNetworkSetup>(*w, "fmNetworkSetup")->parentWidget(), w.get());
  // A dialog on show keeps its opener.
  StackOn(Child<TfmInformation>(*w, "fmInformation"), w.get());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->parentWidget(), Child<TfmNetworkSetup>(*w, "fmNetworkSetup"));
  CloseDialogs(*w);
}

// --- the look

TEST(DialogLook, EveryDialogHasTheWindowsPaletteFontAndTitleButtons) {
  auto w = MakeEditor(models::Ht5522());
  w->MakeAllDialogs();  // each is otherwise made when first needed
  enum class Buttons { None, Close, CloseAndMaximize };
  struct Row {
    const char* name;
    Buttons buttons;
    bool onTop;
  };
  const Row rows[] = {
      {"fmNetwork", Buttons::None, true},          {"fmProcess", Buttons::None, true},
      {"fmLockSetup", Buttons::None, false},       {"fmLockPassWord", Buttons::None, false},
      {"fmStorePreset", Buttons::None, false},     {"fmRecallPreset", Buttons::None, false},
      {"fmChannelName", Buttons::None, false},     {"fmStoreName", Buttons::Close, false},
      {"fmExit", Buttons::Close, false},           {"fmFactory", Buttons::Close, false},
      {"fmPeqRst", Buttons::Close, false},         {"fmInformation", Buttons::Close, false},
      {"fmAbout", Buttons::Close, false},          {"fmNetworkSetup", Buttons::Close, false},
      {"fmTest", Buttons::Close, false},           {"fmLinkSel", Buttons::Close, false},
      {"fmCopy", Buttons::Close, false},           {"fmChNameList", Buttons::Close, false},
      {"fmHidData", Buttons::Close, false},        {"fmMemo", Buttons::Close, false},
      {"fmRs232Code", Buttons::CloseAndMaximize, false}, {"fmRs232CodeEnglish", Buttons::CloseAndMaximize, false},
  };
  const QPalette look = skin::WindowPalette();
  // Direct children only: no dialog has been opened yet, so all of them are expected to hang from
  // the window itself.
  const QList<QDialog*> dialogs = w->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  // The count catches a dialog without a row, and the lookup in the loop catches a row without a
  // dialog; a new dialog therefore needs an entry in the table.
  EXPECT_EQ(dialogs.size(), static_cast<qsizetype>(std::size(rows))) << "every dialog has its row";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* d = w->findChild<QDialog*>(QString::fromLatin1(r.name));
    ASSERT_NE(d, nullptr);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                     QPalette::Button, QPalette::ButtonText, QPalette::Highlight})
      EXPECT_EQ(d->palette().color(role), look.color(role)) << role;
    EXPECT_EQ(d->palette().color(QPalette::Disabled, QPalette::WindowText),
              look.color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(d->font(), skin::WindowFont());
    const Qt::WindowFlags f = d->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    // Both Close and CloseAndMaximize need the close button, hence the test against None; maximize
    // goes with the last kind alone. So fmExit has close without maximize, and fmRs232Code has
    // both.
    EXPECT_EQ(f.testFlag(Qt::WindowCloseButtonHint), r.buttons != Buttons::None);
    EXPECT_EQ(f.testFlag(Qt::WindowMaximizeButtonHint), r.buttons == Buttons::CloseAndMaximize);
    EXPECT_EQ(f.testFlag(Qt::WindowStaysOnTopHint), r.onTop);
  }
  // The window's own page area has the same palette.
  const QWidget* content = w->findChild<QWidget*>(QStringLiteral("fmMainContent"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->palette().color(QPalette::Window), look.color(QPalette::Window));
  EXPECT_EQ(content->palette().color(QPalette::Base), look.color(QPalette::Base));
}

TEST(DialogLook, TheDarkPaletteKeepsTextReadable) {
  // Text on its background, disabled text too, and the selection.
  const QPalette p = skin::WindowPalette();
  const auto lightness = [](const QColor& c) { return c.lightness(); };
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Disabled}) {
    SCOPED_TRACE(g);
    // The differences are signed, so text must be lighter than its ground, not merely different.
    // QColor lightness runs from 0 to 255: on a ground of 40 the text has to reach 101.
    EXPECT_GT(lightness(p.color(g, QPalette::WindowText)) - lightness(p.color(g, QPalette::Window)), 60);
    EXPECT_GT(lightness(p.color(g, QPalette::Text)) - lightness(p.color(g, QPalette::Base)), 60);
    EXPECT_GT(lightness(p.color(g, QPalette::ButtonText)) - lightness(p.color(g, QPalette::Button)), 40);
  }
  EXPECT_LT(lightness(p.color(QPalette::Disabled, QPalette::WindowText)),
            lightness(p.color(QPalette::Active, QPalette::WindowText)));
  EXPECT_LT(lightness(p.color(QPalette::Window)), 64) << "dark, as the window";
}

TEST(DialogLook, FixedDialogsKeepTheirSizesAndOfferNoResizing) {
  auto w = MakeEditor(models::Ht5522());
  w->show();
  struct Row {
    QDialog* dialog;
    QSize size;      // the size the form gives; empty: what its contents need
  };
  // An empty QSize marks a dialog sized by its contents. The fmLinkSel row takes the size the
  // dialog has before the first language switch, so the loop checks that neither language changes
  // it.
  const Row rows[] = {
      {Child<TfmProcess>(*w, "fmProcess"), QSize(454, 95)},       {Child<TfmStorePreset>(*w, "fmStorePreset"), QSize(260, 420)},
      {Child<TfmRecallPreset>(*w, "fmRecallPreset"), QSize(260, 420)}, {Child<TfmLinkSel>(*w, "fmLinkSel"), Child<TfmLinkSel>(*w, "fmLinkSel")->size()},
      {Child<TfmNetwork>(*w, "fmNetwork"), QSize()},              {Child<TfmNetworkSetup>(*w, "fmNetworkSetup"), QSize()},
      {Child<TfmInformation>(*w, "fmInformation"), QSize()},          {Child<TfmExit>(*w, "fmExit"), QSize()},
      {Child<TfmChNameList>(*w, "fmChNameList"), QSize()},           {Child<TfmLockSetup>(*w, "fmLockSetup"), QSize()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dialog->objectName().toStdString());
    // Shown in English, then in Chinese, whose texts need other room.
    for (QAction* language : {Child<QAction>(*w, "English"), Child<QAction>(*w, "ChineseSimplified")}) {
      language->trigger();
      r.dialog->show();
      EXPECT_EQ(r.dialog->minimumSize(), r.dialog->maximumSize());
      EXPECT_EQ(r.dialog->size(), r.dialog->minimumSize());
      if (!r.size.isEmpty()) {
        EXPECT_EQ(r.dialog->size(), r.size);
      } else {
        // expandedTo takes the larger of each dimension, so equality means that the hint fits
        // inside the size. With a size of 300 x 120, a hint of 280 x 100 passes, and one of 280 x
        // 130 gives 300 x 130 and fails.
        EXPECT_EQ(r.dialog->size().expandedTo(r.dialog->minimumSizeHint()), r.dialog->size());
      }
      r.dialog->hide();
    }
  }
  Child<QAction>(*w, "English")->trigger();
  // The trace and reference windows stay resizable.
  for (QDialog* d : {static_cast<QDialog*>(Child<TfmHidData>(*w, "fmHidData")), static_cast<QDialog*>(Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish"))})
    EXPECT_NE(d->minimumSize(), d->maximumSize()) << d->objectName().toStdString();
}
