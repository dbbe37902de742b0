// The language tables and switching the window's language.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "OnlineEditor.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "dialogs/TfmExit.h"
#include "lang/LangTable.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

// Checks the language tables first on their own and then through a whole editor window. A lookup
// finds a key's line and returns the line after it, and the window fills its captions through such
// lookups whenever the language changes or ApplyLanguage runs. The window tests either trigger a
// language action or set some state and call ApplyLanguage, then read the captions back from the
// widgets. The constant below is the first line of both tables, which is also what a lookup of an
// unknown key returns.
const QString kFirstLine = QStringLiteral("//---------------------- Menu ------------------------");

// Decodes the bytes as UTF-8, for expected texts that hold Chinese characters or arrows; the plain
// ASCII ones use QStringLiteral directly.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Uses a small hand-made table, so the lookup rule is tested apart from the real texts. SID_A is
// found at index 1, so its text is index 2, "one"; the second SID_A at index 3 is never reached.
TEST(LangTable, FirstOccurrenceWinsAndAMissingKeyGivesTheFirstLine) {
  const LangTable t({QStringLiteral("//c"), QStringLiteral("SID_A"), QStringLiteral("one"), QStringLiteral("SID_A"),
                     QStringLiteral("two"), QStringLiteral("SID_LAST")});
  EXPECT_EQ(t.Text(QStringLiteral("SID_A")), QStringLiteral("one"));
  EXPECT_EQ(t.Text(QStringLiteral("SID_NONE")), QStringLiteral("//c"));
  // SID_LAST is at index 5 of six lines, so there is no index 6 to return and the result is an
  // empty string, not the first line.
  EXPECT_EQ(t.Text(QStringLiteral("SID_LAST")), QString()) << "a key on the last line has no text, and no crash";
  // A text line works as a key too: "one" at index 2 yields index 3, which is "SID_A". The lookup
  // does not ask for a SID_ prefix.
  EXPECT_EQ(t.Text(QStringLiteral("one")), QStringLiteral("SID_A")) << "whole-line comparison, as the rule says";
  // An empty table has no first line to fall back on, so it gives an empty string.
  EXPECT_EQ(LangTable().Text(QStringLiteral("SID_A")), QString());
}

