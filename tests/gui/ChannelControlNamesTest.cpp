// Every control the page switching, the layout and the gain, delay and
// routing editors reach by name exists in all three programs, with its class,
// its tag and the settings its handlers rely on; no control exists for a
// channel the model lacks.

#include <gtest/gtest.h>

#include <QLabel>

#include <set>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LGroupBox.h"
#include "controls/widgets/LMarkerImage.h"
#include "controls/widgets/LMouseLabel.h"
#include "controls/widgets/LMyFFTDrawPhase.h"
#include "controls/widgets/LPaintBox.h"
#include "controls/widgets/LTrackBar.h"
#include "controls/widgets/Tag.h"
#include "mainwindow/form/ControlFinder.h"

namespace {

// Checks the main window's controls against tables of object names, and the index that resolves
// such names. The first two tests build an editor for each model, compose names from a prefix and
// a channel suffix, and look them up with findChild, asserting both what must exist and what must
// not. One channel index runs through it all: inputs from 0, outputs from nIn on, and that index
// is also the tag the controls carry. The last test runs ControlIndex and ControlFinder on a small
// widget tree built by hand.
enum class Side { Every, Inputs, Outputs };

// A row stands for one control on each channel of its side. On the other side the test demands
// that the name is absent, so a row with the wrong side fails in both directions.
struct Family {
  const char* prefix;
  Side side;
  // Compared through QObject::inherits, which goes by the meta-object's class names, so a derived
  // class passes as well.
  const char* className;  // the control's class
};

// The families of one channel: prefix + "InA" ... / "Out1" ...
const Family kFamilies[] = {
    // Page switching and layout.
    {"rzbMenu", Side::Every, "LBmpButton"},
    {"rzgFft", Side::Every, "LGroupBox"},
    {"rzgParam", Side::Every, "LGroupBox"},
    {"lbFftChannel", Side::Every, "QLabel"},
    {"lbGainName", Side::Every, "QLabel"},
    {"fftDraw", Side::Every, "LMyFFTDrawPhase"},
    {"vrbEqBypass", Side::Every, "LBmpButton"},
    {"vrbEqReset", Side::Every, "LBmpButton"},
    {"vrbEqShowAll", Side::Every, "LBmpButton"},
    // Gain, mute and polarity.
    {"isGain", Side::Every, "LTrackBar"},
    {"cvdGain", Side::Every, "LEditBox"},
    {"rzbMute", Side::Every, "LBmpButton"},
    {"rzbPhase", Side::Every, "LBmpButton"},
    {"isGainBackup", Side::Every, "LTrackBar"},
    {"cvdGainBackup", Side::Every, "LEditBox"},
    {"rzbMuteBackup", Side::Every, "LBmpButton"},
    {"rzbPhaseBackup", Side::Every, "LBmpButton"},
    // Delay.
    {"isDelay", Side::Every, "LTrackBar"},
    {"cvdDelay", Side::Every, "LEditBox"},
    {"imDelay", Side::Every, "LMarkerImage"},
    {"lbDelayLine", Side::Every, "LMouseLabel"},
    {"lbFftDelayTime", Side::Every, "QLabel"},
    // Signal chain and names.
    {"lbMatrixName", Side::Every, "QLabel"},
    {"lbMatrixChName", Side::Every, "LMouseLabel"},
    {"lbMatrixGain", Side::Every, "LMouseLabel"},
    {"lbMatrixPeq", Side::Every, "LMouseLabel"},
    {"lbMatrixPhase", Side::Every, "LMouseLabel"},
    {"lbMatrixDelay", Side::Every, "LMouseLabel"},
    {"lbMatrixHpLp", Side::Inputs, "LMouseLabel"},
    {"lbMatrixGate", Side::Inputs, "LMouseLabel"},
    {"lbMatrixMute", Side::Outputs, "LMouseLabel"},
    {"lbMatrixXover", Side::Outputs, "LMouseLabel"},
    {"lbMatrixComp", Side::Outputs, "LMouseLabel"},
    {"rzgMatrix", Side::Outputs, "LGroupBox"},
    // Overlays.
    {"rzgFftShowCh", Side::Every, "LGroupBox"},
};

// Controls of the window and its overview pages.
const std::pair<const char*, const char*> kWindow[] = {
    {"rzgFunction", "LPanel"},     {"rzbMenuLink", "LBmpButton"},  {"rzgMain", "LPanel"},
    {"rzgPreset", "LPanel"},       {"rzbMenuComp", "LBmpButton"},  {"rzbMenuDelay", "LBmpButton"},
    {"rzbMenuGain", "LBmpButton"}, {"rzbMenuMatrix", "LBmpButton"}, {"rzbMenuGate", "LBmpButton"},
    {"rzgFftComp", "LGroupBox"},   {"rzgParamComp", "LGroupBox"},  {"rzgFftDelay", "LGroupBox"},
    {"rzgParamDelay", "LGroupBox"}, {"rzgFftGain", "LGroupBox"},   {"rzgParamGain", "LGroupBox"},
    {"rzgFftMatrix", "LGroupBox"}, {"rzgParamMatrix", "LGroupBox"}, {"rzgFftGate", "LGroupBox"},
    {"rzgParamGate", "LGroupBox"}, {"fftDrawGainIn", "LMyFFTDrawPhase"}, {"fftDrawGainOut", "LMyFFTDrawPhase"},
    {"plFftDelayIn", "LPanel"},    {"plFftDelayOut", "LPanel"},    {"rzbUnit0", "LBmpButton"},
    {"rzbUnit1", "LBmpButton"},    {"rzbUnit2", "LBmpButton"},     {"pbMatrix", "LPaintBox"},
};

// Every is true without asking the model; the other two depend on which side of nIn the index
// lies.
bool OnSide(Side s, const models::ModelParams& m, int c) {
  return s == Side::Every || (s == Side::Inputs ? m.isInput(c) : m.isOutput(c));
}

// Gives the channel part of the object names, such as InA or Out1. The routing and overlay buttons
// show the same text as their caption.
QString Suffix(const models::ModelParams& m, int c) { return QString::fromStdString(m.channelSuffix(c)); }

}  // namespace

