// The band table driven as a user drives it: keystrokes into the boxes, focus
// moves, clicks and the wheel, in a shown and active window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <optional>

#include "comm/model/ValueEncodings.h"
#include "controls/widgets/EqEntryBox.h"
#include "controls/widgets/LComboBox.h"
#include "controls/widgets/MyPEQAllpass.h"
#include "controls/widgets/QtColour.h"
#include "controls/widgets/Tag.h"

namespace {

// Drives MyPEQAllpass through its boxes, lists and buttons in a real window and checks the step,
// the value and the shown text of a band. The fixture builds eight rows and a separate line edit
// that takes the focus away; its handler counts OnChange in changes_ and notes the current row.
// Typed text becomes a value on Enter or when the box is left. The table's value setters raise
// OnChange too, so tests set changes_ to 0 after preparing a band. Frequency steps count from 1
// kHz, gain steps are tenths of a dB and Q steps are places in enc::QTable.
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kWhite = 0xFFFFFF;

// A channel page's table as the main window sets it up: 8 input bands in 536 × 270.
class BandTable : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    table_ = new MyPEQAllpass(window_.get());
    table_->setObjectName("peqPeqInA");
    table_->SetChannelNumber(8);
    table_->SetUpdownVisable(false);
    table_->SetEditBackColor(kWhite);
    table_->SetBypassBackColor(kSilver);
    table_->setGeometry(0, 0, 536, 270);
    other_ = new QLineEdit(window_.get());
    other_->setGeometry(0, 280, 100, 24);
    window_->resize(540, 310);
    window_->show();
    window_->activateWindow();
    // A widget has the keyboard focus only in the active window; without this wait the focus
    // checks would fail by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    LeaveTo(other_);  // activation gave the first box the focus
    // Connected last, because the set-up itself raises changes, such as the one from leaving the
    // first box.
    connect();
  }

  void connect() {
    QObject::connect(table_, &MyPEQAllpass::OnChange, table_, [this](MyPEQAllpass* sender) {
      EXPECT_EQ(sender, table_);
      ++changes_;
      // Read during the signal: an owner asks the table which band changed, so the row must be set
      // before OnChange is raised.
      nowIndexAtChange_ = table_->GetNowIndex();
    });
  }

  // Selects the box's text with the keyboard and types over it.
  static void TypeInto(EqEntryBox* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Clearing first lets an empty text be a case of its own and gives the typed characters the
    // full length limit.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // Runs the entry but leaves the focus in the box, so leaving it afterwards runs the entry once
  // more.
  static void Enter(EqEntryBox* box) { QTest::keyClick(box, Qt::Key_Return); }

  void LeaveTo(QWidget* w) {
    // A Tab reason counts as really leaving the box, unlike a menu or a switch of windows.
    w->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }));
  }

  // Goes through all kMaxRows rows, hidden ones included, so a highlight left behind in an unseen
  // row is counted too.
  int GreenRows() const {
    int n = 0;
    for (int r = 0; r < MyPEQAllpass::kMaxRows; ++r)
      if (TextColor(r) == QColorOf(MyPEQAllpass::kHighlightColor)) ++n;
    return n;
  }

  QColor TextColor(int r) const { return table_->FreqBox(r)->palette().color(QPalette::Text); }
  // The highlight has to cover the frequency, Q and gain boxes together; GreenRows looks at the
  // first of them only.
  bool RowGreen(int r) const {
    const QColor green = QColorOf(MyPEQAllpass::kHighlightColor);
    return table_->FreqBox(r)->palette().color(QPalette::Text) == green &&
           table_->QBox(r)->palette().color(QPalette::Text) == green &&
           table_->GainBox(r)->palette().color(QPalette::Text) == green;
  }

  // Colour a user sees at the left of a widget's face (away from its centred text).
  static QColor FaceColour(QWidget* w) {
    const QImage img = w->grab().toImage();
    return img.pixelColor(4, img.height() / 2);
  }

  // Owns the table and the line edit as its Qt children, so the two plain pointers below stay
  // valid until the fixture ends.
  std::unique_ptr<QWidget> window_;
  MyPEQAllpass* table_ = nullptr;
  QLineEdit* other_ = nullptr;
  int changes_ = 0;
  // A row that no test expects, so a handler that never ran cannot pass for a right answer.
  int nowIndexAtChange_ = -100;
};

// One entry as typed, the step it should give and the text that the box shows afterwards. For a
// refused entry that text is the old value.
struct TypedCase {
  const char* typed;
  std::optional<int> step;  // nothing: refused, the band keeps its value
  const char* shown;
};

}  // namespace

