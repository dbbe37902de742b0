// The link, copy, channel-name list and test-signal dialogs with the real
// window and a recording link.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "RecordingHost.h"
#include "comm/model/Names.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/Commands.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LTrackBar.h"
#include "dialogs/NameEdit.h"
#include "dialogs/PresetListDialog.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmTest.h"
#include "mainwindow/editors/LinkEditor.h"

namespace {

// The window with every frame it hands to its link recorded.
struct Recorded {
  // The default initializer of frames runs before this body, so the log already exists when the
  // tap captures it and frames sent while the window is being built are recorded too.
  explicit Recorded(const models::ModelParams& model = models::Ht5522()) {
    StartupOptions o = OfflineOptions();
    // The tap holds its own share of the log and captures nothing of this struct, so the log
    // outlives whatever still calls the tap.
    auto log = frames;
    o.sendTap = [log](const BSTM& f, int append) { log->push_back({f, append}); };
    w = MakeEditor(model, o);
  }
  // Hands out the frames recorded since the last call. Tests also call it just to drop what their
  // setup sent. It empties the vector in place because the tap keeps writing to that same one.
  std::vector<SentFrame> Take() {
    std::vector<SentFrame> out = *frames;
    frames->clear();
    return out;
  }
  std::shared_ptr<std::vector<SentFrame>> frames = std::make_shared<std::vector<SentFrame>>();
  std::unique_ptr<TfmMain> w;
};

BSTM Cmd(uint8_t code, unsigned a, unsigned b) { return BuildFrame(CM_MCS_CMD(1, code, a, b)); }

// Picks frames by the command code in byte 5 and keeps their order, so comparing the result with a
// list checks count and order as well as content.
std::vector<BSTM> FramesOf(const std::vector<SentFrame>& sent, uint8_t code) {
  std::vector<BSTM> out;
  for (const SentFrame& f : sent)
    if (f.frame[5] == code) out.push_back(f.frame);
  return out;
}

// Types text key by key, also characters no key of a test keyboard has.
void Type(QWidget* w, const QString& text) {
  // The key code is 0 and the character travels only in the event's text, which is what a line
  // edit inserts. sendEvent delivers at once, so the box is up to date when the loop ends.
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

// page is the part of the button's object name after "rzbMenu", such as "Out4". It must name an
// existing button, since the result is used unchecked.
QString Caption(TfmMain& w, const char* page) {
  return w.findChild<LBmpButton*>(QStringLiteral("rzbMenu") + page)->text();
}

}  // namespace

// Takes Out3 from leading Out4 to following Out2 and checks the result in the matrix, the frames,
// the model and the menu captions. Buttons are addressed as (follower row, leader column) in
// channel numbers, and a channel on its own has its diagonal button down.
TEST(LinkDialog, SetSendsTheMasksCopiesNewMembersAndMarksFollowers) {
  Recorded r;  // HT5522: InA..InC = 0..2, Out1..Out6 = 3..8
  TfmMain& w = *r.w;
  // Out4 follows Out3 before the dialog opens.
  w.Unit().SetLink(5, 0b001100);
  // A follower's own mask is zero, and its leader's mask holds both bits. Output bits count from
  // Out1, so the 0b001100 stored for channel 5 means Out3 and Out4.
  w.Unit().SetLink(6, 0);
  w.Unit().SetGain(4, 333);  // Out2's gain, to be copied onto Out3
  w.LoadUnitToControls();
  r.Take();
  EXPECT_EQ(Caption(w, "Out4"), QStringLiteral("4=3"));

  TfmLinkSel& d = *Child<TfmLinkSel>(w, "fmLinkSel");
  Child<QAction>(w, "Link")->trigger();
  ASSERT_TRUE(d.isVisible());
  // Row Out3 follows Out2: column Out3 closes below it, Out4 stands alone again.
  d.Button(5, 4)->click();
  EXPECT_TRUE(d.Button(6, 6)->isDown()) << "Out4 back on its diagonal";
  // Out3 is a follower now and may not lead, so the rows of Out4 to Out6 lose their button in its
  // column.
  for (int row = 6; row <= 8; ++row) EXPECT_FALSE(d.Button(row, 5)->isEnabled()) << row;
  d.bnSet->click();
  EXPECT_FALSE(d.isVisible());

  const std::vector<SentFrame> sent = r.Take();
  // Only the three channels whose mask changed are sent, in channel order: Out2 with bits 1 and 2
  // (itself and Out3), Out3 with none as a follower, and Out4 with its own bit 3 alone.
  EXPECT_EQ(FramesOf(sent, cmd::CM_MCS_LINK),
            (std::vector<BSTM>{Cmd(cmd::CM_MCS_LINK, 4, 0b000110), Cmd(cmd::CM_MCS_LINK, 5, 0),
                               Cmd(cmd::CM_MCS_LINK, 6, 0b001000)}));
  for (const SentFrame& f : sent) EXPECT_EQ(f.append, 1) << "link masks are appended";
  EXPECT_EQ(w.Unit().GetLinkMask(4), 0b000110u);
  EXPECT_EQ(w.Unit().GetLinkMask(5), 0u);
  EXPECT_EQ(w.Unit().GetLinkMask(6), 0b001000u);
  // Offline the copy is the model's: Out3 took Out2's settings, kept its name.
  EXPECT_EQ(w.Unit().GetGain(5), 333);
  EXPECT_EQ(NameBytes(w.Unit().GetChannelName(5)), "Out3");
  EXPECT_EQ(Caption(w, "Out3"), QStringLiteral("3=2"));
  EXPECT_EQ(Caption(w, "Out4"), QStringLiteral("Out4"));
  EXPECT_EQ(w.ShownPage(), w.pages().Gain()) << "Set opens the Gain page";
}

// Walks the triangle of buttons the twelve channels need: inputs pair only with inputs and outputs
// only with outputs, each with itself or a lower channel. That makes 10 buttons for InA to InD and
// 36 for Out1 to Out8.
TEST(LinkDialog, EveryButtonOfTheLargestMatrixIsWhollyInSight) {
  Recorded r(models::Ht5533());
  TfmLinkSel& d = *Child<TfmLinkSel>(*r.w, "fmLinkSel");
  Child<QAction>(*r.w, "Link")->trigger();
  ASSERT_TRUE(d.isVisible());
  // One rectangle around both buttons, so the gap between Set and Exit has to stay clear as well.
  const QRect buttons = d.bnSet->geometry().united(d.bnExit->geometry());
  for (int row = 0; row < 12; ++row) {
    const bool input = row < 4;
    for (int col = input ? 0 : 4; col <= row; ++col) {
      LBmpButton* b = d.Button(row, col);
      ASSERT_NE(b, nullptr) << row << "," << col;
      // Inside its row, its row inside its side, and clear of Set and Exit.
      const QRect inRow = b->geometry();
      // A widget's geometry is relative to its parent. Adding the row's position and then the
      // side's brings it into dialog coordinates, which holds only while buttons are nested as
      // button, row, side, dialog.
      const QRect inSide = inRow.translated(b->parentWidget()->pos());
      const QRect inDialog = inSide.translated(b->parentWidget()->parentWidget()->pos());
      EXPECT_TRUE(b->parentWidget()->rect().contains(inRow)) << b->objectName().toStdString();
      EXPECT_TRUE(b->parentWidget()->parentWidget()->rect().contains(inSide)) << b->objectName().toStdString();
      EXPECT_TRUE(d.rect().contains(inDialog)) << b->objectName().toStdString();
      EXPECT_FALSE(inDialog.intersects(buttons)) << b->objectName().toStdString();
    }
  }
  d.bnExit->click();
}

TEST(LinkDialog, SetWithoutAChangeSendsNothingAndStaysOnThePage) {
  Recorded r;
  TfmMain& w = *r.w;
  // Starting from InB's page makes the last check meaningful: a Set with changes would have moved
  // on to the Gain page, while this one must leave page 1 showing.
  w.findChild<LBmpButton*>(QStringLiteral("rzbMenuInB"))->click();
  r.Take();
  Child<QAction>(w, "Link")->trigger();
  Child<TfmLinkSel>(w, "fmLinkSel")->Button(1, 1)->click();  // InB stays on its own
  Child<TfmLinkSel>(w, "fmLinkSel")->bnSet->click();
  EXPECT_TRUE(r.Take().empty());
  EXPECT_EQ(w.ShownPage(), 1);
}

TEST(LinkDialog, ExitAndTheCloseBoxForgetTheClicks) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Exit");
    Recorded r;
    TfmMain& w = *r.w;
    r.Take();
    Child<QAction>(w, "Link")->trigger();
    TfmLinkSel& d = *Child<TfmLinkSel>(w, "fmLinkSel");
    d.Button(1, 0)->click();  // InB follows InA, not yet set
    // Proves that the click registered. Without this, the checks after closing would also pass if
    // the button had never reacted.
    EXPECT_TRUE(d.Button(1, 0)->isDown());
    if (closeBox) d.close();
    else d.bnExit->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Button(1, 1)->isDown()) << "the matrix shows the model again";
    // Bit 0 alone is InA on its own; had the click been stored, the mask would be 0b011.
    EXPECT_EQ(w.Unit().GetLinkMask(0), 0b001u);
    EXPECT_EQ(Caption(w, "InB"), QStringLiteral("InB"));
    EXPECT_TRUE(r.Take().empty());
  }
}

