// The Matrix page: routing buttons to masks, frames and lines, the line
// geometry, the chain labels that open pages, and the channel names. The real
// window with a recording link.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "ChannelEditorSupport.h"
#include "WindowParts.h"
#include "comm/model/Names.h"
#include "controls/curves/Colours.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LPaintBox.h"
#include "controls/widgets/QtColour.h"
#include "dialogs/NameEdit.h"
#include "dialogs/TfmChannelName.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/MatrixEditor.h"

namespace {

// Clicks through the Matrix page of a real window and compares four views of the same routing: the
// buttons, the unit's masks, the frames recorded on the link and the painted lines. Bit i of an
// output's mask stands for input i. Frames and buttons take the output's channel number, which
// starts after the inputs, while line checks take the output number from 0. Expected frames are
// built for device 1. Tests that need a clean record clear it before the step they examine.
BSTM RouteFrame(int c, unsigned mask) { return BuildFrame(CM_MCS_MATRIX(1, static_cast<unsigned>(c), mask)); }

// c is the channel number of an output, so Out1 on the HT5522 is 3 and not 0. The routing buttons
// are kept with the output and indexed by input.
LBmpButton* Route(RecordedEditor& w, int input, int c) { return w->Channel(c).matrix.rzbMatrix[static_cast<std::size_t>(input)]; }

// Compares red, green and blue separately, because smooth line drawing blends the line's colour
// with the background and an exact match would fail.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The line box as painted: whether a line of input i's colour passes through
// the middle of the line from input i to output j.
bool LineShown(RecordedEditor& w, int i, int j) {
  LPaintBox* box = w->Controls().matrixPage.pbMatrix;
  // grab() renders the widget as it is now, so the picture reflects the latest masks without
  // waiting for a repaint on screen.
  const QImage image = box->grab().toImage();
  const QPoint a = w->editors.matrix->LineStart(i);
  const QPoint b = w->editors.matrix->LineEnd(j);
  // At the base size the line from InC to Out3 runs from (0, 175) to (97, 83), so the integer
  // midpoint is (48, 129).
  const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  const QColor colour = QColorOf(ChannelColours(w.model().nIn)[static_cast<std::size_t>(i)]);
  // Searches the 3 by 3 pixels around the midpoint, since rounding can place the line one pixel to
  // either side.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const QPoint p = mid + QPoint(dx, dy);
      // The bounds check comes first, because reading a pixel outside the image is invalid.
      if (image.rect().contains(p) && Near(image.pixelColor(p), colour, 24)) return true;
    }
  return false;
}

// Opens the Matrix page of a shown HT5522 window before each test: 3 inputs as channels 0 to 2 and
// 6 outputs as channels 3 to 8.
class MatrixPage : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Show();
    w.Open(w->pages().Matrix());
  }
  RecordedEditor w{models::Ht5522()};
};

}  // namespace

// Adds one input to an output and then removes another. The mask goes from 0x04 to 0x06 with bit 1
// set, then to 0x02 with bit 2 cleared.
TEST_F(MatrixPage, ARoutingClickEditsTheMaskSendsItAndRedrawsTheLines) {
  // Out3 (channel 5) is fed from InC.
  ASSERT_EQ(w->Unit().GetRouteMask(5), 0x04);
  // The second index is the output number: Out3 is 2 here but channel 5 in the calls around it.
  EXPECT_TRUE(LineShown(w, 2, 2));
  EXPECT_FALSE(LineShown(w, 1, 2));
  QTest::mouseClick(Route(w, 1, 5), Qt::LeftButton);
  EXPECT_TRUE(Route(w, 1, 5)->isDown());
  EXPECT_EQ(w->Unit().GetRouteMask(5), 0x06);
  // One click must produce exactly one frame, carrying the whole new mask and not just the changed
  // bit.
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(w.Sent()[0].frame, RouteFrame(5, 0x06));
  EXPECT_EQ(w.Sent()[0].append, cmd::kReplaceable);
  EXPECT_TRUE(LineShown(w, 1, 2));

  QTest::mouseClick(Route(w, 2, 5), Qt::LeftButton);
  EXPECT_FALSE(Route(w, 2, 5)->isDown());
  EXPECT_TRUE(Route(w, 1, 5)->isDown()) << "each routing button is a toggle of its own";
  EXPECT_EQ(w->Unit().GetRouteMask(5), 0x02);
  EXPECT_EQ(w.Last(cmd::CM_MCS_MATRIX), RouteFrame(5, 0x02));
  EXPECT_FALSE(LineShown(w, 2, 2)) << "the line taken out of the mask is gone";
  EXPECT_TRUE(LineShown(w, 1, 2));
}