TEST_F(BandTable, TypedFrequencyTakesTheNearestStep) {
  // The table runs from step -170 to 130, and values outside go to its ends: 100k gives 20.16KHz.
  // A comma ends the number, so "1,5k" is 1k. "0" is refused, yet "0.0" is taken and goes to the
  // lowest step.
  const TypedCase cases[] = {
      {"1k", 0, "1.00KHz"},         {"1.5kHz", 18, "1.52KHz"}, {"2.5K", 40, "2.52KHz"},
      {"20000", 130, "20.16KHz"},   {"100k", 130, "20.16KHz"}, {"440Hz", -36, "435.3Hz"},
      {"5", -170, "19.7Hz"},        {"0.0", -170, "19.7Hz"},   {"1,5k", 0, "1.00KHz"},
      {"12345678", 130, "20.16KHz"},  // the eighth character cannot be typed
      {"0", std::nullopt, "2.00KHz"}, {".", std::nullopt, "2.00KHz"}, {"1hz0", std::nullopt, "2.00KHz"},
      {"-50", std::nullopt, "2.00KHz"}, {"1 k", std::nullopt, "2.00KHz"}, {"", std::nullopt, "2.00KHz"}};
  for (const auto& c : cases) {
    // Set anew for each case, so that a refusal shows 2.00KHz and not what the case before left.
    table_->SetFreqValue(3, enc::IndexToFreq(200));  // 2.00KHz, step 30
    changes_ = 0;
    EqEntryBox* box = table_->FreqBox(3);
    TypeInto(box, c.typed);
    Enter(box);
    EXPECT_EQ(table_->GetFreqStep(3), c.step.value_or(30)) << c.typed;
    // The value comes from the step, not from the typing: 440Hz gives step -36, index 134, which
    // is 435.3 Hz. Index 170 is 1 kHz.
    EXPECT_DOUBLE_EQ(table_->GetFreqValue(3), enc::IndexToFreq(c.step.value_or(30) + 170)) << c.typed;
    EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
    // With the caret behind the text, the user can go on typing or deleting at its end.
    EXPECT_EQ(box->cursorPosition(), box->text().size()) << c.typed;
    EXPECT_EQ(changes_, 1) << c.typed;  // refused or not, the change runs
    EXPECT_EQ(nowIndexAtChange_, 3);
  }
}

TEST_F(BandTable, NoEighthCharacterCanBeTypedIntoALongerShownText) {
  table_->SetFreqValue(3, enc::IndexToFreq(300));  // "20.16KHz": eight characters, set by the program
  EqEntryBox* box = table_->FreqBox(3);
  ASSERT_EQ(box->text(), "20.16KHz");
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  // Takes away any selection that came with the focus; typing would replace it and never meet the
  // limit.
  box->deselect();
  box->setCursorPosition(2);
  QTest::keyClicks(box, "9");
  EXPECT_EQ(box->text(), "20.16KHz");
  // Deleting one makes room for none: seven is the most a user may type.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "12");
  EXPECT_EQ(box->text(), "2.16KHz");
  // Typing over a selection stays possible.
  box->selectAll();
  QTest::keyClicks(box, "1.5k");
  EXPECT_EQ(box->text(), "1.5k");
  // A paste that would pass the limit is refused whole; one that fits goes in.
  QGuiApplication::clipboard()->setText("2345");
  // Pasting at the end would make 4 + 4 = 8 characters, one over the limit. "Hz" makes 6 and fits.
  box->end(false);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "1.5k");
  QGuiApplication::clipboard()->setText("Hz");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "1.5kHz");
}

TEST_F(BandTable, TypedQTakesTheNearestTableStep) {
  // Values go to the nearest entry: 2.96 becomes 3.00 and 10 becomes 10.10. The ends are 0.40 and
  // 128.00, and a comma ends the number here as well.
  const TypedCase cases[] = {
      {"3", 35, "3.00"},      {"2.96", 35, "3.00"},   {"0.71", 10, "0.71"},   {"10", 56, "10.10"},
      {"200", 100, "128.00"}, {"0.4", 0, "0.40"},     {"0.3", 0, "0.40"},     {"0.0", 0, "0.40"},
      {"1,5", 16, "1.00"},    {"0", std::nullopt, "4.00"}, {".", std::nullopt, "4.00"},
      {"1:4", std::nullopt, "4.00"}, {"-2", std::nullopt, "4.00"}, {"1.2.3", std::nullopt, "4.00"}};
  for (const auto& c : cases) {
    // SetQValue takes the place in the table and not a Q: 40 stands for 4.00.
    table_->SetQValue(5, 40);  // 4.00
    changes_ = 0;
    EqEntryBox* box = table_->QBox(5);
    TypeInto(box, c.typed);
    Enter(box);
    EXPECT_EQ(table_->GetQStep(5), c.step.value_or(40)) << c.typed;
    EXPECT_DOUBLE_EQ(table_->GetQValue(5), enc::QTable[static_cast<size_t>(c.step.value_or(40))]) << c.typed;
    EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(changes_, 1) << c.typed;
  }
}