TEST(LangTables, EnglishHoldsTheTextsOfTheKeys) {
  LLanguage lang;
  struct Case {
    const char* key;
    const char* text;
  };
  // The comparison is exact, so leading blanks, inner spacing and spelling are part of each
  // expected text. A change to a text in the English table needs the same change here.
  const Case cases[] = {
      {"SID_FILE", "File"},
      {"SID_RETRUN_FACTORY", "Factory Default"},
      {"SID_EXIT", "Exit"},  // the exit dialog's second SID_EXIT is never found
      {"SID_NUMBER", "Number :"},  // nor the EQ-reset section's SID_NUMBER
      {"SID_INPUT_ID", " Input ID Number"},
      {"SID_IP_ADDRESS", " Input IP Address"},
      {"SID_NAME", "    Name"},
      {"SID_LANGUAGE", "语言"},
      {"SID_CHINESE_SIMPLIFIED", "中文"},
      {"SID_CHINESE_TRODITIONAL", "Troditional Chinese"},
      {"SID_ENGLISH", "English"},
      {"SID_ONLINE", "OnLine"},
      {"SID_OFFLINE", "OffLine"},
      {"SID_PARAM_KEY", "Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )"},
      {"SID_EQ_PARAM_TITLE",
       " PEQ       Frequency              Q                    Gain                 Type                Bypass"},
      {"SID_PHASE_ON", "Inverse"},
      {"SID_PHASE_OFF", "Normal"},
      {"SID_EQ_TYPE3", "Low Pass"},
      {"SID_EQ_TYPE4", "High Pass"},
      {"SID_EQ_TYPE5", "Allpass1"},
      {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait..."},
      {"SID_START_SCAN", "Scaning"},
      {"SID_NO_DEVICE", "No Device found."},
      {"SID_EXIT_QUIT", "Are you sure to quit ?"},
      {"SID_PEQRST", "Information"},
      {"SID_PEQRST_RESET", "Are you sure to RESET EQ ?"},
      {"SID_INFO_CON_FIRST", "You Must Connect First !!"},
      {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!"},
      {"SID_INFO_ERROR_VERSION", "Unit's Version Error !!"},
      {"SID_INFO_ERROR_DOWNLAOD", "Download File Error !!"},
      {"SID_FACTORY_DEFAULT", "Are you Sure to Return Factory Default?"},
  };
  for (const Case& c : cases) EXPECT_EQ(lang.GetLangText(c.key), Q(c.text)) << c.key;
  // The lookup through LLanguage falls back the same way as the bare table: a mistyped key shows
  // up as this comment line, not as an empty caption.
  EXPECT_EQ(lang.GetLangText("SID_NOT_A_KEY"), kFirstLine);
}

TEST(LangTables, BothTablesHaveTheSameKeysTheFixedPointsAndTheirShape) {
  LLanguage lang;
  const LangTable& en = lang.Table(LLanguage::Lang::English);
  const LangTable& zh = lang.Table(LLanguage::Lang::ChineseGB);
  // Two empty key lists would compare equal, so a minimum size is required before the comparison
  // means anything.
  ASSERT_GE(en.Keys().size(), 130);
  QStringList enKeys = en.Keys(), zhKeys = zh.Keys();
  // Sorted copies let the two tables list their keys in different orders; a key held by just one
  // of them still fails.
  enKeys.sort();
  zhKeys.sort();
  EXPECT_EQ(enKeys, zhKeys);

  for (const LangTable* t : {&en, &zh}) {
    // Stops the test here on an empty table, because first() and last() need at least one line.
    ASSERT_FALSE(t->Lines().isEmpty());
    EXPECT_EQ(t->Lines().first(), kFirstLine);
    EXPECT_EQ(t->Lines().last(), QString()) << "a table ends with one empty line";
    EXPECT_NE(t->Lines().at(t->Lines().size() - 2), QString());
    // Every key line is followed by its text, never by a key or a comment.
    for (qsizetype i = 0; i + 1 < t->Lines().size(); ++i) {
      // Comments and texts are skipped. The loop ends one line early, so the line after a key can
      // be read without passing the end.
      if (!t->Lines()[i].startsWith(QLatin1String("SID_"))) continue;
      // A lookup returns whatever line follows the key. If a text were left out, the next key or
      // section comment would appear as the caption.
      EXPECT_FALSE(t->Lines()[i + 1].startsWith(QLatin1String("SID_"))) << t->Lines()[i].toStdString();
      EXPECT_FALSE(t->Lines()[i + 1].startsWith(QLatin1String("//"))) << t->Lines()[i].toStdString();
    }
    // The names of the languages read the same in both tables, so these menu items keep their
    // captions whichever language is active.
    EXPECT_EQ(t->Text(QStringLiteral("SID_CHINESE_SIMPLIFIED")), Q("中文"));
    EXPECT_EQ(t->Text(QStringLiteral("SID_ENGLISH")), QStringLiteral("English"));
    EXPECT_EQ(t->Text(QStringLiteral("SID_CHINESE_TRODITIONAL")), QStringLiteral("Troditional Chinese"));
    EXPECT_EQ(t->Text(QStringLiteral("SID_NOT_A_KEY")), kFirstLine);
  }
  // This key is crossed over: the English table holds the Chinese word and the Chinese table the
  // English one. It therefore still passes the check below that the texts differ.
  EXPECT_EQ(zh.Text(QStringLiteral("SID_LANGUAGE")), QStringLiteral("Language"));
  // Translated: apart from the fixed points, names and symbols, no text is the English one.
  const QStringList same = {QStringLiteral("SID_CHINESE_SIMPLIFIED"), QStringLiteral("SID_CHINESE_TRODITIONAL"),
                            QStringLiteral("SID_ENGLISH"),            QStringLiteral("SID_EQ_BW"),
                            QStringLiteral("SID_PANEL_INA"),          QStringLiteral("SID_PANEL_INB"),
                            QStringLiteral("SID_PANEL_INC"),          QStringLiteral("SID_PANEL_IND")};
  for (const QString& key : en.Keys()) {
    // Listed keys are only exempt from having to differ; this loop does not require them to be
    // equal.
    if (same.contains(key)) continue;
    EXPECT_NE(zh.Text(key), en.Text(key)) << key.toStdString();
  }
}

// GoogleTest constructs the fixture anew for each test, so each starts with its own offline window
// in English, with all pages built and the start-up scan timer stopped.
class LanguageSwitch : public ::testing::Test {
 protected:
  std::unique_ptr<TfmMain> w = MakeEditor(models::Ht5522());
};

TEST_F(LanguageSwitch, StartsInEnglishWithTheLanguageMenuNamedInChinese) {
  EXPECT_EQ(w->Language(), QStringLiteral("English"));
  EXPECT_TRUE(Child<QAction>(*w, "English")->isChecked());
  EXPECT_FALSE(Child<QAction>(*w, "ChineseSimplified")->isChecked());
  EXPECT_FALSE(Child<QAction>(*w, "ChineseTraditional")->isChecked());
  EXPECT_EQ(Child<QAction>(*w, "LanguageSel")->text(), Q("语言"));
  EXPECT_EQ(Child<QAction>(*w, "ChineseSimplified")->text(), Q("中文"));
  EXPECT_EQ(Child<QAction>(*w, "English")->text(), QStringLiteral("English"));
  EXPECT_EQ(Child<QAction>(*w, "File")->text(), QStringLiteral("File"));
  EXPECT_EQ(Child<QAction>(*w, "Exit")->text(), QStringLiteral("Exit"));
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
  EXPECT_EQ(Child<QAction>(*w, "Connected")->text(), QStringLiteral("Connect"));
  // The test has drawn no curve yet, so the titles name the first input and the first output.
  EXPECT_EQ(w->Controls().gatePage.lbGateName->text(), QStringLiteral("In A  Gate"));
  EXPECT_EQ(w->Controls().compPage.lbCompName->text(), QStringLiteral("Out 1  Compressor"));
}

TEST_F(LanguageSwitch, ChineseAndBackReappliesEveryCaption) {
  // No event loop runs between the trigger and the checks, so the whole switch has to be finished
  // when trigger() returns.
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  // The language is reported as "ChineseGB" although the action is called "ChineseSimplified"; the
  // two names are not interchangeable.
  EXPECT_EQ(w->Language(), QStringLiteral("ChineseGB"));
  EXPECT_TRUE(Child<QAction>(*w, "ChineseSimplified")->isChecked());
  EXPECT_FALSE(Child<QAction>(*w, "English")->isChecked());
  EXPECT_FALSE(Child<QAction>(*w, "ChineseTraditional")->isChecked());
  EXPECT_EQ(Child<QAction>(*w, "LanguageSel")->text(), QStringLiteral("Language"));
  EXPECT_EQ(Child<QAction>(*w, "ChineseSimplified")->text(), Q("中文"));
  EXPECT_EQ(Child<QAction>(*w, "English")->text(), QStringLiteral("English"));
  EXPECT_EQ(Child<QAction>(*w, "File")->text(), Q("文件"));
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), Q("离线"));
  // Just the word for the gate is translated; the channel part "In A" stays as it is.
  EXPECT_EQ(w->Controls().gatePage.lbGateName->text(), Q("In A  噪声门"));
  EXPECT_EQ(w->Channel(4).xo.lbLowCutFreq->text(), Q("高通"));
  EXPECT_EQ(w->Channel(0).gain.rzbPhaseBackup->text(), Q("正相"));
  // Both tables start with the same line, so the answer for an unknown key does not depend on the
  // language.
  EXPECT_EQ(w->GetLangText("SID_NOT_A_KEY"), kFirstLine);

  Child<QAction>(*w, "English")->trigger();
  EXPECT_EQ(w->Language(), QStringLiteral("English"));
  EXPECT_TRUE(Child<QAction>(*w, "English")->isChecked());
  EXPECT_FALSE(Child<QAction>(*w, "ChineseSimplified")->isChecked());
  EXPECT_EQ(Child<QAction>(*w, "File")->text(), QStringLiteral("File"));
  EXPECT_EQ(w->Channel(4).xo.lbLowCutFreq->text(), QStringLiteral("HighPass"));
}

