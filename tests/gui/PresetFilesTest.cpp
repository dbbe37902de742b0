// The window's files without a processor: the save-name rule, preset files
// saved and opened offline (paths in any script), the file dialog the program
// uses, and the transfers that need a processor telling the user so.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "FileBytes.h"
#include "WindowParts.h"
#include "GuiTestSupport.h"
#include "RecordingHost.h"
#include "ScriptedChooser.h"
#include "comm/files/UnitFiles.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "mainwindow/FileChooser.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The rule looks for the extension in the name after the last slash, in all lower or all upper
// case, cuts the name there and appends the lower-case form. So "a.prs.old" and "live.prsx" lose
// their tails, while "preset.Prs" counts as having no extension and becomes "preset.Prs.prs". A
// folder such as "/gigs.prs" is never cut.
TEST(SaveName, TheRuleCutsTheFileNameOnlyAndKeepsMixedCase) {
  const std::pair<const char*, const char*> prs[] = {
      {"/x/preset.PRS", "/x/preset.prs"},     {"/x/preset.Prs", "/x/preset.Prs.prs"}, {"/x/a.prs.old", "/x/a.prs"},
      {"/x/live", "/x/live.prs"},             {"/x/live.prs", "/x/live.prs"},         {"/x/live.prsx", "/x/live.prs"},
      {"/x/my.set", "/x/my.set.prs"},         {"/gigs.prs/hall", "/gigs.prs/hall.prs"}, {"/A.PRS/b.PRS", "/A.PRS/b.prs"},
      {"relative", "relative.prs"}};
  for (auto [in, out] : prs) EXPECT_EQ(WithFileExtension(QString::fromLatin1(in), QStringLiteral("prs")), QString::fromLatin1(out)) << in;
  // The same rule with another extension: a foreign ending such as ".set" stays part of the name,
  // and a path that already ends right comes back unchanged.
  const std::pair<const char*, const char*> unt[] = {
      {"/x/live.UNT", "/x/live.unt"}, {"/x/live.Unt", "/x/live.Unt.unt"}, {"/x/my.set.unt", "/x/my.set.unt"}};
  for (auto [in, out] : unt) EXPECT_EQ(WithFileExtension(QString::fromLatin1(in), QStringLiteral("unt")), QString::fromLatin1(out)) << in;
  // Names in any script come through unchanged.
  EXPECT_EQ(WithFileExtension(QString::fromUtf8("/Bühne/现场 1.PRS"), QStringLiteral("prs")), QString::fromUtf8("/Bühne/现场 1.prs"));
}

// An offline window whose file dialogs are answered by a script. A test queues paths in
// `files->answers`, triggers a menu action and then reads from `files->requests` what the window
// asked for.
class OfflineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupOptions o = OfflineOptions();
    // Shared with the window, so the chooser must be set in the options before MakeEditor; the
    // test keeps its own pointer to change answers later.
    o.fileChooser = files;
    w = MakeEditor(models::Ht5522(), o);
    w->show();
  }
  QString File(const char* utf8) const { return dir.filePath(QString::fromUtf8(utf8)); }
  std::shared_ptr<ScriptedChooser> files = std::make_shared<ScriptedChooser>();
  QTemporaryDir dir;
  // Declared last and so destroyed first: the window is gone before the temporary folder is
  // removed.
  std::unique_ptr<TfmMain> w;
};

TEST_F(OfflineFiles, APresetFileSavedAndOpenedUnderAnyNameComesBackWhole) {
  // The program with a few edits, saved under a name no code page holds.
  w->Unit().SetCurrentPresetName(MakePresetName("Saved"));
  // A mute on a channel other than the edited band's gives the reopened window a second,
  // independent thing to show.
  w->Unit().SetMute(3, 1);
  EqBandRecord band;  // InA's band 1 as the EQ sliders must show it after the open
  band.freq = 100;
  // Gain is stored in tenths of a dB from 120, so 150 is (150 - 120) / 10 = +3 dB.
  band.gain = 150;
  band.q = 20;
  w->Unit().SetBand(0, 0, band, 0);
  // Taken before saving, as the reference for both the file on disk and the model after reopening.
  const Bytes expected = BuildPresetFileBytes(w->Unit());
  // Given without an extension; the file awaited below ends in ".prs", so the save itself has to
  // add it.
  files->answers = {File("Bühne 现场")};
  Child<QAction>(*w, "Save")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(File("Bühne 现场.prs")); }, 3000));
  EXPECT_EQ(ReadAll(File("Bühne 现场.prs")), expected);
  EXPECT_EQ(files->requests.back().name, QStringLiteral("sdSavePreset"));
  EXPECT_EQ(files->requests.back().kind, FileDialogRequest::Kind::Save);

  // Changed, then opened again: the model and the window hold the file's
  // program; offline nothing is sent and no progress shows.
  w->Unit().LoadDefaults();
  w->LoadUnitToControls();
  // Proves the edit is gone from the window too; otherwise the mute check after the open could
  // pass without the file having been read.
  ASSERT_FALSE(w->Channel(3).gain.rzbMute->isDown());
  files->answers = {File("Bühne 现场.prs")};
  Child<QAction>(*w, "Open")->trigger();
  // The name label serves as the sign that the open is done. The preset name comes back padded
  // with blanks, so the text must match including them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QLabel>(*w, "lbPstName")->text() == QLatin1String("Saved         "); }, 3000));
  EXPECT_EQ(BuildPresetFileBytes(w->Unit()), expected);
  EXPECT_TRUE(w->Channel(3).gain.rzbMute->isDown());
  // Band 1 is selected again and its values are in the sliders.
  EXPECT_EQ(w->Channel(0).eq.isEqFreq->position(), 100);
  EXPECT_EQ(w->Channel(0).eq.isEqGain->position(), 150);
  EXPECT_EQ(w->Channel(0).eq.isEqBw->position(), 20);
  EXPECT_TRUE(w->Channel(0).eq.isEqFreq->isEnabled());
  EXPECT_FALSE(Child<TfmProcess>(*w, "fmProcess")->isVisible());
  EXPECT_NE(w->Session().RunningChain(), Chain::PresetFile);
  EXPECT_EQ(w->Session().RunningChain(), Chain::None);
  EXPECT_FALSE(w->IsUpdating());
  // The next dialog starts where the last file was.
  files->answers = {};
  Child<QAction>(*w, "Open")->trigger();
  EXPECT_EQ(files->requests.back().folder, dir.path());
}