TEST_F(BandTable, TypedGainKeepsOneDecimalWithinTwelveDb) {
  // Further decimals are cut off, not rounded: -3.57 gives -35 tenths and -0.05 gives 0. Only then
  // do the limits of 120 tenths either way apply. A minus behind the digits is ignored, while "5."
  // and a leading plus are refused.
  const TypedCase cases[] = {
      {"-3dB", -30, "-3dB"},    {"-3.57dB", -35, "-3.5dB"}, {"2.3", 23, "2.3dB"},   {"-0.05", 0, "0dB"},
      {"13", 120, "12dB"},      {"-20", -120, "-12dB"},     {"1-", 10, "1dB"},       {"0", 0, "0dB"},
      {"6DB", 60, "6dB"},       {"-.5", -5, "-0.5dB"},      {"5.", std::nullopt, "4.5dB"},
      {"--1", std::nullopt, "4.5dB"}, {"-", std::nullopt, "4.5dB"}, {"+3", std::nullopt, "4.5dB"},
      {"x", std::nullopt, "4.5dB"}};
  for (const auto& c : cases) {
    // The start value has a decimal, so a refused entry cannot be mistaken for any accepted result
    // in the list.
    table_->SetGainValue(1, 4.5);
    changes_ = 0;
    EqEntryBox* box = table_->GainBox(1);
    TypeInto(box, c.typed);
    Enter(box);
    EXPECT_EQ(table_->GetGainStep(1), c.step.value_or(45)) << c.typed;
    EXPECT_DOUBLE_EQ(table_->GetGainValue(1), c.step.value_or(45) * 0.1) << c.typed;
    EXPECT_EQ(box->text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(changes_, 1) << c.typed;
  }
}

TEST_F(BandTable, LeavingABoxRunsTheEntryAndTheChangeEvenUnchanged) {
  table_->SetFreqValue(2, 1000);
  // Selects another row first, so the 2 seen at the change proves that working in a box moves the
  // selection.
  table_->SetNowIndex(6);
  changes_ = 0;
  EqEntryBox* box = table_->FreqBox(2);
  box->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  LeaveTo(other_);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(nowIndexAtChange_, 2);
  // 1000 Hz is step 0: the entry ran on the shown text and gave the same value back.
  EXPECT_EQ(table_->GetFreqStep(2), 0);

  // Typed, left without Enter: the typed value is taken.
  TypeInto(table_->GainBox(4), "-6");
  changes_ = 0;
  LeaveTo(other_);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(table_->GetGainStep(4), -60);

  // Enter, then leaving: two changes, the second with the same value.
  TypeInto(table_->QBox(4), "2");
  changes_ = 0;
  Enter(table_->QBox(4));
  EXPECT_EQ(changes_, 1);
  // The focus was still in the box after Enter, so leaving it is a commit of its own. Owners have
  // to cope with a repeated value.
  LeaveTo(other_);
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(table_->QBox(4)->text(), "2.00");
}

TEST_F(BandTable, ClickingIntoAnotherBoxCommitsTheFirstThenReportsTheClick) {
  std::vector<std::string> order;
  QObject::connect(table_, &MyPEQAllpass::OnChange, table_,
                   [&](MyPEQAllpass*) { order.push_back("change " + std::to_string(table_->GetNowIndex())); });
  QObject::connect(table_, &MyPEQAllpass::OnEditMouseDown, table_,
                   [&](MyPEQAllpass* sender, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                     EXPECT_EQ(sender, table_);
                     EXPECT_EQ(button, Qt::LeftButton);
                     EXPECT_EQ(pos, QPoint(10, 5));
                     order.push_back("mouse " + std::to_string(table_->GetNowIndex()));
                   });
  // 500 is one octave below 1 kHz. An octave has 30 steps, so the result is -30.
  TypeInto(table_->FreqBox(1), "500");
  // Qt moves the focus before it delivers the press, so the first box commits while its own row is
  // still current, and the click then reports row 6.
  QTest::mouseClick(table_->QBox(6), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(order, (std::vector<std::string>{"change 1", "mouse 6"}));
  EXPECT_EQ(table_->GetFreqStep(1), -30);
  EXPECT_TRUE(table_->QBox(6)->hasFocus());
}

TEST_F(BandTable, SwitchingWindowsOrOpeningAMenuDoesNotCommit) {
  EqEntryBox* box = table_->FreqBox(0);
  TypeInto(box, "2k");
  changes_ = 0;
  // Both reasons mean that the user is expected back in the box, so the unfinished text has to
  // stay and the band must not take it yet.
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &out);
  }
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(box->text(), "2k");
}

TEST_F(BandTable, WheelOverATypeIsOfferedToTheOwnerAndNeverChangesIt) {
  table_->SetTypeValue(2, 0);
  LComboBox* type = table_->TypeBox(2);
  auto wheel = [&] {
    // One notch downwards, which a plain combo box would turn into the next entry.
    QWheelEvent e(QPointF(10, 10), type->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(type, &e);
  };
  int wheels = 0;
  // The connection is kept so that the second half of the test can remove this handler alone.
  auto handler = QObject::connect(table_, &MyPEQAllpass::OnPeqTypeMouseWheel, table_,
                                  [&](LComboBox* sender, QWheelEvent*, bool* handled) {
                                    EXPECT_EQ(sender, type);
                                    ++wheels;
                                    *handled = true;
                                  });
  changes_ = 0;
  // The wheel does nothing to the type by itself; the owner hears of each notch and may use it for
  // something else, such as scrolling.
  for (int i = 0; i < 3; ++i) wheel();
  EXPECT_EQ(wheels, 3);
  EXPECT_EQ(table_->GetTypeValue(2), 0);
  EXPECT_EQ(changes_, 0);

  // With no owner that handles it, the type still stays.
  QObject::disconnect(handler);
  wheel();
  EXPECT_EQ(table_->GetTypeValue(2), 0);
  EXPECT_EQ(changes_, 0);
}

TEST_F(BandTable, ChoosingATypeFromTheListReportsAndProgramSetTypesDoNot) {
  changes_ = 0;
  LComboBox* type = table_->TypeBox(7);
  type->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return type->hasFocus(); }));
  // The list stands at code 1, so one step down chooses code 2.
  QTest::keyClick(type, Qt::Key_Down);  // from the first shown type, Low Shelf
  EXPECT_EQ(table_->GetTypeValue(7), 2);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(nowIndexAtChange_, 7);
  // Setting the list itself is silent, in contrast to the table's SetTypeValue, which raises
  // OnChange.
  type->setItemIndex(4);
  EXPECT_EQ(changes_, 1);
}