TEST(LinkDialog, LoadedMasksThatBreakTheRulesShowByTheRuleUntilSet) {
  Recorded r(models::Ht5533());  // InA..InD 0..3, Out1..Out8 4..11
  TfmMain& w = *r.w;
  // A chain (InC follows InB, which follows InA), stray bits beyond the
  // outputs, and a leader above the channel it names.
  w.Unit().SetLink(0, 0b0011);
  // InB names InC but lacks its own bit. As InA's mask already makes InB a follower, this claim
  // has to be dropped.
  w.Unit().SetLink(1, 0b0100);
  w.Unit().SetLink(2, 0);
  // With eight outputs only bits 0 to 7 name a channel. Of 0xFF01 just bit 0 remains, which is
  // Out1 by itself.
  w.Unit().SetLink(4, 0xFF01);
  // Bits 0 and 1 on Out2 claim Out1 as a follower, but a leader must come before its followers, so
  // Out2 ends up alone.
  w.Unit().SetLink(5, 0b0011);
  r.Take();
  w.LoadUnitToControls();
  EXPECT_TRUE(r.Take().empty()) << "loading sends nothing";
  TfmLinkSel& d = *Child<TfmLinkSel>(w, "fmLinkSel");
  EXPECT_TRUE(d.Button(1, 0)->isDown());
  EXPECT_TRUE(d.Button(2, 2)->isDown()) << "no follower of a follower";
  EXPECT_TRUE(d.Button(5, 5)->isDown()) << "Out2 cannot lead Out1";
  EXPECT_EQ(Caption(w, "InB"), QStringLiteral("B=A"));
  EXPECT_EQ(Caption(w, "InC"), QStringLiteral("InC"));

  Child<QAction>(w, "Link")->trigger();
  // No matrix button was clicked, yet Set still has work to do because the stored masks differ
  // from those the matrix stands for.
  d.bnSet->click();
  // Set writes the masks the matrix shows.
  EXPECT_EQ(w.Unit().GetLinkMask(1), 0u);
  // InC stands alone, so its zero mask becomes its own bit 2.
  EXPECT_EQ(w.Unit().GetLinkMask(2), 0b0100u);
  EXPECT_EQ(w.Unit().GetLinkMask(4), 0b0001u);
  EXPECT_EQ(w.Unit().GetLinkMask(5), 0b0010u);
}

