// The main window as it starts, its control names, page switching and shut-down.

#include <gtest/gtest.h>

#include <cstring>

#include <QAbstractSocket>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "OnlineEditor.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LPanel.h"
#include "controls/widgets/Tag.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmHidData.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmRs232Code.h"
#include "dialogs/TfmRs232CodeEnglish.h"
#include "mainwindow/MainSkin.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "mainwindow/editors/PlotMouseEditor.h"

namespace {

// Creates main windows for the three models and compares their start state, control names, page
// changes, unit loading and closing with fixed expectations. Most tests take a window from
// MakeEditor and reach its parts by object name. The names join a prefix to a channel suffix, so a
// renamed control shows up here as a failed lookup. Tests that ask whether something is visible
// show the window first, because Qt calls a child visible only when its ancestors are shown too.
// Modal dialogs are answered by a callback registered with WhenShown before the action is
// triggered.
QString Suffix(const models::ModelParams& m, int c) { return QString::fromStdString(m.channelSuffix(c)); }

}  // namespace

// Creates a window for each model and reads its state without showing it. The expected page
// numbers differ because the channel pages come first: the HT5522 has 9 channels on pages 0 to 8
// and Gain on page 11.
TEST(MainWindowStart, EveryModelStartsOnTheGainPageInEnglish) {
  struct Case {
    const models::ModelParams* model;
    const char* title;
    int gainPage;
  };
  for (const Case& c : {Case{&models::Ht5511(), "HT5511 DSP Processor Editor V1.0", 8},
                        Case{&models::Ht5522(), "HT5522 DSP Processor Editor V1.0", 11},
                        Case{&models::Ht5533(), "HT5533 DSP Processor Editor V1.0", 14}}) {
    // The title joins every failure message below, so a failed check names the model it belongs
    // to.
    SCOPED_TRACE(c.title);
    auto w = MakeEditor(*c.model);
    EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(w->ShownPage(), c.gainPage);
    EXPECT_EQ(w->pages().Gain(), c.gainPage);
    auto* gain = w->findChild<LBmpButton*>(QStringLiteral("rzbMenuGain"));
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->isDown());
    EXPECT_EQ(gain->captionColour(), skin::kCurrentPage);
    // The search goes down through all levels of the function panel. Exactly one page button may
    // be down, so each one found other than Gain must be up.
    for (LBmpButton* b : Child<LPanel>(*w, "rzgFunction")->findChildren<LBmpButton*>()) {
      if (b != gain) {
        EXPECT_FALSE(b->isDown()) << b->objectName().toStdString();
      }
    }
    EXPECT_TRUE(Child<QAction>(*w, "English")->isChecked());
    EXPECT_FALSE(Child<QAction>(*w, "ChineseSimplified")->isChecked());
    EXPECT_FALSE(Child<QAction>(*w, "ChineseTraditional")->isChecked());
    EXPECT_EQ(w->GetDeviceId(), 1);
    EXPECT_EQ(Child<QLabel>(*w, "lbShowIdNumber")->text(), QStringLiteral("ID : 1"));
    EXPECT_EQ(Child<QLabel>(*w, "lbPstNum")->text(), QStringLiteral("F00"));
    EXPECT_EQ(Child<QLabel>(*w, "lbPstName")->text(), QStringLiteral("Default Preset"));
    EXPECT_EQ(Child<QLabel>(*w, "lbShowIp")->text(), QStringLiteral("Disconnected"));
    // -1 means that no marker is being dragged; 0 could not say that if markers count from 0.
    EXPECT_EQ(w->editors.plotMouse->DraggedMarker(), -1);
    // The Comp page identifies its output by channel number, not by output number. Inputs come
    // first in that numbering, so the first output is channel nIn, which is 3 on the HT5522.
    EXPECT_EQ(w->editors.comp->ShownOutput(), c.model->nIn);
    EXPECT_EQ(w->editors.gate->ShownInput(), 0);
    EXPECT_EQ(w->IsExitConfirmed(), false);
    EXPECT_FALSE(w->IsUpdating());
    EXPECT_EQ(w->IsInitialising(), false);
    EXPECT_EQ(w->size(), QSize(TfmMain::kBaseWidth, TfmMain::kBaseHeight));
    // One record for each preset index from 0 to 30, the range that the labels F00 to U30 cover.
    EXPECT_EQ(w->Session().StagedRecords().size(), 31u);
    // A staged record is 10 bytes longer than the unit's image, whose size depends on the model,
    // so both sizes are derived from imageSize() and not written as constants.
    EXPECT_EQ(w->Session().StagedRecords()[0].size(), static_cast<std::size_t>(c.model->imageSize() + 10));
    EXPECT_EQ(w->Unit().Image().size(), static_cast<std::size_t>(c.model->imageSize()));
    // Nothing has been read from a processor or edited yet, so the working image must still equal
    // the defaults byte for byte.
    EXPECT_EQ(w->Unit().Image(), w->Unit().DefaultImage());
  }
}