TEST_F(BandTable, BypassButtonTogglesItsFlagAndColour) {
  QPushButton* button = table_->BypassButton(3);
  // The colour is taken from the rendered button, so a stored flag without a repaint would fail.
  EXPECT_EQ(FaceColour(button), QColorOf(kSilver));
  changes_ = 0;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(table_->GetBypassValue(3));
  EXPECT_EQ(FaceColour(button), QColorOf(MyPEQAllpass::kBypassedColor));
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(nowIndexAtChange_, 3);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(table_->GetBypassValue(3));
  EXPECT_EQ(FaceColour(button), QColorOf(kSilver));
  EXPECT_EQ(changes_, 2);

  // Set by the program: the colour follows at the change.
  table_->SetEqParamValue(5, 1000, 10, 0, 0, true);
  EXPECT_EQ(FaceColour(table_->BypassButton(5)), QColorOf(MyPEQAllpass::kBypassedColor));
  table_->SetBypassValue(5, false);
  EXPECT_EQ(FaceColour(table_->BypassButton(5)), QColorOf(kSilver));
  // The button is not bypassed now, so a new normal colour must show at once, without another
  // toggle.
  table_->SetBypassBackColor(0x00FFFF);
  EXPECT_EQ(FaceColour(table_->BypassButton(5)), QColorOf(0x00FFFF));
}

TEST_F(BandTable, EntryBoxesShowTheEditColour) {
  EXPECT_EQ(FaceColour(table_->GainBox(0)), QColorOf(kWhite));
  // Boxes that already exist have to take the new colour as well.
  table_->SetEditBackColor(0xE0FFFF);
  EXPECT_EQ(FaceColour(table_->GainBox(0)), QColorOf(0xE0FFFF));
}

TEST_F(BandTable, HighlightFollowsTheSelectedBand) {
  EXPECT_EQ(GreenRows(), 0);
  table_->SetNowIndex(0);
  EXPECT_TRUE(RowGreen(0));
  table_->SetNowIndex(2);
  EXPECT_TRUE(RowGreen(2));
  // Selecting row 2 must also take the green from row 0.
  EXPECT_EQ(GreenRows(), 1);
  // The row goes back to the application's own text colour for line edits, whatever the style
  // makes it, and not to a fixed black.
  EXPECT_EQ(TextColor(0), QApplication::palette("QLineEdit").color(QPalette::Text));

  table_->SetNowIndex(-1);  // highlight away, band stays selected
  EXPECT_EQ(GreenRows(), 0);
  // -1 is a command to hide the highlight and is never stored as the selection.
  EXPECT_EQ(table_->GetNowIndex(), 2);
  // The stored row is 2 already, so SetNowIndex must not return early when the number is the same.
  table_->SetNowIndex(2);  // selecting it again shows it again
  EXPECT_TRUE(RowGreen(2));

  // A row the user works in, then the owner's selection of it.
  TypeInto(table_->GainBox(5), "1");
  Enter(table_->GainBox(5));
  EXPECT_EQ(table_->GetNowIndex(), 5);
  // Typing has made 5 the current row already; the owner's call still has to bring the highlight.
  table_->SetNowIndex(5);
  EXPECT_TRUE(RowGreen(5));
  EXPECT_EQ(GreenRows(), 1);

  // Worked in without the owner selecting it (while it loads): the next
  // selection still leaves one green row.
  TypeInto(table_->GainBox(6), "1");
  Enter(table_->GainBox(6));
  // The current row is 6 by now, while the green may still be on row 5. Clearing only the current
  // row could leave two green rows.
  table_->SetNowIndex(4);
  EXPECT_TRUE(RowGreen(4));
  EXPECT_EQ(GreenRows(), 1);

  // No band selected: 15 is beyond the rows.
  table_->SetNowIndex(15);
  // Hides the highlight again and leaves the stored 15 as it is.
  table_->SetNowIndex(-1);
  EXPECT_EQ(GreenRows(), 0);
  EXPECT_EQ(table_->GetNowIndex(), 15);
}

