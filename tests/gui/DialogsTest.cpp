// The small dialogs, the trace window and the control-code reference windows.

#include <gtest/gtest.h>

#include <thread>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmMemo.h"
#include "dialogs/TfmPeqRst.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"

// GoogleTest builds a new fixture for each test, so each one gets its own window and dialogs, and
// no callback, channel or trace line carries over from another test.
class Dialogs : public ::testing::Test {
 protected:
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
};

TEST_F(Dialogs, InformationBoxShowsTheKeysTextModallyWithoutWaiting) {
  int closed = 0;
  // The call returns with the box still up, so closed stays 0 until OK is clicked. The counter is
  // captured by reference and is read again after the second showing.
  w->ShowInformation("SID_INFO_ERROR_UNIT", [&] { ++closed; });
  ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("Unit's Type Error !!"));
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->windowTitle(), QStringLiteral("Information"));
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->btnOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(closed, 0);
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  EXPECT_FALSE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
  EXPECT_EQ(closed, 1);
  // The callback belonged to that showing only.
  w->ShowInformation("SID_INFO_CON_FIRST");
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
  EXPECT_EQ(closed, 1);
}

TEST_F(Dialogs, EqResetResetsTheChannelSetLast) {
  QSignalSpy resets(Child<TfmPeqRst>(*w, "fmPeqRst"), &TfmPeqRst::resetConfirmed);
  Child<TfmPeqRst>(*w, "fmPeqRst")->SetChannel(2);
  // The second call replaces the first, so the signal has to carry 4.
  Child<TfmPeqRst>(*w, "fmPeqRst")->SetChannel(4);
  Child<TfmPeqRst>(*w, "fmPeqRst")->show();
  EXPECT_EQ(Child<TfmPeqRst>(*w, "fmPeqRst")->lbReset->text(), QStringLiteral("Are you sure to RESET EQ ?"));
  EXPECT_EQ(Child<TfmPeqRst>(*w, "fmPeqRst")->windowTitle(), QStringLiteral("Information"));
  bool hiddenWhenReset = false;
  // The handler reads the dialog's visibility at the moment of the signal, so it tells whether the
  // dialog was hidden before resetConfirmed went out; a check after click() could not tell the
  // order.
  QObject::connect(Child<TfmPeqRst>(*w, "fmPeqRst"), &TfmPeqRst::resetConfirmed,
                   [&] { hiddenWhenReset = !Child<TfmPeqRst>(*w, "fmPeqRst")->isVisible(); });
  Child<TfmPeqRst>(*w, "fmPeqRst")->btnOK->click();
  ASSERT_EQ(resets.count(), 1);
  EXPECT_EQ(resets.at(0).at(0).toInt(), 4);
  EXPECT_TRUE(hiddenWhenReset);

  Child<TfmPeqRst>(*w, "fmPeqRst")->show();
  Child<TfmPeqRst>(*w, "fmPeqRst")->btnCancel->click();
  EXPECT_EQ(resets.count(), 1);
  EXPECT_FALSE(Child<TfmPeqRst>(*w, "fmPeqRst")->isVisible());
}

TEST_F(Dialogs, FactoryDefaultAsksFirst) {
  QSignalSpy confirmed(Child<TfmFactory>(*w, "fmFactory"), &TfmFactory::factoryResetConfirmed);
  Child<TfmFactory>(*w, "fmFactory")->show();
  EXPECT_EQ(Child<TfmFactory>(*w, "fmFactory")->lbMessage->text(), QStringLiteral("Are you Sure to Return Factory Default?"));
  EXPECT_EQ(Child<TfmFactory>(*w, "fmFactory")->bnCancel->text(), QStringLiteral("Cancel"));
  // Cancel is tried first, so the count of 0 shows that closing the dialog alone confirms nothing;
  // the later 1 comes from OK.
  Child<TfmFactory>(*w, "fmFactory")->bnCancel->click();
  EXPECT_EQ(confirmed.count(), 0);
  Child<TfmFactory>(*w, "fmFactory")->show();
  Child<TfmFactory>(*w, "fmFactory")->btnOK->click();
  EXPECT_EQ(confirmed.count(), 1);
  EXPECT_FALSE(Child<TfmFactory>(*w, "fmFactory")->isVisible());
}