// The band tables take the language's type names and bypass caption, and
// every row keeps the type it shows.
TEST_F(LanguageSwitch, BandTablesNameTheirTypesInTheLanguage) {
  // The pointer is used across both switches, so the table has to be relabelled in place and not
  // replaced.
  MyPEQAllpass* table = w->Channel(4).eq.peqPeq;
  // Row 2 gets type 4, "High Pass", while row 0 shows "Peak". If the type box lost its selection
  // when refilled with new names, the value or the caption read afterwards would differ.
  table->SetTypeValue(2, 4);
  EXPECT_EQ(table->TypeBox(0)->currentText(), QStringLiteral("Peak"));
  EXPECT_EQ(table->TypeBox(2)->currentText(), QStringLiteral("High Pass"));
  EXPECT_EQ(table->BypassButton(8)->text(), QStringLiteral("Bypass"));
  EXPECT_EQ(table->TypeBox(0)->count(), 7);
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  EXPECT_EQ(table->TypeBox(0)->currentText(), Q("峰值"));
  EXPECT_EQ(table->GetTypeValue(2), 4);
  EXPECT_EQ(table->BypassButton(8)->text(), Q("旁通"));
  Child<QAction>(*w, "English")->trigger();
  EXPECT_EQ(table->TypeBox(2)->currentText(), QStringLiteral("High Pass"));
}