TEST_F(BandTable, ChangeLanguageKeepsEveryRowsType) {
  EXPECT_EQ(table_->TypeBox(0)->count(), 7);
  EXPECT_EQ(table_->TypeBox(0)->itemText(3), " Low Cut    ");
  EXPECT_EQ(table_->BypassButton(0)->text(), "   BYPASS   ");
  EXPECT_EQ(table_->GetTypeValue(4), 1);  // before the first load

  // Rows 0 to 6 get each of the seven types once and row 7 starts over with 0, so a mixed-up row
  // or type shows.
  for (int r = 0; r < 8; ++r) table_->SetTypeValue(r, r % 7);
  const QStringList names = {"Peak", "Low Shelf", "High Shelf", "Low Pass", "High Pass", "Allpass1", "Allpass2"};
  for (int i = 0; i < 7; ++i) table_->SetEqTypeString(names[i], i);
  table_->SetBypassString("Bypass");
  // The setters only keep the new names; the lists go on showing the old ones until they are
  // filled again.
  EXPECT_EQ(table_->TypeBox(0)->itemText(3), " Low Cut    ");  // not before ChangeLanguage
  changes_ = 0;
  table_->ChangeLanguage();
  // Hidden rows get the new names too, since a later SetChannelNumber can show them.
  for (int r = 0; r < MyPEQAllpass::kMaxRows; ++r) {
    EXPECT_EQ(table_->TypeBox(r)->itemText(3), "Low Pass") << r;
    EXPECT_EQ(table_->BypassButton(r)->text(), "Bypass") << r;
  }
  // Filling a list again loses its selection unless that is put back, and putting it back must not
  // raise OnChange, as the zero below demands.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(table_->GetTypeValue(r), r % 7) << r;
  EXPECT_EQ(table_->TypeBox(2)->currentText(), "High Shelf");
  EXPECT_EQ(changes_, 0);
}

TEST_F(BandTable, SettersStoreStepsAndShowTheirTexts) {
  changes_ = 0;
  // Five values, one change. The Q place 35.9 is cut to 35, which is 3.00, and -3.05 dB is cut to
  // -30 tenths. The frequency still finds its step, 188 - 170 = 18, after the cast to float.
  table_->SetEqParamValue(4, static_cast<float>(enc::IndexToFreq(188)), 35.9, -3.05, 2, false);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(table_->GetFreqStep(4), 18);
  EXPECT_EQ(table_->FreqBox(4)->text(), "1.52KHz");
  EXPECT_EQ(table_->GetQStep(4), 35);
  EXPECT_DOUBLE_EQ(table_->GetQValue(4), 3.0);
  EXPECT_EQ(table_->GetGainStep(4), -30);
  EXPECT_EQ(table_->GainBox(4)->text(), "-3dB");
  EXPECT_EQ(table_->GetTypeValue(4), 2);

  // The sum is slightly more than 0.3. Stored as 3 tenths, it shows no stray digits.
  table_->SetGainValue(4, 0.1 + 0.2);  // 0.30000000000000004
  EXPECT_EQ(table_->GainBox(4)->text(), "0.3dB");
  EXPECT_DOUBLE_EQ(table_->GetGainValue(4), 0.3);

  // Beyond the band ranges: kept inside them.
  table_->SetQValue(4, 250);
  EXPECT_EQ(table_->QBox(4)->text(), "128.00");
  table_->SetFreqValue(4, 0);
  EXPECT_EQ(table_->FreqBox(4)->text(), "19.7Hz");
  table_->SetFreqValue(4, 48000);
  EXPECT_EQ(table_->FreqBox(4)->text(), "20.16KHz");
  table_->SetGainValue(4, 18);
  EXPECT_EQ(table_->GainBox(4)->text(), "12dB");
  table_->SetTypeValue(4, 9);  // a code that names no type: the row shows none
  EXPECT_EQ(table_->GetTypeValue(4), -1);
  EXPECT_EQ(table_->TypeBox(4)->currentText(), QString());
  // One for SetEqParamValue and one for each of the six setters after it, also where the value was
  // limited or named no type.
  EXPECT_EQ(changes_, 7);

  // A row that does not exist: nothing happens.
  table_->SetFreqValue(50, 1000);
  table_->SetEqParamValue(-1, 1000, 0, 0, 0, false);
  EXPECT_EQ(changes_, 7);
  EXPECT_EQ(table_->GetFreqValue(50), 0);
  EXPECT_EQ(table_->FreqBox(50), nullptr);
}