// Copies InA onto InB, which leads InC, so both must take the settings. InA gets a name of its own
// so that a copied name would show up.
TEST(ChannelCopy, OfflineCopiesOntoTheDestinationsGroupOnly) {
  Recorded r;
  TfmMain& w = *r.w;
  LUnitControl& u = w.Unit();
  // InB leads InC; InA has its own settings and name.
  u.SetLink(1, 0b110);
  u.SetLink(2, 0);
  u.SetGain(0, 111);
  u.SetDelay(0, 960);
  u.SetPolarity(0, 1);
  u.StoreChannelName(0, MakeChannelName("Vox"));
  w.LoadUnitToControls();
  r.Take();
  Child<QAction>(w, "Copy")->trigger();
  TfmCopy& d = *Child<TfmCopy>(w, "fmCopy");
  d.cbInSource->setCurrentIndex(0);
  d.cbInDestination->setCurrentIndex(1);
  d.bnInChCopy->click();
  EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
  for (int c : {1, 2}) {
    EXPECT_EQ(u.GetGain(c), 111) << c;
    EXPECT_EQ(u.GetDelay(c), 960) << c;
    EXPECT_TRUE(u.IsPolarityInverted(c)) << c;
  }
  EXPECT_EQ(NameBytes(u.GetChannelName(1)), "InB") << "the name stays";
  EXPECT_EQ(u.GetLinkMask(1), 0b110u) << "the link mask stays";
  // The window shows the copy.
  EXPECT_TRUE(w.Channel(1).gain.rzbPhase->isDown());
  // The slider position is the gain word less 280, the word for 0 dB, so 111 shows at -169. InC's
  // slider is read to show that the follower's controls are refreshed too.
  EXPECT_EQ(w.Channel(2).gain.isGainBackup->position(), 111 - 280);
  EXPECT_TRUE(r.Take().empty()) << "offline nothing is sent";

  // The same channel as source and destination does nothing.
  const std::vector<uint8_t> before = u.Image();
  d.cbOutSource->setCurrentIndex(2);
  d.cbOutDestination->setCurrentIndex(2);
  d.bnOutChCopy->click();
  EXPECT_EQ(u.Image(), before);
}

