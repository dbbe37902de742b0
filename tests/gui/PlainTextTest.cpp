// Names from the processor or a file, and paths, show as the characters they
// hold: markup is never rendered, anywhere a name or a path appears.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include "FileBytes.h"
#include "WindowParts.h"
#include "GuiTestSupport.h"
#include "RecordingHost.h"
#include "ScriptedChooser.h"
#include "comm/files/UnitFiles.h"
#include "comm/model/Names.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/PlainText.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "mainwindow/FileChooser.h"

namespace {

// What a label renders, read back: the text it was given, laid out as plain
// text. A label that takes its text for markup builds a document for it
// (unless its text may be selected, which needs one anyway), and a line of it
// needs only the room of what the markup leaves.
::testing::AssertionResult ShowsLiterally(const QLabel* label, const QString& text) {
  // Child lookups and findChild can come back null, so a missing label fails here with a message
  // and is never dereferenced.
  if (!label) return ::testing::AssertionFailure() << "no label";
  const std::string name = label->objectName().toStdString();
  // The default, Qt::AutoText, fails here whatever the text is. Under it a harmless name would
  // pass today and the next one holding a tag would be rendered.
  if (label->textFormat() != Qt::PlainText) return ::testing::AssertionFailure() << name << " takes markup";
  if (label->text() != text) return ::testing::AssertionFailure() << name << " shows " << label->text().toStdString();
  if (!(label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
    for (const QObject* child : label->children())
      if (QByteArray(child->metaObject()->className()) == "QWidgetTextControl")
        return ::testing::AssertionFailure() << name << " renders its text as a document";
  // Measured only for a single unwrapped line: a wrapping label picks its own width, and
  // horizontalAdvance would add the lines of a longer text together. For "<b>X</b>" a rendering
  // label asks for about one bold X, while the literal text needs all eight characters.
  if (!label->wordWrap() && !text.contains(QLatin1Char('\n'))) {
    const int room = label->sizeHint().width();
    const int literal = label->fontMetrics().horizontalAdvance(text);
    if (room < literal)
      return ::testing::AssertionFailure() << name << " takes " << room << " px, the text " << literal;
  }
  return ::testing::AssertionSuccess();
}

// A tool tip is always inspected for markup: what it shows is its document's text.
::testing::AssertionResult TipShowsLiterally(const QString& tip, const QString& text) {
  // The same guess Qt makes for a tip: text that looks like markup is parsed as HTML, the rest is
  // taken as it stands. A raw "<u>U</u>" therefore ends up as "U" and fails the comparison below.
  QTextDocument doc;
  if (Qt::mightBeRichText(tip)) doc.setHtml(tip);
  else doc.setPlainText(tip);
  // toRawText keeps a no-break space (0xA0), which toPlainText would turn into an ordinary blank.
  // In return it leaves Qt's own line and paragraph separators in, so both are mapped back to a
  // newline before comparing.
  QString shown = doc.toRawText();
  shown.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (shown != text) return ::testing::AssertionFailure() << "the tip shows " << shown.toStdString();
  // Equal characters are not enough, since a tip could hold the right text and still draw it bold
  // or as a link. Every fragment of every block is checked for formatting.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat() || f.fontUnderline() || f.fontItalic() || f.fontWeight() > QFont::Normal || f.isAnchor())
        return ::testing::AssertionFailure() << "the tip formats " << it.fragment().text().toStdString();
    }
  return ::testing::AssertionSuccess();
}

// The hint a widget shows when the mouse rests on it, as Qt's tool tip has it.
QString ShownHint(QWidget* widget) {
  QToolTip::hideText();
  // Sending the event directly needs no mouse movement and no hover delay. sendEvent is
  // synchronous, so a tip the widget puts up exists by the time the search below runs.
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(widget, &help);
  // Qt's tip is a top-level label that carries this object name. Its text comes back as it was
  // set, including any escaping, so callers pass it to TipShowsLiterally; a widget that shows no
  // tip gives an empty string.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
      if (auto* tip = qobject_cast<QLabel*>(top)) return tip->text();
  return QString();
}

// One character per byte: 0xE9 becomes U+00E9, and 0x80 or 0xFF survive where UTF-8 decoding would
// replace them. The explicit length means the conversion does not depend on a terminating zero.
QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// Checks the checkers. If a probe accepted everything, the tests below would pass without proving
// anything, so each one must first refuse a rendered text.
TEST(PlainText, TheProbesTellMarkupFromText) {
  QLabel automatic(QStringLiteral("<b>X</b>"));
  EXPECT_FALSE(ShowsLiterally(&automatic, QStringLiteral("<b>X</b>")));
  EXPECT_FALSE(TipShowsLiterally(QStringLiteral("<u>U</u>"), QStringLiteral("<u>U</u>")));
  QLabel plain;
  MakePlain(&plain)->setText(QStringLiteral("<b>X</b>"));
  EXPECT_TRUE(ShowsLiterally(&plain, QStringLiteral("<b>X</b>")));
}

TEST(PlainText, ToolTipsShowEveryCharacterAsItIs) {
  // Each text breaks in its own way if taken for HTML: tags vanish, &lt; turns into a bracket,
  // runs of blanks collapse and a newline becomes a blank. The Latin-1 sample includes 0xA0, and
  // "Kick" is the ordinary name that must come through unchanged.
  const QString texts[] = {QStringLiteral("<u>U</u>"),
                           QStringLiteral("<b>X</b>"),
                           QStringLiteral("<i>Italic</i>"),
                           QStringLiteral("<img src=\"/etc/hostname\">"),
                           QStringLiteral("<a href=\"x\">link</a>"),
                           QStringLiteral("a &lt; b &amp; c"),
                           QStringLiteral("  two  blanks "),
                           QStringLiteral("line\nbreak"),
                           Latin1("\xe9t\xe9\xff\xa0\xb5"),
                           QStringLiteral("Kick")};
  for (const QString& t : texts) EXPECT_TRUE(TipShowsLiterally(PlainToolTip(t), t)) << t.toStdString();
  // An empty tip makes Qt show nothing, whereas escaping wrapped around an empty name would pop up
  // a blank box.
  EXPECT_TRUE(PlainToolTip(QString()).isEmpty()) << "no name, no tip";
}

// Names with markup, in a preset file opened offline: every place that shows
// them shows them as text.
class NamesWithMarkup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chooser goes into the options before the window is made. The fixture keeps its own
    // pointer to it, so a test can set the answers later.
    StartupOptions o = OfflineOptions();
    o.fileChooser = files;
    w = MakeEditor(models::Ht5522(), o);
    w->show();
  }
  // Paths lie in the fixture's temporary folder, which is removed with it. The window is declared
  // after the folder and so is destroyed before it.
  QString File(const QString& name) const { return dir.filePath(name); }
  std::shared_ptr<ScriptedChooser> files = std::make_shared<ScriptedChooser>();
  QTemporaryDir dir;
  std::unique_ptr<TfmMain> w;
};