TEST(ChannelControlNames, EveryNameOfTheseBlocksExistsInEveryModel) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);
    // Counted across all channels and compared with the model's total after the loop.
    int chainLabels = 0;
    for (int c = 0; c < m->channels(); ++c) {
      for (const Family& f : kFamilies) {
        const QString name = QString::fromLatin1(f.prefix) + Suffix(*m, c);
        const QWidget* control = w->findChild<QWidget*>(name);
        if (!OnSide(f.side, *m, c)) {
          EXPECT_EQ(control, nullptr) << name.toStdString() << " belongs to the other side";
          continue;
        }
        // Fatal, because the lines below use the pointer; a missing name ends the test for the
        // remaining models too.
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_TRUE(control->inherits(f.className)) << name.toStdString() << " is a " << f.className;
        // The group boxes are looked up by name alone, so their tag is left unchecked.
        const bool panel = name.startsWith(QLatin1String("rzg"));
        if (!panel) {
          EXPECT_EQ(TagOf(control), c) << name.toStdString();
        }
        const QString p = QString::fromLatin1(f.prefix);
        // An input has four of these labels (gain, HpLp, Peq, phase) and an output five (gain,
        // Peq, phase, mute, Xover), which gives the factors in the sum checked below.
        if (p == "lbMatrixGain" || p == "lbMatrixHpLp" || p == "lbMatrixPeq" || p == "lbMatrixPhase" ||
            p == "lbMatrixMute" || p == "lbMatrixXover")
          ++chainLabels;
      }
      // The routing buttons of an output: one a input, captioned with it,
      // tagged with it, each a toggle of its own.
      for (int i = 0; i < m->nIn; ++i) {
        // The letter is the input and the suffix the output: input B on the first output is
        // rzbBMatrixOut1.
        const QString name = QStringLiteral("rzb%1Matrix").arg(QChar('A' + i)) + Suffix(*m, c);
        auto* b = w->findChild<LBmpButton*>(name);
        if (m->isInput(c)) {
          EXPECT_EQ(b, nullptr) << name.toStdString();
          continue;
        }
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_EQ(b->text(), Suffix(*m, i));
        EXPECT_EQ(TagOf(b), i);
        // Groups count from 1, so input A has group 1 and input B group 2; no two routing buttons
        // of an output share a number.
        EXPECT_EQ(b->groupIndex(), i + 1);
        EXPECT_TRUE(b->allowAllUp());
      }
      // One letter past the last input: with two inputs, rzbCMatrixOut1 must not exist.
      EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("rzb%1MatrixOut1").arg(QChar('A' + m->nIn))), nullptr);

      // What the handlers rely on.
      const ChannelControls& cc = w->Channel(c);
      // A failure prints the names that were not resolved, which tells more than the flag does.
      EXPECT_TRUE(cc.complete()) << cc.missing.join(QLatin1Char(' ')).toStdString();
      for (LTrackBar* s : {cc.gain.isGain, cc.gain.isGainBackup}) {
        EXPECT_EQ(s->min(), -280);
        EXPECT_EQ(s->max(), 120);
        EXPECT_EQ(s->pageSize(), 6);
      }
      EXPECT_EQ(cc.delay.isDelay->min(), 0);
      EXPECT_EQ(cc.delay.isDelay->max(), 65280);
      EXPECT_EQ(cc.delay.isDelay->orientation(), Qt::Vertical);
      EXPECT_EQ(cc.delay.imDelay->size(), QSize(30, 30));
      // Both gain boxes refuse typing, while the delay box has to accept it.
      EXPECT_TRUE(cc.gain.cvdGain->isReadOnly());
      EXPECT_TRUE(cc.gain.cvdGainBackup->isReadOnly());
      EXPECT_FALSE(cc.delay.cvdDelay->isReadOnly());
      const std::pair<LBmpButton*, int> toggles[] = {{cc.gain.rzbMute, 2}, {cc.gain.rzbPhase, 1},
                                                     {cc.gain.rzbMuteBackup, 2}, {cc.gain.rzbPhaseBackup, 3}};
      for (const auto& [b, group] : toggles) {
        EXPECT_EQ(b->groupIndex(), group) << b->objectName().toStdString();
        EXPECT_TRUE(b->allowAllUp()) << b->objectName().toStdString();
      }
      // The delay line, its marker and time label share one panel.
      EXPECT_EQ(cc.delay.imDelay->parentWidget(), cc.delay.lbDelayLine->parentWidget());
      // Qt places a child relative to its parent, so positions of the line, the marker and the
      // label can be compared only while they have the same parent.
      EXPECT_EQ(cc.delay.lbFftDelayTime->parentWidget(), cc.delay.lbDelayLine->parentWidget());
    }
    EXPECT_EQ(chainLabels, 4 * m->nIn + 5 * m->nOut);

    // These names carry no channel suffix, so one pass for each model is enough.
    for (const auto& [name, className] : kWindow) {
      const QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_TRUE(control->inherits(className)) << name << " is a " << className;
    }
    // The unit buttons: one group, ms down at start, tags 0..2.
    const form::DelayPageControls& units = w->Controls().delayPage;
    const std::tuple<LBmpButton*, const char*, int> unitButtons[] = {
        {units.rzbUnit0, "ms", 0}, {units.rzbUnit1, "m", 1}, {units.rzbUnit2, "ft", 2}};
    for (const auto& [b, caption, tag] : unitButtons) {
      EXPECT_EQ(b->text(), QString::fromLatin1(caption));
      EXPECT_EQ(TagOf(b), tag);
      EXPECT_EQ(b->groupIndex(), 1);
      // Unlike the toggles above, a unit button cannot be released to leave the whole group up, so
      // one unit remains chosen.
      EXPECT_FALSE(b->allowAllUp());
    }
    EXPECT_EQ(w->Controls().matrixPage.pbMatrix->width(), 97);
    // Nothing for a channel past the model's.
    const QString nextInput = QStringLiteral("In") + QChar('A' + m->nIn);
    // Channel numbers start at 1, so with six outputs the name tried is Out7.
    const QString nextOutput = QStringLiteral("Out%1").arg(m->nOut + 1);
    // Both names are tried for every family whatever its side, since neither channel exists.
    for (const Family& f : kFamilies) {
      EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(f.prefix) + nextInput), nullptr);
      EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(f.prefix) + nextOutput), nullptr);
    }
  }
}