TEST(ChannelNames, CutPaddedRefusedAndUnchangedNotSent) {
  Recorded r;
  TfmMain& w = *r.w;
  r.Take();
  // The Matrix page's name label opens the dialog for its channel.
  w.Controls().channels[4].matrix.lbMatrixChName->setText(QStringLiteral("Out2"));
  TfmChannelName& one = *Child<TfmChannelName>(w, "fmChannelName");
  w.ShowChannelNameDialog(4, QStringLiteral("Out2"));
  ASSERT_TRUE(one.isVisible());
  EXPECT_EQ(one.lbChannel->text(), QStringLiteral("Out2 :"));
  one.edName->setText(QStringLiteral("Sub Left"));
  one.btnOK->click();
  // "Sub Left" fills all eight bytes of a channel name, leaving no room for a terminator.
  const BSTM eight = BuildFrame(CM_MCS_CHANNEL_NAME(1, 4, MakeChannelName("Sub Left")));
  EXPECT_EQ(FramesOf(r.Take(), cmd::CM_MCS_CHANNEL_NAME), std::vector<BSTM>{eight}) << "8 bytes, no terminator";
  EXPECT_EQ(w.Controls().channels[4].matrix.lbMatrixChName->text(), QStringLiteral("Sub Left"));
  EXPECT_EQ(w.Channel(4).rzbMenu->toolTip(), QStringLiteral("Sub Left"));

  // A character Latin-1 cannot hold is refused where it is typed.
  w.ShowChannelNameDialog(0, QStringLiteral("InA"));
  one.edName->selectAll();
  // ä has a Latin-1 code and stays, while 人 has none and is dropped alone; the x typed after it
  // still goes in.
  Type(one.edName, QString::fromUtf8("Kä人x"));
  EXPECT_EQ(one.edName->text(), QString::fromUtf8("Käx"));
  EXPECT_TRUE(one.lbRefused->isVisible());
  // Cancel keeps "Käx" from being stored, so InA has no changed name to add to the list's frames
  // below.
  one.bnCancel->click();

  // The list sends only the names that changed, zero-padded.
  TfmChNameList& list = *Child<TfmChNameList>(w, "fmChNameList");
  Child<QAction>(w, "ChNameList")->trigger();
  ASSERT_TRUE(list.isVisible());
  EXPECT_EQ(list.Edit(4)->text(), QStringLiteral("Sub Left"));
  list.Edit(1)->setText(QStringLiteral("Kik"));
  list.Edit(2)->setText(QStringLiteral("InX"));
  list.Edit(2)->setText(QStringLiteral("InC"));  // edited back: not sent
  list.btnOK->click();
  // Value initialization zeroes all eight bytes, so the five after "Kik" are the padding the frame
  // must carry.
  ChannelName kik{};
  kik[0] = 'K';
  kik[1] = 'i';
  kik[2] = 'k';
  EXPECT_EQ(FramesOf(r.Take(), cmd::CM_MCS_CHANNEL_NAME),
            std::vector<BSTM>{BuildFrame(CM_MCS_CHANNEL_NAME(1, 1, kik))});
}