// Keeps its own copy of each mask and flips one bit for each click. Earlier clicks are not undone,
// so each frame must also carry the bits changed before it.
TEST(MatrixEditor, EveryButtonOfEveryModelTogglesItsBit) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    for (int c = m->nIn; c < m->channels(); ++c) {
      // Starts from the unit's present mask, so the test does not depend on a model's default
      // routing.
      unsigned mask = w->Unit().GetRouteMask(c);
      for (int i = 0; i < m->nIn; ++i) {
        SCOPED_TRACE(testing::Message() << "input " << i << " output channel " << c);
        LBmpButton* b = Route(w, i, c);
        EXPECT_EQ(b->text(), QString::fromStdString(m->channelSuffix(i)));
        QTest::mouseClick(b, Qt::LeftButton);
        mask ^= 1u << i;
        EXPECT_EQ(b->isDown(), (mask >> i) & 1);
        EXPECT_EQ(w.Last(cmd::CM_MCS_MATRIX), RouteFrame(c, mask));
        EXPECT_EQ(w->Unit().GetRouteMask(c), mask);
      }
    }
  }
}

TEST_F(MatrixPage, AnOutputWithNoInputHasNoLineAndAnInputFeedingAllDrawsAll) {
  // Feeds all outputs from InA except channel 5, which is output number 2 and gets no input at
  // all.
  for (int c = 3; c < 9; ++c) w->Unit().SetRoute(c, c == 5 ? 0 : 0x01);
  // The masks were set in the unit directly, so a load is needed to bring the page into line with
  // them.
  w->LoadUnitToControls();
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(LineShown(w, 0, j), j != 2);
    EXPECT_FALSE(LineShown(w, 1, j));
    EXPECT_FALSE(LineShown(w, 2, j));
  }
}

// Where the HT5522 lines start and end at the base size and 70 pixels taller.
TEST(MatrixLines, GeometryAtTheBaseSizeAndSeventyPixelsTaller) {
  RecordedEditor w(models::Ht5522());
  w.Show();
  // Vertical positions for one window height: three line starts for the inputs and six line ends
  // for the outputs. The horizontal positions stay at 0 and 97.
  struct Case {
    int height;
    std::vector<int> starts, ends;
  };
  // The first start stays at 31 and the spacing grows from 72 to 95. The ends move as well, from a
  // range of 0 to 206 to one of 10 to 266.
  for (const Case& k : {Case{720, {31, 103, 175}, {0, 41, 83, 124, 166, 206}},
                        Case{790, {31, 126, 221}, {10, 61, 113, 164, 216, 266}}}) {
    SCOPED_TRACE(k.height);
    w->resize(1118, k.height);
    // A resize may take effect later, so the geometry is read only after the window reports the
    // new height.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->height() == k.height; }));
    EXPECT_EQ(w->LaidOutExtraHeight(), k.height - 720);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->editors.matrix->LineStart(i), QPoint(0, k.starts[static_cast<std::size_t>(i)]));
    for (int j = 0; j < 6; ++j) EXPECT_EQ(w->editors.matrix->LineEnd(j), QPoint(97, k.ends[static_cast<std::size_t>(j)]));
  }
}