// No answers are scripted here, which stands for the user cancelling both dialogs.
TEST_F(OfflineFiles, CancelledDialogsChangeNothing) {
  const Bytes before = w->Unit().Image();
  Child<QAction>(*w, "Open")->trigger();
  Child<QAction>(*w, "Save")->trigger();
  // Runs the event loop briefly, so that work queued by the two actions would show up in the
  // checks that follow.
  QTest::qWait(20);
  EXPECT_EQ(files->requests.size(), 2u);
  EXPECT_EQ(w->Unit().Image(), before);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
}

TEST_F(OfflineFiles, ADamagedFileIsRefusedOfflineToo) {
  Bytes file = BuildPresetFileBytes(w->Unit());
  // One byte short of a valid file, so nothing but the length tells it from a good one.
  file.pop_back();
  ASSERT_TRUE(WriteAll(File("short.prs"), file));
  const Bytes before = w->Unit().Image();
  const form::EqControls& eq = w->Channel(0).eq;
  // Picks band 3 rather than the band 1 selected at the start, so that a refused open which reset
  // the selection would be noticed.
  QTest::mouseClick(eq.rzbEq[2], Qt::LeftButton);
  ASSERT_EQ(eq.peqPeq->GetNowIndex(), 2);
  const int freq = eq.isEqFreq->position();
  files->answers = {File("short.prs")};
  Child<QAction>(*w, "Open")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmInformation>(*w, "fmInformation")->isVisible(); }, 3000));
  EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("Open File Error !!"));
  EXPECT_EQ(w->Unit().Image(), before);
  // The band picked before is still the selected one, with its values.
  EXPECT_EQ(eq.peqPeq->GetNowIndex(), 2);
  EXPECT_TRUE(eq.isEqFreq->isEnabled());
  EXPECT_EQ(eq.isEqFreq->position(), freq);
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
}

// The refusal has to come before any file dialog, which the empty request list at the end confirms
// for all three actions.
TEST_F(OfflineFiles, TransfersThatNeedAProcessorSayConnectFirstAndAskForNoFile) {
  for (QAction* a : {Child<QAction>(*w, "Upload"), Child<QAction>(*w, "Download"), Child<QAction>(*w, "FactoryDefault")}) {
    SCOPED_TRACE(a->objectName().toStdString());
    a->trigger();
    ASSERT_TRUE(Child<TfmInformation>(*w, "fmInformation")->isVisible());
    EXPECT_EQ(Child<TfmInformation>(*w, "fmInformation")->lbMessage->text(), QStringLiteral("You Must Connect First !!"));
    // Closed in each round; a message left open would satisfy the next action's visibility check
    // by itself.
    Child<TfmInformation>(*w, "fmInformation")->btnOK->click();
    EXPECT_FALSE(Child<TfmFactory>(*w, "fmFactory")->isVisible());
  }
  EXPECT_TRUE(files->requests.empty());
  EXPECT_EQ(w->Session().RunningChain(), Chain::None);
}

// Choose returns at once and delivers the path later through the callback, so each half checks the
// open dialog first and then ends it by hand.
TEST(QtFileChooser, ShowsQtsOwnModalDialogAndReturnsTheChoice) {
  auto w = MakeEditor(models::Ht5511());
  w->show();
  QTemporaryDir dir;
  auto chooser = CreateQtFileChooser();
  FileDialogRequest r;
  r.kind = FileDialogRequest::Kind::Save;
  r.name = QStringLiteral("sdSaveUnit");
  r.title = QStringLiteral("Upload");
  r.filter = QStringLiteral("*.unt (*.unt)");
  r.folder = dir.path();
  QStringList answers;
  chooser->Choose(w.get(), r, [&](const QString& path) { answers << path; });
  // The dialog is a child of the window and carries the request's name as its object name, which
  // is how it is found here.
  auto* dialog = w->findChild<QFileDialog*>(QStringLiteral("sdSaveUnit"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(answers.isEmpty()) << "nothing waits for the user";
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.unt (*.unt)")});
  dialog->selectFile(dir.filePath(QStringLiteral("show")));
  // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
  // QFileDialog's own version still runs.
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  ASSERT_EQ(answers.size(), 1);
  // The chooser hands back the name as chosen; adding ".unt" is not its job.
  EXPECT_EQ(answers[0], dir.filePath(QStringLiteral("show")));

  // The request is reused, so folder, title and filter carry over from the save.
  r.kind = FileDialogRequest::Kind::Open;
  r.name = QStringLiteral("odOpenUnit");
  chooser->Choose(w.get(), r, [&](const QString& path) { answers << path; });
  dialog = w->findChild<QFileDialog*>(QStringLiteral("odOpenUnit"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  dialog->reject();
  // Cancelling also calls back, once and with an empty path, so a caller must test for empty
  // before using the answer.
  ASSERT_EQ(answers.size(), 2);
  EXPECT_TRUE(answers[1].isEmpty()) << "cancelled";
}

}  // namespace