// The overlay toggles: on each channel page one for every other channel of
// its side, on the Gain page one for every channel, each a toggle of its own
// tagged and captioned with the channel it shows; InA's and Out1's Gain-page
// toggles on at start.
TEST(ChannelControlNames, OverlayTogglesOfEveryModel) {
  // First the toggles on the channel pages, then those on the Gain page. A channel page has one
  // for each other channel of its side, so the sum is nIn * (nIn - 1) + nOut * (nOut - 1): two
  // channels on one side and four on the other give 2 + 12 = 14. The Gain page has one for each
  // channel, here 6.
  const std::pair<const models::ModelParams*, std::pair<int, int>> counts[] = {
      {&models::Ht5511(), {14, 6}}, {&models::Ht5522(), {36, 9}}, {&models::Ht5533(), {68, 12}}};
  for (const auto& [m, expected] : counts) {
    SCOPED_TRACE(std::string(m->code));
    auto w = MakeEditor(*m);
    // The short mark inside a toggle's name: a letter for an input, a number from 1 for an output.
    // With three inputs, index 0 gives A and index 3 gives 1.
    const auto mark = [&](int k) {
      return m->isInput(k) ? QString(QChar('A' + k)) : QString::number(k - m->nIn + 1);
    };
    const auto checkToggle = [&](LBmpButton* b, const QString& name, int k, bool down) {
      ASSERT_NE(b, nullptr) << name.toStdString();
      EXPECT_EQ(b->objectName(), name);
      EXPECT_EQ(TagOf(b), k) << name.toStdString();
      EXPECT_EQ(b->text(), Suffix(*m, k)) << name.toStdString();
      // Only a nonzero group is asked for here; that the groups on a page differ is checked
      // through the set of group numbers.
      EXPECT_GT(b->groupIndex(), 0) << name.toStdString();
      EXPECT_TRUE(b->allowAllUp()) << name.toStdString();
      EXPECT_EQ(b->isDown(), down) << name.toStdString();
    };
    int channelToggles = 0;
    for (int p = 0; p < m->channels(); ++p) {
      const ChannelControls& cc = w->Channel(p);
      // Collects the group numbers of one page; a number used twice would leave the set smaller
      // than the count of toggles.
      std::set<int> groups;
      for (int k = 0; k < m->channels(); ++k) {
        // The shown channel comes first and the page last: vrbShowBInA shows input B on the page
        // of InA.
        const QString name = QStringLiteral("vrbShow") + mark(k) + Suffix(*m, p);
        auto* b = w->findChild<LBmpButton*>(name);
        // The page's own channel and the channels of the other side must have no toggle, so their
        // names are looked up as well.
        if (k == p || m->isInput(k) != m->isInput(p)) {
          EXPECT_EQ(b, nullptr) << name.toStdString();
          continue;
        }
        checkToggle(b, name, k, false);
        // A channel page numbers its toggles within its side, so the first output, index nIn,
        // becomes 0. The Gain page below takes the plain channel index instead.
        EXPECT_EQ(cc.overlay.ShowButton(m->isInput(k) ? k : k - m->nIn), b);
        EXPECT_EQ(b->parentWidget(), cc.overlay.rzgFftShowCh);
        groups.insert(b->groupIndex());
        ++channelToggles;
      }
      // On a side of four channels each page has three toggles and so needs three different
      // groups.
      EXPECT_EQ(groups.size(), static_cast<std::size_t>((m->isInput(p) ? m->nIn : m->nOut) - 1));
    }
    EXPECT_EQ(channelToggles, expected.first);
    int gainToggles = 0;
    for (int k = 0; k < m->channels(); ++k) {
      const QString name = QStringLiteral("vrbShow") + mark(k) + QStringLiteral("Gain");
      auto* b = w->findChild<LBmpButton*>(name);
      // Index 0 is InA and index nIn is Out1, the two that start pressed.
      checkToggle(b, name, k, k == 0 || k == m->nIn);
      EXPECT_EQ(w->Controls().gainOverlay.ShowButton(k), b);
      EXPECT_EQ(b->parentWidget(), m->isInput(k) ? w->Controls().gainOverlay.rzgFftShowChIn : w->Controls().gainOverlay.rzgFftShowChOut);
      ++gainToggles;
    }
    EXPECT_EQ(gainToggles, expected.second);
    // The index after the last channel yields nOut + 1 as its mark, so with six outputs
    // vrbShow7Gain must be absent.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("vrbShow") + mark(m->channels()) + QStringLiteral("Gain")),
              nullptr);
  }
}