// A mask read from a file or the processor may hold bits of inputs this
// model lacks: they show nowhere and are dropped with the next edit.
TEST(MatrixEditor, BitsBeyondTheInputsAreConfinedToTheInputsThatExist) {
  RecordedEditor w(models::Ht5511());
  w->Unit().SetRoute(2, 0xFF);  // Out1
  // Empties the record, so that the check after the load speaks for the load alone.
  w.Clear();
  w->LoadUnitToControls();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(Route(w, 0, 2)->isDown());
  EXPECT_TRUE(Route(w, 1, 2)->isDown());
  // The HT5511 has two inputs, so 0xFF is cut to 0x03. Clicking InA then clears bit 0 and leaves
  // 0x02, with none of the higher bits sent.
  EXPECT_EQ(w->editors.matrix->RouteMask(2), 0x03u);
  QTest::mouseClick(Route(w, 0, 2), Qt::LeftButton);
  EXPECT_EQ(w.Last(cmd::CM_MCS_MATRIX), RouteFrame(2, 0x02));
  EXPECT_EQ(w->Unit().GetRouteMask(2), 0x02);
}

// Each chain label opens the page that edits its block; the Matrix page's
// button goes up.
TEST_F(MatrixPage, ChainLabelsOpenTheirPages) {
  struct Case {
    const char* label;
    int page;
  };
  const PageIndex& p = w->pages();
  // Labels of a single channel lead to that channel's page, so Out6 gives 3 + 5 = 8. Delay, Comp
  // and Gate labels lead to one page shared by the channels.
  const Case cases[] = {{"lbMatrixGainInB", 1},      {"lbMatrixHpLpInC", 2},       {"lbMatrixPeqInA", 0},
                        {"lbMatrixPhaseOut6", 8},    {"lbMatrixMuteOut1", 3},      {"lbMatrixXoverOut2", 4},
                        {"lbMatrixGainOut4", 6},     {"lbMatrixDelayInB", p.Delay()}, {"lbMatrixDelayOut5", p.Delay()},
                        {"lbMatrixCompOut4", p.Comp()}, {"lbMatrixGateInC", p.Gate()}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // The previous round ended on another page, so each one starts by returning to Matrix.
    w.Open(p.Matrix());
    // Read before the click: a Comp label opens the page but must not change which output it
    // shows.
    const int compShown = w->editors.comp->ShownOutput();
    auto* label = w->findChild<LMouseLabel*>(QString::fromLatin1(k.label));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(w->ShownPage(), k.page);
    auto* button = w->findChild<LBmpButton*>(QStringLiteral("rzbMenu") + QString::fromStdString(PageName(w.model(), k.page)));
    EXPECT_TRUE(button->isDown());
    EXPECT_FALSE(w->findChild<LBmpButton*>(QStringLiteral("rzbMenuMatrix"))->isDown());
    EXPECT_EQ(w->editors.comp->ShownOutput(), compShown) << "the Comp page shows what it showed before";
  }
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(MatrixPage, ChainAndNameLabelsShowTheHandWhileThePointerIsOverThem) {
  for (const char* name : {"lbMatrixGateInA", "lbMatrixChNameOut3", "lbMatrixCompOut1"}) {
    SCOPED_TRACE(name);
    auto* label = w->findChild<LMouseLabel*>(QString::fromLatin1(name));
    mouse::Move(label, label->rect().center());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    // Moving onto another widget makes the pointer leave the label, which is what must restore the
    // arrow.
    mouse::Move(w->Controls().matrixPage.pbMatrix, QPoint(40, 5));
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
  }
}

// Names go through the channel name dialog: shown on the label and the page
// button's hint, stored and sent for that channel alone.
TEST_F(MatrixPage, ANameTypedInTheDialogIsShownStoredAndSent) {
  // Pairs the typed UTF-8 text with the stored bytes. Subwoofer has 9 characters and loses the
  // last, while Subwoof1 fits the limit of 8 exactly.
  struct Case {
    int channel;
    const char* typed;
    const char* name;  // as stored: at most 8 bytes
  };
  const Case cases[] = {{4, "Bass L", "Bass L"},
                        {0, "Subwoof1", "Subwoof1"},
                        {8, "Subwoofer", "Subwoofe"},
                        {1, "Caf\xc3\xa9", "Caf\xe9"}};  // é is one Latin-1 byte
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    w.Clear();
    LMouseLabel* label = w->Channel(k.channel).matrix.lbMatrixChName;
    const QString before = label->text();
    QTest::mouseClick(label, Qt::LeftButton);
    TfmChannelName* d = Child<TfmChannelName>(*w, "fmChannelName");
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->isVisible(); }, 2000));
    EXPECT_EQ(d->Channel(), k.channel);
    EXPECT_EQ(d->lbChannel->text(), QString::fromStdString(w.model().channelSuffix(k.channel)) + QStringLiteral(" :"));
    EXPECT_EQ(d->edName->text(), before);
    // Selects the old name so that typing replaces it; otherwise the text would be added to a
    // field that is already filled.
    d->edName->selectAll();
    TypeText(d->edName, QString::fromUtf8(k.typed));
    d->btnOK->click();
    EXPECT_FALSE(d->isVisible());
    const ChannelName stored = MakeChannelName(k.name);
    const QString shown = QString::fromLatin1(k.name);
    EXPECT_EQ(label->text(), shown);
    EXPECT_EQ(w->Channel(k.channel).rzbMenu->toolTip(), shown);
    EXPECT_EQ(w->Unit().GetChannelName(k.channel), stored);
    ASSERT_EQ(w.Sent().size(), 1u);
    EXPECT_EQ(w.Sent()[0].frame, BuildFrame(CM_MCS_CHANNEL_NAME(1, static_cast<unsigned>(k.channel), stored)));
    // A name is queued with kAppend, unlike routing frames, which are sent as kReplaceable.
    EXPECT_EQ(w.Sent()[0].append, cmd::kAppend);
  }
}

