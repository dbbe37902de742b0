// The level meters and limiter lamps of every page in the real window: what a
// level reply lights on each meter for each model, the bad levels, the lamps
// and the ratio, the channels the Gate and Comp pages show, when the meters
// go dark, and that a reply repaints only the meters whose segments change.

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>
#include <limits>
#include <map>

#include "GuiTestSupport.h"
#include "WindowParts.h"
#include "ReplyFrame.h"
#include "comm/protocol/Commands.h"
#include "comm/protocol/LevelReply.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LUpDown.h"
#include "mainwindow/editors/CompEditor.h"
#include "mainwindow/editors/GateEditor.h"

namespace {

using Levels = std::array<float, levels::kSlots>;

std::vector<uint8_t> Payload(const Levels& v, uint8_t limiters) {
  std::vector<uint8_t> p;
  for (float f : v)
    for (uint8_t b : levels::EncodeSlot(f)) p.push_back(b);
  p.push_back(limiters);
  return p;
}

float Db(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

int Lit(const LProgressBar* m) { return m->Model().LitCountFor(m->GetPosition()); }

// A level reply as the session's dispatcher gets it from the link.
void Reply(TfmMain& w, const std::vector<uint8_t>& payload) {
  w.Session().OnDeviceReply(ReplyFrame(w.GetDeviceId(), reply::kLevels, payload));
}

// A window whose level poll runs (with no link the requests go nowhere).
std::unique_ptr<TfmMain> Polling(const models::ModelParams& m) {
  auto w = MakeEditor(m);
  w->Session().StartLevelPoll();
  return w;
}

LProgressBar* Meter(const TfmMain& w, const QString& name) {
  auto* m = w.findChild<LProgressBar*>(name);
  EXPECT_NE(m, nullptr) << name.toStdString();
  return m;
}

}  // namespace

TEST(LevelMeters, EachChannelsSlotLightsItsMetersOnEveryPage) {
  // Slot s at a level that lights a different number of segments for each
  // slot; the input and output tables differ, so each meter is checked against
  // its own side's steps.
  const Levels dbs = {-70, -60, -50, -40, -30, -22, -17, -12, -5, -1, 3, 30};
  Levels v{};
  for (std::size_t s = 0; s < v.size(); ++s) v[s] = Db(dbs[s]);
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = Polling(*m);
    Reply(*w, Payload(v, 0));
    for (int c = 0; c < m->channels(); ++c) {
      const QString suffix = QString::fromStdString(m->channelSuffix(c));
      const double db = dbs[static_cast<std::size_t>(levels::SlotOf(c, m->nIn))];
      SCOPED_TRACE(suffix.toStdString());
      if (m->isInput(c)) {
        const int step = levels::InputStepForDb(db);
        for (const char* prefix : {"pbLevel", "pbLevelBackup", "pbLevelGate"})
          EXPECT_EQ(Lit(Meter(*w, QString::fromLatin1(prefix) + suffix)), step) << prefix;
      } else {
        const int step = levels::OutputStepForDb(db);
        for (const char* prefix : {"pbLevel", "pbLevelBackup", "pbLevelComp"})
          EXPECT_EQ(Lit(Meter(*w, QString::fromLatin1(prefix) + suffix)), step) << prefix;
      }
    }
    // The page details show InA and Out1.
    EXPECT_EQ(Lit(Meter(*w, QStringLiteral("pbLevelGateIn"))), levels::InputStepForDb(dbs[0]));
    EXPECT_EQ(Lit(Meter(*w, QStringLiteral("pbLevelCompOut"))), levels::OutputStepForDb(dbs[4]));
  }
}

TEST(LevelMeters, SlotsOfChannelsTheModelHasNotAreIgnored) {
  // HT5522 reads slots 0..2 and 4..9: a full-scale level in slots 3, 10 and 11 lights nothing.
  auto w = Polling(models::Ht5522());
  Levels v{};
  v[3] = v[10] = v[11] = Db(10);
  Reply(*w, Payload(v, 0xFF));
  for (LProgressBar* m : w->findChildren<LProgressBar*>()) EXPECT_EQ(Lit(m), 0) << m->objectName().toStdString();
}