// Walks the panels of the main area and allows two of them to be visible, the plot panel and the
// parameter panel of the Gain page.
TEST(MainWindowStart, OnlyTheGainPanelsShow) {
  auto w = MakeEditor(models::Ht5522());
  // Without this every isVisible() below would be false, and the two Gain panels would fail.
  w->show();
  // The search stops at direct children because those are the page panels; group boxes nested
  // inside a page follow their parent and have names this test does not know.
  for (LGroupBox* g : Child<LPanel>(*w, "rzgMain")->findChildren<LGroupBox*>(Qt::FindDirectChildrenOnly)) {
    const bool gain = g->objectName() == QLatin1String("rzgFftGain") || g->objectName() == QLatin1String("rzgParamGain");
    EXPECT_EQ(g->isVisible(), gain) << g->objectName().toStdString();
  }
}

// Checks each action's own visible and enabled flags, which do not depend on a menu being open, so
// the window is never shown here.
TEST(MainWindowStart, MenuItemsHiddenAsTheyShouldBe) {
  auto w = MakeEditor(models::Ht5522());
  // Hidden actions still have to exist under their names: they are looked up here like the others,
  // and HidData can still be triggered from code while it is hidden.
  for (QAction* hidden : {Child<QAction>(*w, "FactoryDefault"), Child<QAction>(*w, "SettingID"), Child<QAction>(*w, "ChineseTraditional"), Child<QAction>(*w, "MemoShow"), Child<QAction>(*w, "HidData"),
                          Child<QAction>(*w, "LockSetup"), Child<QAction>(*w, "BlockDiagram"), Child<QAction>(*w, "Connect"), Child<QAction>(*w, "ConnectHelp")})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  for (QAction* shown : {Child<QAction>(*w, "File"), Child<QAction>(*w, "Open"), Child<QAction>(*w, "Save"), Child<QAction>(*w, "Upload"), Child<QAction>(*w, "Download"), Child<QAction>(*w, "Exit"), Child<QAction>(*w, "Link"), Child<QAction>(*w, "Copy"), Child<QAction>(*w, "Lock"),
                         Child<QAction>(*w, "NetworkSetup"), Child<QAction>(*w, "TestTone"), Child<QAction>(*w, "ChNameList"), Child<QAction>(*w, "LanguageSel"), Child<QAction>(*w, "ChineseSimplified"),
                         Child<QAction>(*w, "English"), Child<QAction>(*w, "Help"), Child<QAction>(*w, "Rs232Code"), Child<QAction>(*w, "About"), Child<QAction>(*w, "Connected")})
    EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
  // Every item shown works.
  for (QAction* a : {Child<QAction>(*w, "Exit"), Child<QAction>(*w, "Rs232Code"), Child<QAction>(*w, "About"), Child<QAction>(*w, "ChineseSimplified"), Child<QAction>(*w, "English"), Child<QAction>(*w, "Lock"), Child<QAction>(*w, "NetworkSetup"),
                     Child<QAction>(*w, "Link"), Child<QAction>(*w, "Copy"), Child<QAction>(*w, "TestTone"), Child<QAction>(*w, "ChNameList"), Child<QAction>(*w, "Open"), Child<QAction>(*w, "Save"), Child<QAction>(*w, "Upload"), Child<QAction>(*w, "Download")})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// Checks the timers in two stages: first their settings with no event loop running, then the start
// timer's effect once the window is shown and events are processed.
TEST(MainWindowStart, TimersAreSetUpAndOnlyTheStartConnectRuns) {
  auto w = CreateEditor(models::Ht5533(), OfflineOptions());
  // The editors' curve timers are theirs, found by name.
  const auto EditorTimer = [&](const char* name) { return w->findChild<QTimer*>(QString::fromLatin1(name)); };
  // Expected settings of one timer: its interval in milliseconds and whether it fires once or
  // repeats.
  struct Case {
    QTimer* timer;
    int ms;
    bool single;
  };
  // Session timers are searched for below the session object and the curve timers below the
  // window. Both searches give null for an unknown name, which the loop turns into a failure.
  const auto SessionTimer = [&](const char* name) { return w->Session().findChild<QTimer*>(QString::fromLatin1(name)); };
  // tmInLevelDet is the one repeating timer in this table; the others fire once for each start.
  for (const Case& c : {Case{SessionTimer("tmDisconnect"), 300, true}, Case{SessionTimer("tmLinkBroken"), 300, true},
                        Case{SessionTimer("tmComScan"), 1, true}, Case{SessionTimer("tmLockPrompt"), 1000, true},
                        Case{SessionTimer("tmProcessShow"), 100, true}, Case{SessionTimer("tmUpload"), 300, true},
                        Case{SessionTimer("tmInLevelDet"), 300, false}, Case{EditorTimer("tmEqCurve"), 1, true},
                        Case{EditorTimer("tmHpLpCurve"), 1, true}, Case{EditorTimer("tmMouseEqCurve"), 1, true},
                        Case{EditorTimer("tmCompDisp"), 1, true}}) {
    // This has to stop the test, since the next lines dereference the pointer, even to build their
    // failure messages.
    ASSERT_NE(c.timer, nullptr);
    EXPECT_EQ(c.timer->interval(), c.ms) << c.timer->objectName().toStdString();
    EXPECT_EQ(c.timer->isSingleShot(), c.single) << c.timer->objectName().toStdString();
    EXPECT_FALSE(c.timer->isActive()) << c.timer->objectName().toStdString();
  }
  // Read before anything runs the event loop. Once events are processed, the 300 ms can elapse and
  // the single-shot timer is no longer active.
  EXPECT_TRUE(Child<QTimer>(*w, "tmStartConnect")->isActive());
  EXPECT_EQ(Child<QTimer>(*w, "tmStartConnect")->interval(), 300);
  EXPECT_TRUE(Child<QTimer>(*w, "tmStartConnect")->isSingleShot());
  // It fires once and opens the scan, which finds nothing to try and sends nothing.
  w->show();
  // qWaitFor processes events while it waits, which lets the timer fire. The limit of 5000 ms is
  // far above the 300 ms interval, so a slow machine does not fail the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->isVisible(); }, 5000));
  EXPECT_FALSE(Child<QTimer>(*w, "tmStartConnect")->isActive());
  // The OK button becoming enabled is taken as the end of the scan, so the result text is read
  // only after this wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Child<TfmNetwork>(*w, "fmNetwork")->btnOK->isEnabled(); }, 2000));
  EXPECT_EQ(Child<TfmNetwork>(*w, "fmNetwork")->lblScan->text(), QStringLiteral("No Device found."));
  // Each socket found below the window must be unconnected, whatever its type, as the search is
  // for the common base class.
  for (QAbstractSocket* s : w->findChildren<QAbstractSocket*>()) EXPECT_EQ(s->state(), QAbstractSocket::UnconnectedState);
  EXPECT_EQ(w->Session().OpenWorker(), nullptr);
  EXPECT_EQ(w->Session().IsLinked(), 0);
  EXPECT_EQ(w->Session().State() == SessionState::Handshake, false);
  // Leaving the scan dialog must also give the Link button back to the user and put the session in
  // its offline state.
  Child<TfmNetwork>(*w, "fmNetwork")->btnExit->click();  // demonstration mode
  EXPECT_FALSE(Child<TfmNetwork>(*w, "fmNetwork")->isVisible());
  EXPECT_TRUE(Child<LBmpButton>(*w, "rzbMenuLink")->isEnabled());
  EXPECT_EQ(w->Session().State(), SessionState::Offline);
}

TEST(MainWindowStart, NetworkAddressComesFromTheEntry) {
  // The built-in default is loopback: nothing leaves the machine at start-up.
  EXPECT_EQ(MakeEditor(models::Ht5522(), StartupOptions{})->NetworkAddress(), 0x7F000001u);
  EXPECT_EQ(StartupOptions{}.networkPort, 9761);
  // Starts from the offline options and changes the address alone, so the result below can come
  // from no other setting.
  StartupOptions other = OfflineOptions();
  other.networkAddress = QStringLiteral("127.0.0.9");
  EXPECT_EQ(MakeEditor(models::Ht5522(), other)->NetworkAddress(), 0x7F000009u);
  // With no options passed, the test helper's window has address 0, the value that
  // ParseDottedAddress also gives for text it cannot read.
  EXPECT_EQ(MakeEditor(models::Ht5522())->NetworkAddress(), 0u);
}

TEST(DottedAddress, ParsesFourOctetsOnly) {
  struct Case {
    const char* text;
    uint32_t value;
  };
  for (const Case& c : {Case{"192.168.1.100", 0xC0A80164u}, Case{"0.0.0.0", 0u}, Case{"255.255.255.255", 0xFFFFFFFFu},
                        Case{" 10.0.0.7 ", 0x0A000007u}, Case{"256.1.1.1", 0u}, Case{"1.2.3", 0u},
                        Case{"1.2.3.4.5", 0u}, Case{"a.b.c.d", 0u}, Case{"1..2.3", 0u}, Case{"-1.2.3.4", 0u},
                        Case{"", 0u}, Case{"0001.2.3.4", 0u}}) {
    EXPECT_EQ(ParseDottedAddress(QString::fromLatin1(c.text)), c.value) << c.text;
  }
  EXPECT_EQ(DottedAddress(0xC0A80164u), QStringLiteral("192.168.1.100"));
}

// Every control the handlers reach by name exists for every channel of every
// model, carries its channel as its tag, and no control exists for a channel
// the model does not have.
TEST(ControlNames, EveryNameExistsForAllThreeModels) {
  // Prefixes that exist on inputs and outputs alike. Each is completed with a channel suffix, so
  // rzbMute becomes rzbMuteOut4. A control added for all channels belongs in this list.
  const char* const kEveryChannel[] = {
      "rzbMenu",  "rzgFft",        "rzgParam",     "lbFftChannel",    "lbFftParam",    "vrbEqShowAll",
      "vrbEqReset", "vrbEqBypass", "lbGainName",   "lbGain",          "rzbMute",       "rzbPhase",
      "rzbMuteBackup", "rzbPhaseBackup", "lbEqParam", "lbEqFreq",      "lbEqBw",        "lbEqGain",
      "lbEq",     "lbLowCutFreq",  "lbLowCutSlop", "rzbLowCutBypass", "lbHighCutFreq", "lbHighCutSlop",
      "rzbHighCutBypass", "fftDraw", "rbShowGain", "rbShowPhase", "peqPeq", "isEqFreq", "isEqBw", "isEqGain",
      "cvdEqFreq", "cvdEqBw", "cvdEqGain", "isLowCutFreq", "cvdLowCutFreq", "rzcLowCutSlop", "isHighCutFreq",
      "cvdHighCutFreq", "rzcHighCutSlop"};
  // Gate controls exist for inputs, and the compressor controls in the next list exist for
  // outputs; the loop adds one of the two lists to the common one.
  const char* const kInputs[] = {"lbGateThreshold", "lbGateAttack", "lbGateRelease", "lbGateHold", "lbGate"};
  const char* const kOutputs[] = {"lbCompRatio", "lbCompThreshold", "lbCompAttack", "lbCompRelease", "lbCompKnee",
                                  "lbComp"};
  // Names that occur once in a window and take no channel suffix. They are checked for existence
  // and not for a tag.
  const char* const kWindow[] = {
      "rzgFunction", "rzbMenuLink", "rzgMain", "rzgPreset", "lPreset", "lbPstNum", "lbPstName", "bStore", "bRecall",
      "lAddress", "lbShowIdNumber", "lbShowIp", "lbStatus", "rzbMenuComp", "rzbMenuDelay", "rzbMenuGain",
      "rzbMenuMatrix", "rzbMenuGate", "rzgFftComp", "rzgParamComp", "rzgFftDelay", "rzgParamDelay", "rzgFftGain",
      "rzgParamGain", "rzgFftMatrix", "rzgParamMatrix", "rzgFftGate", "rzgParamGate", "lbFftGainIn", "lbFftGainOut",
      "lbGainInput", "lbGainOutput", "lbFftDelayIn", "lbFftDelayOut", "lbDelayInput", "lbDelayOutput",
      "lbDelayUnit", "rzbUnit0", "rzbUnit1", "rzbUnit2", "lbCompName", "lbGateName", "plFftDelayIn",
      "plFftDelayOut"};
  // Menu entries are actions and not widgets, so they need a list and a lookup type of their own.
  // Hidden entries are included.
  const char* const kMenu[] = {"File", "Open", "Save", "Upload", "Download", "FactoryDefault", "Exit",
                               "BlockDiagram", "Connect", "Connected", "ConnectHelp", "Lock", "SettingID",
                               "NetworkSetup", "TestTone", "Link", "Copy", "ChNameList", "LanguageSel",
                               "ChineseSimplified", "ChineseTraditional", "English", "Help", "Rs232Code",
                               "MemoShow", "HidData", "LockSetup", "About"};
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);
    for (int c = 0; c < m->channels(); ++c) {
      // Built afresh for each channel, so the prefixes added for an input do not carry over to an
      // output.
      std::vector<const char*> prefixes(std::begin(kEveryChannel), std::end(kEveryChannel));
      if (m->isInput(c)) prefixes.insert(prefixes.end(), std::begin(kInputs), std::end(kInputs));
      else prefixes.insert(prefixes.end(), std::begin(kOutputs), std::end(kOutputs));
      for (const char* prefix : prefixes) {
        const QString name = QString::fromLatin1(prefix) + Suffix(*m, c);
        // Looked up as a plain QWidget, because the names in the lists belong to several widget
        // classes.
        const QWidget* control = w->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        // The two page panels of a channel are exempt from the tag check; for the other controls
        // the tag is how a shared handler learns which channel it was called for.
        const bool panel = name.startsWith(QLatin1String("rzgFft")) || name.startsWith(QLatin1String("rzgParam"));
        if (!panel) {
          EXPECT_EQ(TagOf(control), c) << name.toStdString();
        }
      }
      // The channel's own record of its controls must agree with the lookups by name; on failure
      // the names it could not find are printed.
      EXPECT_TRUE(w->Channel(c).complete()) << w->Channel(c).missing.join(QLatin1Char(' ')).toStdString();
      // One band button a band (8 on an input, 9 on an output): its tag is the
      // band, its exclusive group the channel + 1.
      const int bands = m->isInput(c) ? 8 : 9;
      EXPECT_EQ(w->Channel(c).eq.bands, bands);
      // Runs one number past the last band to prove that no extra button was made. On an input
      // with 8 bands, rzbEq8InA must exist and rzbEq9InA must not.
      for (int b = 1; b <= bands + 1; ++b) {
        const QString name = QStringLiteral("rzbEq%1").arg(b) + Suffix(*m, c);
        auto* button = w->findChild<LBmpButton*>(name);
        if (b > bands) {
          EXPECT_EQ(button, nullptr) << name.toStdString();
          continue;
        }
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Button names count bands from 1 and tags count them from 0, so rzbEq1 carries tag 0.
        EXPECT_EQ(TagOf(button), b - 1) << name.toStdString();
        EXPECT_EQ(button->groupIndex(), c + 1) << name.toStdString();
      }
    }
    for (const char* name : kWindow) EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : kMenu) EXPECT_NE(w->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // The next channel of each side does not exist.
    const QString nextInput = QStringLiteral("In") + QChar(QLatin1Char(static_cast<char>('A' + m->nIn)));
    // For the HT5522, with 3 inputs and 6 outputs, the two names are InD and Out7. They catch a
    // loop that creates one channel too many.
    const QString nextOutput = QStringLiteral("Out%1").arg(m->nOut + 1);
    for (const char* prefix : kEveryChannel) {
      EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(prefix) + nextInput), nullptr);
      EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(prefix) + nextOutput), nullptr);
    }
    // Page buttons carry their page index.
    for (int page = 0; page < w->pages().Count(); ++page) {
      // The button's name is derived from the page index through PageName, so this also ties the
      // order of the page names to the order of the tags.
      auto* b = w->findChild<LBmpButton*>(QStringLiteral("rzbMenu") + QString::fromStdString(PageName(*m, page)));
      ASSERT_NE(b, nullptr) << page;
      EXPECT_EQ(TagOf(b), page);
    }
  }
}