TEST(TestSignal, EachChangeIsSentOnceAndStoredLoadingSendsNothing) {
  Recorded r;
  TfmMain& w = *r.w;
  TfmTest& d = *Child<TfmTest>(w, "fmTest");
  r.Take();
  Child<QAction>(w, "TestTone")->trigger();
  ASSERT_TRUE(d.isVisible());
  // The steps below show the modes: 0 is the analog input, 1 pink noise, 2 white noise and 3 the
  // sine. The frequency index goes along in every mode.
  const auto work = [](unsigned mode, unsigned index) { return BuildFrame(CM_MCS_WORK_MODE(1, mode, index)); };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<BSTM> sent;
  };
  // The steps build on one another, because the dialog keeps its mode and frequency between them.
  // Reordering them changes the expected frames: white noise sends index 30 only because the step
  // before chose it.
  const Step steps[] = {
      {"pink noise", [&] { d.rbPinkNoise->click(); }, {work(1, 0)}},
      {"pink again: no change", [&] { d.rbPinkNoise->click(); }, {}},
      {"a frequency while pink plays switches to the sine, twice",
       [&] {
         // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so
         // the test emits it itself to act out a real selection.
         d.cbSineFreq->setCurrentIndex(17);
         emit d.cbSineFreq->activated(17);
       },
       {work(3, 17), work(3, 17)}},
      {"another frequency with the sine on", [&] {
         d.cbSineFreq->setCurrentIndex(30);
         emit d.cbSineFreq->activated(30);
       },
       {work(3, 30)}},
      {"white noise keeps the frequency", [&] { d.rbWhiteNoise->click(); }, {work(2, 30)}},
      {"analog input", [&] { d.rbAnalogIn->click(); }, {work(0, 30)}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // Taking the frames after each step ties them to that step, and an empty expected list then
    // proves that nothing was sent.
    const std::vector<SentFrame> sent = r.Take();
    EXPECT_EQ(FramesOf(sent, cmd::CM_MCS_WORK_MODE), s.sent);
    for (const SentFrame& f : sent) EXPECT_EQ(f.append, 1);
  }
  EXPECT_EQ(w.Unit().GetTestToneMode(), 0u);
  EXPECT_EQ(w.Unit().GetTestToneFreq(), 30u);

  // A load puts the model's mode into the dialog without a frame.
  w.Unit().SetTestTone(2, 5);
  w.LoadUnitToControls();
  EXPECT_TRUE(d.rbWhiteNoise->isChecked());
  EXPECT_EQ(d.cbSineFreq->currentIndex(), 5);
  // Neither 9 nor 99 can be shown, so the dialog keeps white noise and index 5 from the load
  // before.
  w.Unit().SetTestTone(9, 99);  // out of range: shown as it was
  w.LoadUnitToControls();
  EXPECT_TRUE(d.rbWhiteNoise->isChecked());
  EXPECT_EQ(d.cbSineFreq->currentIndex(), 5);
  EXPECT_TRUE(r.Take().empty());
}