TEST(LevelMeters, BadLevelsLightNothingAndInfinityLightsEverything) {
  struct Case {
    const char* name;
    float level;
    int input, output;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{"zero", 0.0f, 0, 0},      {"negative", -1.0f, 0, 0},     {"big negative", -1e30f, 0, 0},
                        {"minus infinity", -inf, 0, 0}, {"NaN", std::nanf(""), 0, 0}, {"infinity", inf, 9, 8},
                        {"-3 dB", Db(-3.001), 7, 6},    {"-2.9 dB", Db(-2.9), 8, 7},  {"above 0 dB", Db(0.5), 9, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Polling(models::Ht5511());
    Levels v;
    v.fill(c.level);
    Reply(*w, Payload(v, 0));
    EXPECT_EQ(Lit(w->Channel(0).gain.pbLevel), c.input);
    EXPECT_EQ(Lit(w->Channel(1).gate.pbLevelGate), c.input);
    EXPECT_EQ(Lit(w->Controls().gatePage.pbLevelGateIn), c.input);
    EXPECT_EQ(Lit(w->Channel(2).gain.pbLevelBackup), c.output);
    EXPECT_EQ(Lit(w->Controls().compPage.pbLevelCompOut), c.output);
  }
}

TEST(LevelMeters, AShortReplyChangesNoMeter) {
  auto w = Polling(models::Ht5533());
  Levels v;
  v.fill(Db(-12));
  Reply(*w, Payload(v, 0));
  std::map<QString, int> before;
  for (LProgressBar* m : w->findChildren<LProgressBar*>()) before[m->objectName()] = m->GetPosition();
  ASSERT_GT(before[QStringLiteral("pbLevelInA")], 0);
  v.fill(Db(10));
  std::vector<uint8_t> shortOne = Payload(v, 0xFF);
  shortOne.pop_back();  // 36 bytes
  // Handed to the meters as it is, and through the dispatcher.
  emit w->Session().levelsArrived(shortOne);
  w->Session().OnDeviceReply(ReplyFrame(1, 64, shortOne));
  for (LProgressBar* m : w->findChildren<LProgressBar*>())
    EXPECT_EQ(m->GetPosition(), before[m->objectName()]) << m->objectName().toStdString();
}

TEST(LevelMeters, LampsLightWhileTheLimiterActsAndTheRatioIsNot1To1) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    auto w = Polling(*m);
    // Ratio 1:1.0 on the even outputs, above it on the odd ones; every limiter acts.
    for (int o = 0; o < m->nOut; ++o) {
      TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
      w->Channel(m->nIn + o).comp.udCompRatio->setPosition(o % 2 == 1 ? 1 + o : 0);
    }
    Levels v;
    v.fill(Db(-12));
    Reply(*w, Payload(v, 0xFF));
    for (int o = 0; o < m->nOut; ++o) {
      const ChannelControls& cc = w->Channel(m->nIn + o);
      const int lamp = o % 2 == 1 ? 1 : 0;
      SCOPED_TRACE(cc.suffix.toStdString());
      EXPECT_EQ(Lit(cc.comp.pbLimitComp), lamp);
      EXPECT_EQ(Lit(cc.gain.pbLimitBackup), lamp);
      EXPECT_EQ(Lit(cc.gain.pbLimit), lamp) << "the channel page's lamp follows the same state";
    }
    // Only the limiter of Out2 acts now: its bit alone.
    Reply(*w, Payload(v, 0b10));
    for (int o = 0; o < m->nOut; ++o)
      EXPECT_EQ(Lit(w->Channel(m->nIn + o).gain.pbLimit), o == 1 ? 1 : 0) << o;
    // A lit lamp is light orange, a dark one dark brown.
    EXPECT_EQ(w->Channel(m->nIn + 1).gain.pbLimit->SegmentColor(0), kLampLit);
    EXPECT_EQ(w->Channel(m->nIn).gain.pbLimit->SegmentColor(0), kLampUnlit);
  }
}