TEST_F(NamesWithMarkup, ShowOnTheMatrixPageThePageButtonsAndThePresetBarAsText) {
  // Control characters and bytes above 0x7F are shown one Latin-1 character each, as ever.
  const std::string names[] = {"<u>U</u>", "<b>X</b>", "<img src", "&lt;b&gt", "\x01\x7f\x80\xe9\xff", "Kick"};
  // The trailing blank belongs to the name: the preset bar is expected to show it, while the name
  // dialog trims it.
  const std::string program = "<i>Italic</i> ";
  {
    // A separate unit with its own host builds the file, so the window can only get these names by
    // opening it.
    RecordingHost host;
    LUnitControl file(models::Ht5522(), host);
    for (int c = 0; c < 6; ++c) file.StoreChannelName(c, MakeChannelName(names[c]));
    file.SetCurrentPresetName(MakePresetName(program));
    ASSERT_TRUE(WriteAll(File(QStringLiteral("markup.prs")), BuildPresetFileBytes(file)));
  }
  // The answer has to be in place before the action runs, because opening asks the chooser for a
  // path.
  files->answers = {File(QStringLiteral("markup.prs"))};
  Child<QAction>(*w, "Open")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QLabel>(*w, "lbPstName")->text() == Latin1(program); }, 3000));

  EXPECT_TRUE(ShowsLiterally(Child<QLabel>(*w, "lbPstName"), Latin1(program)));
  for (int c = 0; c < 6; ++c) {
    const QString name = Latin1(names[c]);
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(ShowsLiterally(w->Channel(c).matrix.lbMatrixChName, name));
    // The property holds the bare name, which Qt would render if it showed it directly. What the
    // user sees is therefore read separately, through ShownHint.
    EXPECT_EQ(w->Channel(c).rzbMenu->toolTip(), name) << "the hint is the name";
    EXPECT_TRUE(TipShowsLiterally(ShownHint(w->Channel(c).rzbMenu), name));
  }

  // Renamed in the window: the same.
  const std::string renamed = "<s>S</s>";
  // Calls nameChosen without opening the dialog. Channel 1 goes from "<b>X</b>" to "<s>S</s>",
  // which is why the list check further down expects a different name for c == 1.
  Child<TfmChannelName>(*w, "fmChannelName")->nameChosen(1, MakeChannelName(renamed));
  EXPECT_TRUE(ShowsLiterally(w->Channel(1).matrix.lbMatrixChName, Latin1(renamed)));
  EXPECT_TRUE(TipShowsLiterally(ShownHint(w->Channel(1).rzbMenu), Latin1(renamed)));

  // The name dialogs hold the names as they are.
  w->Channel(0).matrix.lbMatrixChName->clicked();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmChannelName>(*w, "fmChannelName")->isVisible(); }, 3000));
  EXPECT_EQ(Child<TfmChannelName>(*w, "fmChannelName")->edName->text(), Latin1(names[0]));
  Child<TfmChannelName>(*w, "fmChannelName")->reject();
  Child<QAction>(*w, "ChNameList")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmChNameList>(*w, "fmChNameList")->isVisible(); }, 3000));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Child<TfmChNameList>(*w, "fmChNameList")->Edit(c)->text(), Latin1(c == 1 ? renamed : names[c]));
  Child<TfmChNameList>(*w, "fmChNameList")->reject();
}