// The index the names are resolved from: one walk, and a name yields the first
// object of that name (in the walk's order) of the asked class.
TEST(ControlIndex, FindsTheFirstObjectOfANameAndClass) {
  QWidget root;
  // The first child of the root, so a depth-first walk meets what lies in it before the root's
  // later children.
  auto* page = new QWidget(&root);
  auto* label = new QLabel(page);
  label->setObjectName(QStringLiteral("lbName"));
  auto* sameNameButton = new LBmpButton(&root);
  sameNameButton->setObjectName(QStringLiteral("lbName"));
  auto* first = new QLabel(&root);
  first->setObjectName(QStringLiteral("twice"));
  // Made after the other label of this name but placed in the earlier branch, so the order of
  // creation and the order in the tree differ.
  auto* second = new QLabel(page);
  second->setObjectName(QStringLiteral("twice"));
  new QLabel(&root);  // no name: not indexed

  const form::ControlIndex index(root);
  EXPECT_EQ(index.Find<QLabel>(QStringLiteral("lbName")), label);
  EXPECT_EQ(index.Find<LBmpButton>(QStringLiteral("lbName")), sameNameButton);
  // The expected object comes from Qt's own findChildren, which ties the index to Qt's search
  // order and not to the order of creation.
  EXPECT_EQ(index.Find<QWidget>(QStringLiteral("twice")), root.findChildren<QWidget*>(QStringLiteral("twice")).first());
  // The name exists but belongs to no track bar: the result is null, not an object of the wrong
  // class.
  EXPECT_EQ(index.Find<LTrackBar>(QStringLiteral("lbName")), nullptr);
  EXPECT_EQ(index.Find<QLabel>(QStringLiteral("absent")), nullptr);
  EXPECT_EQ(index.Find<QLabel>(QString()), nullptr);

  QStringList missing;
  // The finder adds its suffix to names given through the call operator and appends each name it
  // cannot resolve to missing.
  form::ControlFinder find(index, QStringLiteral("InA"), missing);
  QLabel* found = nullptr;
  LTrackBar* absent = nullptr;
  // Named takes the name as it stands, without the suffix; the call below turns isGain into
  // isGainInA.
  find.Named(found, QStringLiteral("lbName"));
  find(absent, "isGain");
  EXPECT_EQ(found, label);
  EXPECT_EQ(absent, nullptr);
  // Only the failed lookup is listed, and under its full name, so the list can be printed as it
  // is.
  EXPECT_EQ(missing, QStringList{QStringLiteral("isGainInA")});
}