// The HT5511 has 6 channels, numbered 0 to 5, so 6 is the first tag beyond the end. ChannelOf must
// answer null for it rather than read past the channel list.
TEST(ControlNames, FamilyHandlersFindTheirChannelOnlyInRange) {
  auto w = MakeEditor(models::Ht5511());
  QObject stray;
  for (int tag : {-1, 6, 7, 100}) {
    SetTag(&stray, tag);
    EXPECT_EQ(w->ChannelOf(&stray), nullptr) << tag;
  }
  EXPECT_EQ(w->ChannelOf(nullptr), nullptr);
  // An object that never had a tag must give null. Treating a missing tag as 0 would silently pick
  // the first input.
  QObject untagged;
  EXPECT_EQ(w->ChannelOf(&untagged), nullptr);
  // With 2 inputs ahead of the outputs, Out4 is channel 2 + 3 = 5. The record found must be the
  // one that holds this very button.
  const ChannelControls* out4 = w->ChannelOf(w->findChild<QWidget*>(QStringLiteral("rzbMuteOut4")));
  ASSERT_NE(out4, nullptr);
  EXPECT_EQ(out4->channel, 5);
  EXPECT_EQ(out4->suffix, QStringLiteral("Out4"));
  EXPECT_EQ(out4->gain.rzbMute->objectName(), QStringLiteral("rzbMuteOut4"));
}