TEST_F(MatrixPage, CharactersANameCannotHoldAreRefusedAndCancelKeepsTheName) {
  LMouseLabel* label = w->Channel(3).matrix.lbMatrixChName;  // Out1
  QTest::mouseClick(label, Qt::LeftButton);
  TfmChannelName* d = Child<TfmChannelName>(*w, "fmChannelName");
  ASSERT_TRUE(QTest::qWaitFor([&] { return d->isVisible(); }, 2000));
  d->edName->selectAll();
  // Both special characters lie outside Latin-1 and are dropped one by one, while the letters
  // around them are kept.
  TypeText(d->edName, QString::fromUtf8("Top\xe2\x82\xac" "\xe4\xb8\xad" "R"));  // €, 中
  EXPECT_EQ(d->edName->text(), QStringLiteral("TopR"));
  EXPECT_TRUE(d->lbRefused->isVisible());
  EXPECT_EQ(d->lbRefused->text(), w->GetLangText("SID_NAME_LATIN1"));
  d->bnCancel->click();
  EXPECT_EQ(label->text(), QStringLiteral("Out1"));
  EXPECT_TRUE(w.Sent().empty());

  // Reopening must clear the notice and show the stored name again, with nothing left of the
  // cancelled text.
  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d->isVisible(); }, 2000));
  EXPECT_FALSE(d->lbRefused->isVisible());
  EXPECT_EQ(d->edName->text(), QStringLiteral("Out1"));
  d->btnOK->click();
  EXPECT_EQ(w->Unit().GetChannelName(3), MakeChannelName("Out1"));
}

// One name fills all 8 bytes and so has no terminator, and the other ends early. Both must reach
// the label and the button's hint, and loading must send nothing back.
TEST(MatrixEditor, LoadedNamesShowUpToTheirFirstZeroOrAllEight) {
  RecordedEditor w(models::Ht5533());
  w->Unit().StoreChannelName(0, MakeChannelName("ABCDEFGH"));
  w->Unit().StoreChannelName(11, MakeChannelName("Fill"));
  w.Clear();
  w->LoadUnitToControls();
  EXPECT_EQ(w->Channel(0).matrix.lbMatrixChName->text(), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(w->Channel(0).rzbMenu->toolTip(), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(w->Channel(11).matrix.lbMatrixChName->text(), QStringLiteral("Fill"));
  EXPECT_EQ(w->Channel(11).rzbMenu->toolTip(), QStringLiteral("Fill"));
  EXPECT_TRUE(w.Sent().empty());
}