TEST(LevelMeters, ThePageDetailsFollowTheChannelsShown) {
  auto w = Polling(models::Ht5533());
  Levels v{};
  for (std::size_t s = 0; s < v.size(); ++s) v[s] = Db(-70 + 8.0 * s);
  {
    TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
    w->Channel(4 + 5).comp.udCompRatio->setPosition(9);
  }
  w->editors.gate->DrawGateCurve(2);
  w->editors.comp->DrawCompCurve(4 + 5);  // Out6
  Reply(*w, Payload(v, 1u << 5));
  EXPECT_EQ(Lit(w->Controls().gatePage.pbLevelGateIn), levels::InputStep(v[2]));
  EXPECT_EQ(Lit(w->Controls().compPage.pbLevelCompOut), levels::OutputStep(v[9]));
  EXPECT_EQ(Lit(w->Controls().compPage.pbLimitCompOut), 1);
  // Another output shown: the detail follows at the next reply.
  w->editors.comp->DrawCompCurve(4);
  Reply(*w, Payload(v, 1u << 5));
  EXPECT_EQ(Lit(w->Controls().compPage.pbLevelCompOut), levels::OutputStep(v[4]));
  EXPECT_EQ(Lit(w->Controls().compPage.pbLimitCompOut), 0);
}

TEST(LevelMeters, GoDarkWhenThePollStopsAndStayDark) {
  auto w = Polling(models::Ht5522());
  Levels v;
  v.fill(Db(-1));
  {
    TfmMain::UpdatingGuard quiet = w->RaiseUpdating();
    for (int c = 3; c < 9; ++c) w->Channel(c).comp.udCompRatio->setPosition(3);
  }
  const auto lit = [&] {
    int n = 0;
    for (LProgressBar* m : w->findChildren<LProgressBar*>()) n += Lit(m) > 0;
    return n;
  };
  Reply(*w, Payload(v, 0x3F));
  EXPECT_EQ(lit(), 3 * 3 + 6 * 6 + 3) << "every meter and lamp of the model, the page details too";
  // The lock's stop of the poll darkens them, and a reply still on its way lights nothing.
  w->StopLevelPoll();
  EXPECT_EQ(lit(), 0);
  Reply(*w, Payload(v, 0x3F));
  EXPECT_EQ(lit(), 0);
  // Going offline does the same.
  w->Session().StartLevelPoll();
  Reply(*w, Payload(v, 0x3F));
  ASSERT_GT(lit(), 0);
  w->Disconnect();
  EXPECT_FALSE(w->Session().LevelPollRunning());
  EXPECT_EQ(lit(), 0);
}

namespace {

// Counts the paints of every meter.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const TfmMain& w) {
    for (LProgressBar* m : w.findChildren<LProgressBar*>()) m->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints[o->objectName()];
    return false;
  }
  std::map<QString, int> paints;
};

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST(LevelMeters, OnlyMetersWhoseSegmentsChangeAreRepainted) {
  auto w = Polling(models::Ht5533());
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->OpenPage(w->pages().Comp());
  Settle();
  PaintCounter counter(*w);
  Levels v;
  v.fill(Db(-30));
  Reply(*w, Payload(v, 0));
  Settle();
  // Every meter on show lit: the eight outputs' and the detail.
  EXPECT_EQ(counter.paints.size(), 9u);
  EXPECT_EQ(counter.paints[QStringLiteral("pbLevelCompOut3")], 1);
  EXPECT_EQ(counter.paints[QStringLiteral("pbLevelCompOut")], 1);

  // The same reply again: nothing repaints.
  counter.paints.clear();
  Reply(*w, Payload(v, 0));
  Settle();
  EXPECT_TRUE(counter.paints.empty());

  // A level that stays within its segment repaints nothing; one that moves does.
  counter.paints.clear();
  v[4 + 2] = Db(-29);  // Out3: still between the same thresholds
  v[4 + 6] = Db(-5);   // Out7: lights more
  Reply(*w, Payload(v, 0));
  Settle();
  EXPECT_EQ(counter.paints, (std::map<QString, int>{{QStringLiteral("pbLevelCompOut7"), 1}}));
}