// Gives each test a fresh HT5522 window, already shown. Its channel pages are 0 to 2 for InA to
// InC and 3 to 8 for Out1 to Out6. Button takes the page name without its prefix, while Panel
// takes the full object name; both give null for an unknown name.
class PageSwitch : public ::testing::Test {
 protected:
  void SetUp() override { w->show(); }
  LBmpButton* Button(const char* page) { return w->findChild<LBmpButton*>(QStringLiteral("rzbMenu") + page); }
  QWidget* Panel(const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); }
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
};

// Follows two page changes in a row. Each must show the new page's panels, hide the old ones and
// move both marks, the pressed state and the caption colour, from the old button to the new one.
TEST_F(PageSwitch, AButtonShowsItsPageAndMarksItself) {
  Button("InB")->click();
  EXPECT_EQ(w->ShownPage(), 1);
  EXPECT_TRUE(Panel("rzgFftInB")->isVisible());
  EXPECT_TRUE(Panel("rzgParamInB")->isVisible());
  EXPECT_FALSE(Panel("rzgFftGain")->isVisible());
  EXPECT_FALSE(Panel("rzgParamGain")->isVisible());
  EXPECT_TRUE(Button("InB")->isDown());
  EXPECT_FALSE(Button("Gain")->isDown());
  EXPECT_EQ(Button("InB")->captionColour(), skin::kCurrentPage);
  EXPECT_EQ(Button("Gain")->captionColour(), skin::kOtherPage);

  // The first change used click(); this one sends real mouse press and release events, so the
  // button's own mouse handling is covered as well.
  QTest::mouseClick(Button("Delay"), Qt::LeftButton);
  EXPECT_EQ(w->ShownPage(), w->pages().Delay());
  EXPECT_TRUE(Panel("rzgFftDelay")->isVisible());
  EXPECT_FALSE(Panel("rzgFftInB")->isVisible());
  EXPECT_EQ(Button("InB")->captionColour(), skin::kOtherPage);
}