TEST_F(Dialogs, MemoStartsWithItsDesignTextAndClears) {
  EXPECT_EQ(Child<TfmMemo>(*w, "fmMemo")->windowTitle(), QStringLiteral("Message List"));
  EXPECT_EQ(Child<TfmMemo>(*w, "fmMemo")->Memo->toPlainText(), QStringLiteral("Memo"));
  Child<TfmMemo>(*w, "fmMemo")->bnClearMemo->click();
  EXPECT_TRUE(Child<TfmMemo>(*w, "fmMemo")->Memo->toPlainText().isEmpty());
}

TEST_F(Dialogs, TraceTakesLinesOnlyWhileShownAndFollowsThem) {
  TfmHidData* t = Child<TfmHidData>(*w, "fmHidData");
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Hid Data"));
  // This line comes while the trace is hidden and is dropped, not kept for later: after show() the
  // two lines below make the count 2, not 3.
  w->AddTraceLine(QStringLiteral("COM W 10 "));
  EXPECT_EQ(t->hbHidData->count(), 0);
  t->show();
  w->AddTraceLine(QStringLiteral("COM W 10 02 "));
  w->AddTraceLine(QStringLiteral("COM R 10 02 "));
  ASSERT_EQ(t->hbHidData->count(), 2);
  EXPECT_EQ(t->hbHidData->currentRow(), 1);
  EXPECT_EQ(t->hbHidData->item(1)->text(), QStringLiteral("COM R 10 02 "));
  t->bnClear->click();
  EXPECT_EQ(t->hbHidData->count(), 0);
  t->hide();
}

TEST_F(Dialogs, TraceLinesFromAnotherThreadArriveOnTheWindowsThread) {
  Child<TfmHidData>(*w, "fmHidData")->show();
  // As a worker thread hands its lines over: through the link owner's queue.
  devlink::QtLinkOwner* owner = w->Session().LinkOwner();
  // The worker only posts; the inner lambda, which hands over the line, is run later by the
  // window's event loop. The owner pointer is copied into both lambdas, so nothing refers to the
  // worker's stack after it ends.
  std::thread worker([owner] { owner->PostToUi([owner] { owner->OnLinkTrace("NET W 10 02 "); }); });
  // Joined before the wait, so what arrives below comes from the queue and not from a thread still
  // running; qWaitFor then runs the event loop that delivers it.
  worker.join();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Child<TfmHidData>(*w, "fmHidData")->hbHidData->count() == 1; }, 2000));
  EXPECT_EQ(Child<TfmHidData>(*w, "fmHidData")->hbHidData->item(0)->text(), QStringLiteral("NET W 10 02 "));
}

TEST_F(Dialogs, TraceKeepsTheNewestLines) {
  TfmHidData* t = Child<TfmHidData>(*w, "fmHidData");
  EXPECT_EQ(t->MaxLines(), TfmHidData::kMaxLines);
  t->SetMaxLines(50);
  t->show();
  // 55 lines, 0 to 54, against a limit of 50: the five oldest go, so row 0 holds 5 and the current
  // row, 49, holds 54.
  for (int i = 0; i < 55; ++i) t->AddLine(QString::number(i));
  EXPECT_EQ(t->hbHidData->count(), 50);
  EXPECT_EQ(t->hbHidData->item(0)->text(), QStringLiteral("5"));
  EXPECT_EQ(t->hbHidData->currentRow(), 49);
  t->hide();
}

class ReferenceWindow : public ::testing::Test {
 protected:
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
  QScrollBar* V(Rs232CodeWindow* r) { return r->scroller()->verticalScrollBar(); }
};