TEST(PresetName, RefusesWhatLatin1CannotHoldAndCutsAt14) {
  Recorded r;
  TfmStoreName& d = *Child<TfmStoreName>(*r.w, "fmStoreName");
  d.SetStoreMode(1);
  d.Present();
  d.edName->selectAll();
  Type(d.edName, QString::fromUtf8("Grüße 東京 Hall Two"));
  // The two refused characters do not count towards the limit: "Grüße", two blanks, "Hall", a
  // blank and "Tw" make 14, and the final "o" is cut.
  EXPECT_EQ(d.edName->text(), QString::fromUtf8("Grüße  Hall Tw")) << "14 Latin-1 characters, none replaced";
  EXPECT_TRUE(d.lbRefused->isVisible());
  const PresetName name = TfmStoreName::NameOfText(d.edName->text());
  EXPECT_EQ(name[2], 0xFC) << "ü as its one Latin-1 byte";
}

// Both name dialogs: Enter in the name box is one click on OK, which closes
// the dialog, leaves in the box the name as it is stored (a channel's without
// its zero padding, a preset's with its blanks) and hands the name on.
TEST(NameDialogs, EnterInTheBoxIsOkAndLeavesTheStoredName) {
  Recorded r;
  TfmMain& w = *r.w;
  auto* channel = Child<TfmChannelName>(w, "fmChannelName");
  auto* preset = Child<TfmStoreName>(w, "fmStoreName");
  auto* storeList = Child<PresetListDialog>(w, "fmStorePreset");
  auto* information = Child<TfmInformation>(w, "fmInformation");
  ASSERT_TRUE(channel && preset && storeList && information);
  r.Take();
  struct Case {
    const char* what;
    // The common base class lets one loop drive both dialogs through edName.
    NameDialog* dialog;
    std::function<void()> open;
    const char* typed;
    QString stored;
    std::function<void()> handedOn;
  };
  const Case cases[] = {
      {"channel", channel, [&] { w.ShowChannelNameDialog(4, QStringLiteral("Out2")); }, "Sub", QStringLiteral("Sub"),
       [&] {
         EXPECT_EQ(FramesOf(r.Take(), cmd::CM_MCS_CHANNEL_NAME),
                   std::vector<BSTM>{BuildFrame(CM_MCS_CHANNEL_NAME(1, 4, MakeChannelName("Sub")))})
             << "sent once";
       }},
      {"preset to store", preset,
       [&] {
         storeList->show();
         // Selecting a row in the store list is what brings up the preset name dialog; the loop
         // checks that it is visible before typing.
         storeList->SelectRow(2);
       },
       "Hall", QStringLiteral("Hall          "),
       [&] {
         EXPECT_FALSE(storeList->isVisible());
         ASSERT_TRUE(information->isVisible()) << "offline the store asks to connect first";
         EXPECT_EQ(information->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
         // Closes the message so that it does not stay open after the case.
         information->btnOK->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_TRUE(c.dialog->isVisible());
    ASSERT_TRUE(c.dialog->edName->isEnabled());
    // With the old name selected, the first typed character replaces it instead of adding to it.
    c.dialog->edName->selectAll();
    Type(c.dialog->edName, QString::fromLatin1(c.typed));
    QTest::keyClick(c.dialog->edName, Qt::Key_Return);
    EXPECT_FALSE(c.dialog->isVisible());
    EXPECT_EQ(c.dialog->edName->text(), c.stored);
    c.handedOn();
  }
}