// A second click on the current page must not release its button or hide its panels. Out3 is
// channel 3 + 2 = 5 here, and its page has the same number.
TEST_F(PageSwitch, TheShownPagesButtonChangesNothing) {
  Button("Out3")->click();
  Panel("rzgFftOut3")->setProperty("marker", 1);
  Button("Out3")->click();
  EXPECT_EQ(w->ShownPage(), 5);
  EXPECT_TRUE(Button("Out3")->isDown());
  EXPECT_TRUE(Panel("rzgFftOut3")->isVisible());
}

// Linked channels share the leader's panels. The mask 0b011 sets bits 0 and 1, for InA and InB,
// and the follower's own mask is 0.
TEST_F(PageSwitch, AFollowerShowsItsLeadersPanelsUnderItsOwnName) {
  w->Unit().SetLink(0, 0b011);  // InA leads InB
  w->Unit().SetLink(1, 0);
  Button("InB")->click();
  // The page number stays that of the button clicked, although the panels shown belong to channel
  // 0. Code that needs the channel being edited cannot take it from ShownPage alone.
  EXPECT_EQ(w->ShownPage(), 1);
  EXPECT_TRUE(Panel("rzgFftInA")->isVisible());
  EXPECT_FALSE(Panel("rzgFftInB")->isVisible());
  EXPECT_EQ(w->Channel(0).plot.lbFftChannel->text(), QStringLiteral("InB"));
  EXPECT_EQ(w->Channel(0).gain.lbGainName->text(), QStringLiteral("InB"));
  // The same labels serve both channels, so going back to the leader must write its name again;
  // otherwise the panels would still say InB.
  Button("InA")->click();
  EXPECT_EQ(w->Channel(0).plot.lbFftChannel->text(), QStringLiteral("InA"));
  EXPECT_EQ(w->Channel(0).gain.lbGainName->text(), QStringLiteral("InA"));
}