TEST_F(ReferenceWindow, ContentColumnStaysCentred) {
  for (Rs232CodeWindow* r : {static_cast<Rs232CodeWindow*>(Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish")),
                             static_cast<Rs232CodeWindow*>(Child<TfmRs232Code>(*w, "fmRs232Code"))}) {
    r->show();
    struct Case {
      int width;
      int left;
    };
    // The expected left edge is (width - 650) / 2 but not less than 50. A width of 1000 gives 175
    // and 752 gives 51, while 700 would give 25 and is held at 50; 749, 750 and 752 sit around the
    // point where centring takes over.
    for (const Case& c : {Case{1000, 175}, Case{700, 50}, Case{749, 50}, Case{750, 50}, Case{752, 51},
                          Case{1200, 275}}) {
      r->resize(c.width, 500);
      ASSERT_TRUE(QTest::qWaitFor([&] { return r->width() == c.width; }, 2000));
      EXPECT_EQ(r->RTFLabel->x(), c.left) << c.width;
      EXPECT_EQ(r->imPacket->x(), c.left) << c.width;
      EXPECT_EQ(r->RTFLabel->width(), 630);
    }
    r->close();
  }
}

TEST_F(ReferenceWindow, KeysAndWheelScroll) {
  Rs232CodeWindow* r = Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish");
  r->show();
  r->resize(760, 200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return r->height() == 200; }, 2000));
  // A precondition for the exact values below: on a shorter page the scroll bar could stop at its
  // end before a whole page and a line had been scrolled.
  ASSERT_GT(V(r)->maximum(), 2 * r->height()) << "the page must be longer than two windows";
  QTest::keyClick(r, Qt::Key_PageDown);
  // With a height of 200 the position goes to 200, to 230 after Down, then to 170 after two Ups;
  // Page Up would lead to -30 and stops at 0.
  EXPECT_EQ(V(r)->value(), r->height());
  QTest::keyClick(r, Qt::Key_Down);
  EXPECT_EQ(V(r)->value(), r->height() + 30);
  QTest::keyClick(r, Qt::Key_Up);
  QTest::keyClick(r, Qt::Key_Up);
  EXPECT_EQ(V(r)->value(), r->height() - 30);
  QTest::keyClick(r, Qt::Key_PageUp);
  EXPECT_EQ(V(r)->value(), 0);

  QWidget* viewport = r->scroller()->viewport();
  // An angle delta of 120 is one notch of an ordinary wheel, negative towards the user, and moves
  // the page by the same 30 as an arrow key. sendEvent delivers at once, so the value can be read
  // on the next line.
  QWheelEvent down(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &down);
  EXPECT_EQ(V(r)->value(), 30);
  QWheelEvent up(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &up);
  EXPECT_EQ(V(r)->value(), 0);
  r->close();
}

TEST_F(ReferenceWindow, ClosingBringsItBackToItsOpeningSize) {
  Rs232CodeWindow* r = Child<TfmRs232Code>(*w, "fmRs232Code");
  r->show();
  r->resize(1000, 400);
  r->close();
  // The size is read while the window is closed, so it is the closing that resets it, not the next
  // show. Escape must have the same effect, hence the second round with another size.
  EXPECT_EQ(r->size(), QSize(755, 666));
  r->show();
  r->resize(900, 500);
  QTest::keyClick(r, Qt::Key_Escape);
  EXPECT_FALSE(r->isVisible());
  EXPECT_EQ(r->size(), QSize(755, 666));
}

TEST_F(ReferenceWindow, DescribesThePacketAndPointsToTheProcessorsDocumentation) {
  EXPECT_EQ(Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish")->windowTitle(), QStringLiteral("RS232 Protocal Code"));
  const QString text = Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish")->RTFLabel->text();
  for (const char* part : {"9 bytes", "0x7B", "0x7D", "1 to 254", "0x41 to 0x4A", "0x30", "preset number 0 to 30",
                           "processor's documentation"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
  const QString chinese = Child<TfmRs232Code>(*w, "fmRs232Code")->RTFLabel->text();
  // The Chinese parts go through fromUtf8, since fromLatin1 would turn each byte of a character
  // into a character of its own and no match could be found.
  for (const char* part : {"9 个字节", "0x7B", "0x41 至 0x4A", "0x30", "说明文档"})
    EXPECT_TRUE(chinese.contains(QString::fromUtf8(part))) << part;
}