TEST_F(LanguageSwitch, ChoosingTheCheckedLanguageChangesNothing) {
  // Plants a text that no table holds. Any pass over the captions would overwrite it, so its
  // survival proves that none ran.
  Child<QAction>(*w, "File")->setText(QStringLiteral("out of date"));
  // Triggering a checkable action can toggle it off, so the check mark is tested as well as the
  // captions.
  Child<QAction>(*w, "English")->trigger();
  EXPECT_EQ(Child<QAction>(*w, "File")->text(), QStringLiteral("out of date")) << "captions are not re-applied";
  EXPECT_TRUE(Child<QAction>(*w, "English")->isChecked()) << "the item stays checked";
  EXPECT_FALSE(Child<QAction>(*w, "ChineseSimplified")->isChecked());

  // This first trigger is a real switch and writes all captions again; the second one below meets
  // the language already chosen and must leave the planted text alone.
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  Child<QAction>(*w, "File")->setText(QStringLiteral("stale"));
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  EXPECT_EQ(Child<QAction>(*w, "File")->text(), QStringLiteral("stale"));
  EXPECT_TRUE(Child<QAction>(*w, "ChineseSimplified")->isChecked());
  EXPECT_EQ(w->Language(), QStringLiteral("ChineseGB"));
}

// Each of the two polarity buttons takes its caption from its own down state: down reads
// "Inverse", up reads "Normal". One channel has the first button down and the other has the
// second, so mixing them up would fail.
TEST_F(LanguageSwitch, PolarityCaptionsFollowTheDownState) {
  w->Channel(1).gain.rzbPhase->setDown(true);
  w->Channel(4).gain.rzbPhaseBackup->setDown(true);
  // Called directly because triggering English while it is already chosen re-applies nothing.
  w->ApplyLanguage();
  EXPECT_EQ(w->Channel(1).gain.rzbPhase->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(w->Channel(1).gain.rzbPhaseBackup->text(), QStringLiteral("Normal"));
  EXPECT_EQ(w->Channel(4).gain.rzbPhase->text(), QStringLiteral("Normal"));
  EXPECT_EQ(w->Channel(4).gain.rzbPhaseBackup->text(), QStringLiteral("Inverse"));
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  EXPECT_EQ(w->Channel(1).gain.rzbPhase->text(), Q("反相"));
  EXPECT_EQ(w->Channel(4).gain.rzbPhase->text(), Q("正相"));
}

// Needs a connected window, which the offline fixture cannot give, so it builds its own and stops
// if the connection is not ready. The captions are read after ApplyLanguage in both states, so a
// language pass must not put the offline words on a connected window.
TEST(LanguageSwitchOnline, ConnectCaptionsFollowTheOnlineState) {
  OnlineEditor online(models::Ht5522());
  ASSERT_TRUE(online.Ready());
  TfmMain* w = online.w.get();
  w->ApplyLanguage();
  EXPECT_EQ(Child<QAction>(*w, "Connected")->text(), QStringLiteral("Disconnect"));
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OnLine"));
  w->Disconnect();
  ASSERT_FALSE(w->IsOnline());
  w->ApplyLanguage();
  EXPECT_EQ(Child<QAction>(*w, "Connected")->text(), QStringLiteral("Connect"));
  EXPECT_EQ(Child<LBmpButton>(*w, "rzbMenuLink")->text(), QStringLiteral("OffLine"));
}

TEST_F(LanguageSwitch, GateAndCompTitlesNameTheShownChannels) {
  // Each title wiped after its page showed the channel: the language pass
  // writes it again from the channel shown.
  QLabel* gateTitle = w->Controls().gatePage.lbGateName;
  QLabel* compTitle = w->Controls().compPage.lbCompName;
  // Channels count from 0 with the inputs first: 2 is the third input, "In C". The compressor's
  // outputs start at 3, so channel 3 is "Out 1".
  w->editors.gate->DrawGateCurve(2);
  w->editors.comp->DrawCompCurve(3);  // the first output of three inputs
  gateTitle->clear();
  compTitle->clear();
  w->ApplyLanguage();
  EXPECT_EQ(gateTitle->text(), QStringLiteral("In C  Gate"));
  EXPECT_EQ(compTitle->text(), QStringLiteral("Out 1  Compressor"));
  // "Out 1" is also the title at start-up, so a second channel is needed to show that the title
  // follows the one drawn: 8 - 3 + 1 gives "Out 6".
  w->editors.comp->DrawCompCurve(8);
  compTitle->clear();
  w->ApplyLanguage();
  EXPECT_EQ(compTitle->text(), QStringLiteral("Out 6  Compressor"));
}

TEST_F(LanguageSwitch, ADialogTakesItsLanguageWhenShown) {
  // show() returns at once, unlike exec(), so the language can be switched while the dialog is
  // open.
  Child<TfmExit>(*w, "fmExit")->show();
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->lbExit->text(), QStringLiteral("Are you sure to quit ?"));
  Child<QAction>(*w, "ChineseSimplified")->trigger();
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->lbExit->text(), QStringLiteral("Are you sure to quit ?")) << "an open dialog keeps its texts";
  // The texts are taken when the dialog is shown, so it has to be hidden and shown again before
  // the new language appears.
  Child<TfmExit>(*w, "fmExit")->hide();
  Child<TfmExit>(*w, "fmExit")->show();
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->lbExit->text(), Q("确定要退出吗？"));
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->windowTitle(), Q("信息"));
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->btnOK->text(), Q("确定"));
  EXPECT_EQ(Child<TfmExit>(*w, "fmExit")->btnCancel->text(), Q("取消"));
  Child<TfmExit>(*w, "fmExit")->hide();
}