// Tries the refused numbers first, while the ID is still the initial 1, so an unchanged 1 proves
// the refusal. The label must agree with the stored ID each time.
TEST(MainWindowState, DeviceIdAcceptsOneTo254Only) {
  auto w = MakeEditor(models::Ht5522());
  for (int bad : {0, 255, -1, 1000}) {
    w->SetDeviceId(bad);
    EXPECT_EQ(w->GetDeviceId(), 1) << bad;
    EXPECT_EQ(Child<QLabel>(*w, "lbShowIdNumber")->text(), QStringLiteral("ID : 1"));
  }
  w->SetDeviceId(254);
  EXPECT_EQ(w->GetDeviceId(), 254);
  EXPECT_EQ(w->GetDeviceId(), 254);
  EXPECT_EQ(Child<QLabel>(*w, "lbShowIdNumber")->text(), QStringLiteral("ID : 254"));
}

// The guard keeps the flag's earlier value and puts it back when its scope ends. The inner guard
// found true and restores true; the outer one found false and restores false. This lets a function
// that raises the flag call another that does the same.
TEST(MainWindowState, UpdatingGuardRestoresTheFlagItFound) {
  auto w = MakeEditor(models::Ht5522());
  {
    TfmMain::UpdatingGuard outer = w->RaiseUpdating();
    EXPECT_TRUE(w->IsUpdating());
    {
      TfmMain::UpdatingGuard inner = w->RaiseUpdating();
      EXPECT_TRUE(w->IsUpdating());
    }
    EXPECT_TRUE(w->IsUpdating()) << "the inner guard must not lower the outer one's flag";
  }
  EXPECT_FALSE(w->IsUpdating());
}