TEST_F(BandTable, RowsAreLaidOutInColumns) {
  // c = (536 - 68) / 5 = 93, h = (270 - 15 - 16) / 8 = 29.
  for (int r = 0; r < 8; ++r) {
    // Top space, 29 pixels for each row above, then 7 more: row 0 sits at 22 and row 1 at 51.
    const int y = 15 + 29 * r + 8 - 1;
    EXPECT_EQ(table_->FreqBox(r)->geometry().topLeft(), QPoint(40, y)) << r;
    EXPECT_EQ(table_->FreqBox(r)->width(), 93);
    // Columns are a box and a gap of 8 apart: 40 + 93 + 8 = 141, then 242 and 343. The type list
    // is 93 + 8 = 101 wide, and after a gap of 6 the button starts at 450.
    EXPECT_EQ(table_->QBox(r)->x(), 141);
    EXPECT_EQ(table_->GainBox(r)->x(), 242);
    EXPECT_EQ(table_->TypeBox(r)->geometry().topLeft(), QPoint(343, y));
    EXPECT_EQ(table_->TypeBox(r)->width(), 101);
    EXPECT_EQ(table_->BypassButton(r)->geometry().topLeft(), QPoint(450, y));
    EXPECT_EQ(table_->BypassButton(r)->width(), 79);
    EXPECT_EQ(table_->BypassButton(r)->height(), table_->GainBox(r)->height());
    EXPECT_LE(table_->GainBox(r)->height(), 29);
    EXPECT_EQ(table_->NumberLabel(r)->geometry().topLeft(), QPoint(12, y + 1));
    EXPECT_EQ(table_->NumberLabel(r)->text(), QString::number(r + 1));
    EXPECT_EQ(table_->NumberLabel(r)->palette().color(QPalette::WindowText), QColorOf(MarkerColour(r)));
    // The tag holds the row number, counted from 0, while the label beside it counts from 1.
    EXPECT_EQ(TagOf(table_->GainBox(r)), r);
    EXPECT_TRUE(table_->FreqBox(r)->isVisible());
  }
  EXPECT_FALSE(table_->FreqBox(8)->isVisible());

  // The same 239 pixels are shared by nine rows, and the division drops the rest: 239 / 9 = 26.
  table_->SetChannelNumber(9);  // an output: h = 26
  EXPECT_EQ(table_->FreqBox(8)->y(), 15 + 26 * 8 + 7);
  EXPECT_TRUE(table_->FreqBox(8)->isVisible());

  table_->resize(600, 300);  // a new size lays the rows out again
  EXPECT_EQ(table_->FreqBox(1)->width(), (600 - 68) / 5);
  // The height takes off the same 15 + 16 = 31 as before: 269 / 9 = 29, so row 1 is at 15 + 29 + 7
  // = 51.
  EXPECT_EQ(table_->FreqBox(1)->y(), 15 + (300 - 31) / 9 + 7);
}

TEST_F(BandTable, ChannelNumberIsClampedAndReportsItsChange) {
  // A box being typed in that is hidden commits once, then the row count reports.
  TypeInto(table_->FreqBox(6), "2k");
  changes_ = 0;
  table_->SetChannelNumber(4);
  EXPECT_EQ(changes_, 2);
  // 2k is step 30: the text typed in row 6 was taken although its box was being hidden.
  EXPECT_EQ(table_->GetFreqStep(6), 30);
  EXPECT_FALSE(table_->FreqBox(6)->isVisible());
  EXPECT_EQ(table_->GetChannelNumber(), 4);

  changes_ = 0;
  table_->SetChannelNumber(0);
  EXPECT_EQ(changes_, 1);
  for (int r = 0; r < MyPEQAllpass::kMaxRows; ++r) EXPECT_FALSE(table_->FreqBox(r)->isVisible()) << r;
  // Limited to 0, which is the current number already, so no change is raised.
  table_->SetChannelNumber(-3);
  EXPECT_EQ(table_->GetChannelNumber(), 0);
  EXPECT_EQ(changes_, 1);  // unchanged
  table_->SetChannelNumber(80);
  // The upper limit is the number of rows that exist, so the last one, 49, becomes visible.
  EXPECT_EQ(table_->GetChannelNumber(), 50);
  EXPECT_TRUE(table_->FreqBox(49)->isVisible());
  EXPECT_EQ(changes_, 2);
}

// Built without the fixture and never shown, so these are the values before any owner sets them:
// step 0 for each number, which reads 1.00KHz, 0.40 and 0dB.
TEST(BandTableLifetime, ANewTableHasItsDefaults) {
  MyPEQAllpass table;
  EXPECT_EQ(table.size(), QSize(490, 420));
  EXPECT_EQ(table.GetChannelNumber(), 50);
  EXPECT_EQ(table.GetTopBottomSpace(), 15);
  EXPECT_TRUE(table.title().isEmpty());
  EXPECT_EQ(table.GetNowIndex(), 0);
  EXPECT_EQ(table.FreqBox(0)->text(), "1.00KHz");
  EXPECT_EQ(table.QBox(0)->text(), "0.40");
  EXPECT_EQ(table.GainBox(0)->text(), "0dB");
  EXPECT_FALSE(table.GetBypassValue(0));
}

TEST(BandTableLifetime, DestroyingTheWindowWhileABoxHasFocusIsSafe) {
  auto window = std::make_unique<QWidget>();
  auto* table = new MyPEQAllpass(window.get());
  table->SetChannelNumber(8);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  table->FreqBox(2)->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->FreqBox(2)->hasFocus(); }));
  QTest::keyClicks(table->FreqBox(2), "3k");
  // Declared outside the window's lifetime, because the handler may still run while the window is
  // being destroyed.
  int changes = 0;
  QObject::connect(table, &MyPEQAllpass::OnChange, [&](MyPEQAllpass*) { ++changes; });
  // Destroys the table together with the focused box and its unfinished text. The focus may leave
  // the box on the way, when parts of the table are already going.
  window.reset();
  // One last commit is allowed but not required; the test is mainly that nothing crashes.
  EXPECT_LE(changes, 1);
}