TEST_F(NamesWithMarkup, ShowInTheStoreAndRecallListsAndTheirNameDialogAsText) {
  const std::string stored[] = {"<b>Bold</b>   ", "<img src=/x>  ", "<i>\xe9\x01</i>     "};
  for (int k = 0; k < 3; ++k) w->Session().SetPresetName(k + 1, MakePresetName(stored[k]));
  for (PresetListDialog* list : {static_cast<PresetListDialog*>(Child<TfmStorePreset>(*w, "fmStorePreset")),
                                 static_cast<PresetListDialog*>(Child<TfmRecallPreset>(*w, "fmRecallPreset"))}) {
    const bool recall = list == static_cast<PresetListDialog*>(Child<TfmRecallPreset>(*w, "fmRecallPreset"));
    for (int k = 0; k < 3; ++k) {
      // The recall list has one row ahead of the stored presets: preset 1 is in row 0 of the store
      // list and in row 1 of the recall list.
      const int row = recall ? k + 1 : k;
      QTableWidgetItem* item = list->vledPresetName->item(row, 1);
      const QString shown = QStringLiteral("  ") + Latin1(stored[k]);
      EXPECT_EQ(item->text(), shown);
      // The list's own drawing takes the room of every character.
      QStyleOptionViewItem option;
      // Takes over the table's font and style, so the size hint is comparable with the width
      // measured from the table's font metrics.
      option.initFrom(list->vledPresetName);
      const QModelIndex cell = list->vledPresetName->model()->index(row, 1);
      const QSize room = list->vledPresetName->itemDelegate()->sizeHint(option, cell);
      EXPECT_GE(room.width(), list->vledPresetName->fontMetrics().horizontalAdvance(shown)) << stored[k];
    }
    list->show();
    // Both rows stand for preset 2, so either list must open the name dialog with stored[1]: "<img
    // src=/x>" without its two padding blanks.
    list->SelectRow(recall ? 2 : 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmStoreName>(*w, "fmStoreName")->isVisible(); }, 3000));
    EXPECT_EQ(Child<TfmStoreName>(*w, "fmStoreName")->edName->text(), Latin1(stored[1]).trimmed()) << "without the padding";
    list->reject();
  }
}