// Covers what a load writes to the controls: the preset number and name, the phase and mute
// buttons of channels, and the hints on the page buttons.
TEST(MainWindowLoad, PresetLabelNamesAndButtonStates) {
  auto w = MakeEditor(models::Ht5522());
  struct Case {
    int preset;
    const char* label;
  };
  // Preset 0 has the prefix F and the other two cases have U. The number is padded to two digits,
  // so 5 becomes U05.
  for (const Case& c : {Case{0, "F00"}, Case{5, "U05"}, Case{30, "U30"}}) {
    // The processor's current preset, as the whole-unit read finds it.
    OnlineEditor online(models::Ht5522(), c.preset);
    // The session's preset means something only once the simulated connection is ready, so a
    // failure here ends the test at once.
    ASSERT_TRUE(online.Ready());
    ASSERT_EQ(online.w->Session().CurrentPreset(), c.preset);
    online.w->LoadUnitToControls();
    EXPECT_EQ(Child<QLabel>(*online.w, "lbPstNum")->text(), QString::fromLatin1(c.label));
  }
  // Fills the name to its last character, so that the label must stop at 14 characters without
  // relying on a terminator.
  PresetName full;
  std::memcpy(full.data(), "ABCDEFGHIJKLMN", 14);  // 14 characters, no NUL
  w->Unit().SetCurrentPresetName(full);
  // Channel 1 is InB and channel 4 is Out2 on this model. Their neighbours 0 and 3 are checked
  // below as well, to show that the values reach the right channel.
  w->Unit().SetPolarity(1, 1);
  w->Unit().SetMute(4, 1);
  w->LoadUnitToControls();
  EXPECT_EQ(Child<QLabel>(*w, "lbPstName")->text(), QStringLiteral("ABCDEFGHIJKLMN"));
  // Phase and mute each have two buttons for a channel, the second with Backup in its name. A load
  // must set both, or two pages would disagree about the same setting.
  EXPECT_TRUE(w->Channel(1).gain.rzbPhase->isDown());
  EXPECT_TRUE(w->Channel(1).gain.rzbPhaseBackup->isDown());
  EXPECT_EQ(w->Channel(1).gain.rzbPhase->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(w->Channel(0).gain.rzbPhase->text(), QStringLiteral("Normal"));
  EXPECT_TRUE(w->Channel(4).gain.rzbMute->isDown());
  EXPECT_TRUE(w->Channel(4).gain.rzbMuteBackup->isDown());
  EXPECT_FALSE(w->Channel(3).gain.rzbMute->isDown());
  EXPECT_EQ(w->Channel(0).rzbMenu->toolTip(), QStringLiteral("InA"));
  // The load must leave the updating flag lowered; if it stayed up, the window would still count
  // as updating when the user makes the next edit.
  EXPECT_FALSE(w->IsUpdating());
}

// Provides a window that is really on screen before each test. If it is not exposed in time, the
// fatal assertion in SetUp keeps the test body from running.
class Shutdown : public ::testing::Test {
 protected:
  void SetUp() override {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
};

// close() returns false because the close request is refused while the question is open. The
// dialog appears afterwards, through the event loop, so the test has to wait for it.
TEST_F(Shutdown, TheCloseBoxAsksAndCancelKeepsTheWindow) {
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmExit>(*w, "fmExit")->isVisible(); }, 2000));
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->lbExit->text(), QStringLiteral("Are you sure to quit ?"));
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->windowTitle(), QStringLiteral("Information"));
  QTest::mouseClick(Child<TfmExit>(*w, "fmExit")->btnCancel, Qt::LeftButton);
  // The window must outlive the dialog, and the exit flag must stay false so that the next attempt
  // asks again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Child<TfmExit>(*w, "fmExit")->isVisible(); }, 2000));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->IsExitConfirmed(), false);
}

// The same question answered with OK. The window is hidden by events that follow the click, so its
// state is polled and the flag is read after that.
TEST_F(Shutdown, OkEndsTheWindow) {
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmExit>(*w, "fmExit")->isVisible(); }, 2000));
  QTest::mouseClick(Child<TfmExit>(*w, "fmExit")->btnOK, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
  EXPECT_EQ(w->IsExitConfirmed(), true);
  EXPECT_FALSE(Child<TfmExit>(*w, "fmExit")->isVisible());
}

// Goes through the menu action instead of the close box. The answer is registered first, because
// the checks right after trigger() do not wait and expect the dialog to have come and gone.
TEST_F(Shutdown, FileExitAsksModallyTheSameWay) {
  WhenShown(Child<TfmExit>(*w, "fmExit"), [&] {
    EXPECT_TRUE(Child<TfmExit>(*w, "fmExit")->isModal());
    Child<TfmExit>(*w, "fmExit")->btnCancel->click();
  });
  Child<QAction>(*w, "Exit")->trigger();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->IsExitConfirmed(), false);

  // Asks a second time in the same window, which also shows that the earlier Cancel left nothing
  // behind that stops a later exit.
  WhenShown(Child<TfmExit>(*w, "fmExit"), [&] { Child<TfmExit>(*w, "fmExit")->btnOK->click(); });
  Child<QAction>(*w, "Exit")->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->IsExitConfirmed(), true);
}