namespace {

// What the load pass puts into a table, in its order.
void LoadBands(MyPEQAllpass& table) {
  const QStringList names = {"Peak", "Low Shelf", "High Shelf", "Low Pass", "High Pass", "Allpass1", "Allpass2"};
  for (int i = 0; i < 7; ++i) table.SetEqTypeString(names[i], i);
  table.SetBypassString("Bypass");
  table.ChangeLanguage();
  table.SetNowIndex(0);
  for (int b = 0; b < 9; ++b)
    table.SetEqParamValue(b, static_cast<float>(enc::IndexToFreq(100 + 17 * b)), 10 + 7 * b, -6.5 + 1.5 * b, b % 7,
                          b == 4);
  table.SetNowIndex(2);
}

QString SheetOf(const QWidget* w) { return w->styleSheet(); }

}  // namespace

// A table on a page that is not shown holds its bands without the widgets of
// its rows; shown, it makes them, and they show what a table shown from the
// start shows after the same calls.
TEST(BandTableRows, AHiddenTableMakesItsRowsWhenFirstShown) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* lazy = new MyPEQAllpass(&window);
  auto* after = new QLineEdit(&window);
  auto* shown = new MyPEQAllpass(&window);
  for (MyPEQAllpass* t : {lazy, shown}) {
    t->SetUpdownVisable(false);
    t->SetTopBottomSpace(0);
    t->SetEditBackColor(kWhite);
    t->SetBypassBackColor(kSilver);
    t->SetChannelNumber(9);
  }
  before->setGeometry(0, 0, 100, 24);
  lazy->setGeometry(0, 30, 632, 190);
  after->setGeometry(0, 230, 100, 24);
  shown->setGeometry(640, 30, 632, 190);
  lazy->hide();
  window.resize(1280, 260);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  LoadBands(*shown);
  LoadBands(*lazy);
  EXPECT_EQ(lazy->BuiltRows(), 0);
  EXPECT_EQ(lazy->GetFreqStep(3), 100 + 17 * 3 - 170);
  EXPECT_EQ(lazy->GetQStep(3), 31);
  EXPECT_EQ(lazy->GetGainStep(3), -20);
  EXPECT_EQ(lazy->GetTypeValue(5), 5);
  EXPECT_TRUE(lazy->GetBypassValue(4));
  EXPECT_EQ(lazy->GetNowIndex(), 2);

  lazy->show();
  EXPECT_EQ(lazy->BuiltRows(), 9);
  EXPECT_EQ(shown->BuiltRows(), 9);
  for (int r = 0; r < 9; ++r) {
    for (auto box : {&MyPEQAllpass::FreqBox, &MyPEQAllpass::QBox, &MyPEQAllpass::GainBox}) {
      EXPECT_EQ((lazy->*box)(r)->text(), (shown->*box)(r)->text()) << r;
      EXPECT_EQ((lazy->*box)(r)->palette().color(QPalette::Text), (shown->*box)(r)->palette().color(QPalette::Text))
          << r;
      EXPECT_EQ((lazy->*box)(r)->palette().color(QPalette::Base), (shown->*box)(r)->palette().color(QPalette::Base))
          << r;
      EXPECT_EQ((lazy->*box)(r)->geometry(), (shown->*box)(r)->geometry()) << r;
      EXPECT_TRUE((lazy->*box)(r)->isVisible()) << r;
    }
    EXPECT_EQ(lazy->TypeBox(r)->currentIndex(), shown->TypeBox(r)->currentIndex()) << r;
    EXPECT_EQ(lazy->TypeBox(r)->itemText(3), "Low Pass") << r;
    EXPECT_EQ(lazy->TypeBox(r)->geometry(), shown->TypeBox(r)->geometry()) << r;
    EXPECT_EQ(lazy->BypassButton(r)->text(), "Bypass") << r;
    EXPECT_EQ(SheetOf(lazy->BypassButton(r)), SheetOf(shown->BypassButton(r))) << r;
    EXPECT_EQ(lazy->BypassButton(r)->geometry(), shown->BypassButton(r)->geometry()) << r;
    EXPECT_EQ(lazy->NumberLabel(r)->geometry(), shown->NumberLabel(r)->geometry()) << r;
  }
  EXPECT_EQ(lazy->HighlightedRow(), 2);
  EXPECT_EQ(lazy->FreqBox(2)->palette().color(QPalette::Text), QColorOf(MyPEQAllpass::kHighlightColor));

  // The rows take their place in the focus order behind what comes before the
  // table, as if they had been made with it.
  std::vector<QWidget*> expected{before};
  for (int r = 0; r < 9; ++r)
    for (QWidget* w : std::initializer_list<QWidget*>{lazy->FreqBox(r), lazy->QBox(r), lazy->GainBox(r),
                                                      lazy->TypeBox(r), lazy->BypassButton(r)})
      expected.push_back(w);
  expected.push_back(after);
  std::vector<QWidget*> chain{before};
  for (QWidget* w = before->nextInFocusChain(); w != after && chain.size() < 200; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus && lazy->isAncestorOf(w)) chain.push_back(w);
  chain.push_back(after);
  EXPECT_EQ(chain, expected);

  // A hidden row asked for is made hidden, with the values it holds; so are
  // the rows before it.
  lazy->SetGainValue(20, 6);
  EqEntryBox* gain20 = lazy->GainBox(20);
  ASSERT_NE(gain20, nullptr);
  EXPECT_EQ(lazy->BuiltRows(), 21);
  EXPECT_EQ(gain20->text(), "6dB");
  EXPECT_FALSE(gain20->isVisible());
  EXPECT_FALSE(lazy->TypeBox(12)->isVisible());
  EXPECT_EQ(lazy->TypeBox(12)->itemText(3), "Low Pass");
  EXPECT_EQ(lazy->TypeBox(12)->currentIndex(), 1);  // the selection of a row never loaded
}