TEST_F(NamesWithMarkup, EveryLabelOfTheWindowAndItsDialogsShowsPlainText) {
  // Only the control-code reference shows rich text: its own, fixed.
  int labels = 0;
  // The search is recursive and so reaches the dialogs that are already children of the window;
  // one created later is not covered.
  for (const QLabel* l : w->findChildren<QLabel*>()) {
    ++labels;
    if (l->objectName() == QLatin1String("RTFLabel")) continue;
    EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << " of "
                                              << (l->window() ? l->window()->objectName().toStdString() : "");
  }
  // Keeps the loop from passing on an empty or nearly empty search.
  EXPECT_GT(labels, 100);
}

TEST_F(NamesWithMarkup, PathsInMessagesShowAsText) {
  // A save that fails names the path under the fixed first line.
  // (A name cannot hold a closing tag's slash.)
  const QString folder = File(QStringLiteral("<b>no such folder"));
  // The folder was never created, so the write must fail. Only the part up to the folder is
  // compared exactly; the whole message is then checked for literal display.
  files->answers = {folder + QStringLiteral("/<i>show.prs")};
  Child<QAction>(*w, "Save")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<TfmInformation>(*w, "fmInformation")->isVisible(); }, 3000));
  const QString message = Child<TfmInformation>(*w, "fmInformation")->lbMessage->text();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Save File Error !!\n") + folder)) << message.toStdString();
  EXPECT_TRUE(ShowsLiterally(Child<TfmInformation>(*w, "fmInformation")->lbMessage, message));
  Child<TfmInformation>(*w, "fmInformation")->btnOK->click();

  // The name rule leads to another file that exists: the question names it.
  const QString other = File(QStringLiteral("<img src=gig>.prs"));
  ASSERT_TRUE(WriteAll(other, {1, 2, 3}));
  // The chosen name has no extension and no such file exists, but with .prs added it meets the
  // file written above.
  files->answers = {File(QStringLiteral("<img src=gig>"))};
  Child<QAction>(*w, "Save")->trigger();
  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (box = w->findChild<QMessageBox*>(QStringLiteral("msgReplaceFile"))) &&
                                           box->isVisible(); }, 3000));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_TRUE(ShowsLiterally(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")),
                             QStringLiteral("This file already exists. Replace it ?\n") + other));
  // While the question is open the old file must still hold its three bytes.
  EXPECT_EQ(ReadAll(other), (std::vector<uint8_t>{1, 2, 3}));
  box->reject();
}

TEST_F(NamesWithMarkup, TheFileDialogsOwnQuestionShowsTheFileNameAsText) {
  const QString existing = File(QStringLiteral("<b>x.prs"));
  ASSERT_TRUE(WriteAll(existing, {1}));
  // The real Qt chooser, not the scripted one. The dialog is found afterwards under the name given
  // in the request.
  auto chooser = CreateQtFileChooser();
  FileDialogRequest r;
  r.kind = FileDialogRequest::Kind::Save;
  r.name = QStringLiteral("sdSavePreset");
  r.filter = QStringLiteral("*.prs (*.prs)");
  r.folder = dir.path();
  QStringList answers;
  chooser->Choose(w.get(), r, [&](const QString& path) { answers << path; });
  auto* dialog = w->findChild<QFileDialog*>(QStringLiteral("sdSavePreset"));
  ASSERT_NE(dialog, nullptr);
  dialog->selectFile(existing);
  // The question runs its own loop: it is read and answered from there.
  Qt::TextFormat format = Qt::AutoText;
  bool rendered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>()) {
      if (!box->isVisible()) continue;
      format = box->textFormat();
      rendered = ShowsLiterally(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), box->text());
      EXPECT_TRUE(box->text().startsWith(QStringLiteral("<b>x.prs"))) << box->text().toStdString();
      // Declining ends the question's loop and lets accept() return; the file dialog stays open
      // until it is rejected at the end.
      box->reject();
      poll.stop();
    }
  });
  // Must run before accept(), which does not return while the question is open; the timer keeps
  // firing inside that nested loop.
  poll.start(5);
  // QFileDialog makes accept() protected, so it is called through the base class; being virtual,
  // it still runs the file dialog's version.
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(rendered);
  dialog->reject();
}