// Opens the help windows one after another in a single window, so the language chosen on the way
// applies to the later ones.
TEST(MainWindowMenus, HelpItemsOpenTheirWindows) {
  auto w = MakeEditor(models::Ht5533());
  w->show();
  // Set inside the callback and checked after the trigger; without it, a dialog that never opened
  // would pass unnoticed.
  bool english = false;
  WhenShown(Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish"), [&] {
    english = true;
    Child<TfmRs232CodeEnglish>(*w, "fmRs232CodeEnglish")->close();
  });
  Child<QAction>(*w, "Rs232Code")->trigger();
  EXPECT_TRUE(english);

  // The same menu item must now open the other code window, as the choice depends on the current
  // language at the moment of the click.
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  bool chinese = false;
  WhenShown(Child<TfmRs232Code>(*w, "fmRs232Code"), [&] {
    chinese = true;
    Child<TfmRs232Code>(*w, "fmRs232Code")->close();
  });
  Child<QAction>(*w, "Rs232Code")->trigger();
  EXPECT_TRUE(chinese);

  // Copied while the dialog is open and compared after it has closed. It would still be empty, and
  // the comparison would fail, if the dialog had not been shown.
  QString product;
  WhenShown(Child<TfmAbout>(*w, "fmAbout"), [&] {
    product = Child<TfmAbout>(*w, "fmAbout")->lbProduct->text();
    EXPECT_EQ(Child<TfmAbout>(*w, "fmAbout")->lbVersion->text(), QStringLiteral("Version : V1.0"));
    // The title follows the switch to Chinese made above, while the version and product lines keep
    // their English text.
    EXPECT_EQ(Child<TfmAbout>(*w, "fmAbout")->windowTitle(), QString::fromUtf8("关于"));
    Child<TfmAbout>(*w, "fmAbout")->btnOK->click();
  });
  Child<QAction>(*w, "About")->trigger();
  EXPECT_EQ(product, QStringLiteral("Product Name : HT5533 DSP Processor Editor"));

  // The hidden trace item opens the trace without waiting.
  Child<QAction>(*w, "HidData")->trigger();
  EXPECT_TRUE(Child<TfmHidData>(*w, "fmHidData")->isVisible());
  EXPECT_FALSE(Child<TfmHidData>(*w, "fmHidData")->isModal());
}

TEST(MainWindowStart, EveryButtonOfThePlotPanelsTakesClicks) {
  // The plot mouse's "show all" too, now that it switches the marker texts.
  auto w = MakeEditor(models::Ht5522());
  // One button from the first input and one from the last output, the two ends of the HT5522
  // channel range.
  for (const char* name : {"vrbEqShowAllInA", "vrbEqShowAllOut6"}) {
    auto* b = w->findChild<LBmpButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->isEnabled()) << name;
    // Sent as a mouse click, so a widget that ignored the mouse would leave the button up and fail
    // the next check.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->isDown()) << name;
  }
  // These are checked for being enabled and are not clicked, so the unit's settings stay as they
  // are.
  for (const char* name : {"vrbEqBypassInA", "vrbEqResetOut2", "rzbLowCutBypassInC", "rzbHighCutBypassOut3",
                           "vrbShowBInA", "vrbShow1Out6", "vrbShowCGain", "vrbShow6Gain"})
    EXPECT_TRUE(w->findChild<LBmpButton*>(QLatin1String(name))->isEnabled()) << name;
}

// A modal window over the main window: Qt tells the widgets below it that
// they are blocked and, when it goes, unblocked. The page on show hears both;
// the widgets of hidden pages are spared (thousands with every page built),
// until their page is shown.
TEST_F(PageSwitch, AModalWindowBlocksThePageOnShowAndSparesHiddenOnes) {
  // The filters below need widgets from a page that is not on show, so all pages are built before
  // any lookup.
  w->BuildAllPages();
  // Counts the two event types seen by one widget. Each comparison adds 0 or 1, and returning
  // false passes the event on, so watching does not change what the widget receives.
  struct Heard : QObject {
    int blocked = 0, unblocked = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      blocked += e->type() == QEvent::WindowBlocked;
      unblocked += e->type() == QEvent::WindowUnblocked;
      return false;
    }
  };
  Heard onGain, onInB;
  // One widget from the page on show and one from a hidden page. Each gets its own counter, so
  // events are never mixed.
  QWidget* gainMute = Panel("rzgParamGain")->findChild<QWidget*>(QStringLiteral("rzbMuteBackupOut1"));
  QWidget* inBFreq = Panel("rzgParamInB")->findChild<QWidget*>(QStringLiteral("cvdEqFreqInB"));
  ASSERT_TRUE(gainMute && inBFreq);
  gainMute->installEventFilter(&onGain);
  inBFreq->installEventFilter(&onInB);

  // show() returns at once where exec() would wait for an answer. Hiding the dialog while it still
  // exists ends the modal state, so both events have been delivered when the counts are read.
  const auto openAndClose = [&] {
    QDialog modal(w.get());
    modal.setModal(true);
    modal.show();
    // Proves that the dialog really was modal; without that, the zero count for the hidden page
    // would prove nothing.
    EXPECT_EQ(QApplication::activeModalWidget(), &modal);
    modal.hide();
  };
  openAndClose();
  EXPECT_EQ(onGain.blocked, 1);
  EXPECT_EQ(onGain.unblocked, 1);
  EXPECT_EQ(onInB.blocked + onInB.unblocked, 0);

  Button("InB")->click();
  openAndClose();
  EXPECT_EQ(onInB.blocked, 1);
  EXPECT_EQ(onInB.unblocked, 1);
  // The total is still the 1 + 1 from the first dialog, so the second dialog reached the InB
  // widget and not the one on the page just left.
  EXPECT_EQ(onGain.blocked + onGain.unblocked, 2);  // the Gain page is hidden now
}