// A table hidden again (its page no longer on show) shows what was loaded
// into it meanwhile once it shows again, texts and highlight, and a box
// handed out while it is hidden already shows its band.
TEST(BandTableRows, AHiddenTableShowsWhatWasLoadedMeanwhile) {
  QWidget window;
  auto* table = new MyPEQAllpass(&window);
  auto* shown = new MyPEQAllpass(&window);
  for (MyPEQAllpass* t : {table, shown}) {
    t->SetUpdownVisable(false);
    t->SetChannelNumber(9);
  }
  table->setGeometry(0, 0, 632, 190);
  shown->setGeometry(640, 0, 632, 190);
  window.resize(1280, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  using Box = EqEntryBox* (MyPEQAllpass::*)(int) const;
  const Box kinds[] = {&MyPEQAllpass::FreqBox, &MyPEQAllpass::QBox, &MyPEQAllpass::GainBox};
  std::vector<EqEntryBox*> boxes;  // the widgets themselves, read without asking the table
  for (int r = 0; r < 9; ++r)
    for (Box kind : kinds) boxes.push_back((table->*kind)(r));
  std::vector<LComboBox*> types;
  for (int r = 0; r < 9; ++r) types.push_back(table->TypeBox(r));
  const QString before = boxes[3 * 4 + 2]->text();
  table->SetNowIndex(5);
  const QColor green = QColorOf(MyPEQAllpass::kHighlightColor);
  ASSERT_EQ(boxes[3 * 5]->palette().color(QPalette::Text), green);

  table->hide();
  LoadBands(*table);
  LoadBands(*shown);
  // The types read back while the table is hidden are the loaded ones, and
  // the selectors take them even when the names change meanwhile.
  for (int r = 0; r < 9; ++r) EXPECT_EQ(table->GetTypeValue(r), r % 7) << r;
  table->SetEqTypeString("Glocke", 0);
  table->ChangeLanguage();
  table->show();  // nothing asked the hidden table for a box
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(types[r]->currentIndex(), r % 7) << r;
    EXPECT_EQ(table->GetTypeValue(r), r % 7) << r;
  }
  EXPECT_EQ(types[0]->currentText(), "Glocke");
  EXPECT_EQ(types[1]->currentText(), "Low Shelf");
  // Shown, the selector holds the type again: one the user picks is read back.
  types[3]->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return types[3]->hasFocus(); }));
  QTest::keyClick(types[3], Qt::Key_Down);
  EXPECT_EQ(table->GetTypeValue(3), 4);
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(boxes[3 * r + k]->text(), (shown->*kinds[k])(r)->text()) << r << " " << k;
      EXPECT_EQ(boxes[3 * r + k]->palette().color(QPalette::Text) == green, r == 2) << r << " " << k;
    }
  EXPECT_NE(boxes[3 * 4 + 2]->text(), before);

  // A box asked for while the table is hidden shows its band and the highlight.
  table->hide();
  table->SetGainValue(4, 9);
  table->SetNowIndex(4);
  table->SetTypeValue(6, 3);
  EXPECT_EQ(table->GainBox(4)->text(), "9dB");
  EXPECT_EQ(table->TypeBox(6)->currentIndex(), 3);
  EXPECT_EQ(boxes[3 * 4 + 2]->palette().color(QPalette::Text), green);
  EXPECT_NE(boxes[3 * 2]->palette().color(QPalette::Text), green);
}

// The title row, which the editor never shows, is made when first asked for:
// its six captions above the columns, in the label colour.
TEST(BandTableRows, TheTitleRowShowsItsCaptionsWhenAskedFor) {
  QWidget window;
  auto* table = new MyPEQAllpass(&window);
  table->SetChannelNumber(8);
  table->setGeometry(0, 0, 536, 270);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto captions = [&] {
    QStringList shown;
    for (const QLabel* l : table->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty() && !l->text().at(0).isDigit()) shown << l->text();  // not the band numbers
    shown.sort();
    return shown;
  };
  EXPECT_TRUE(captions().isEmpty());
  table->SetLabelColor(0x0000FF);
  table->SetTitleVisable(true);
  EXPECT_EQ(captions(), (QStringList{"Bypass", "EQ", "Frequency", "Gain", "Q", "Type"}));
  for (const QLabel* l : table->findChildren<QLabel*>()) {
    if (l->text() != "Frequency") continue;
    EXPECT_EQ(l->geometry(), QRect(40, 15 - 13 - 1, 93, 13));
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColorOf(0x0000FF));
  }
  table->SetTitleVisable(false);
  EXPECT_TRUE(captions().isEmpty());
}
