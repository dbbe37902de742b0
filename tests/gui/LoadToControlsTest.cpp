// The unit model into the gain, mute, polarity, delay, routing and name
// controls: every value shown, stored values out of range as the controls
// clamp them, and nothing sent.

#include <gtest/gtest.h>

#include "ChannelEditorSupport.h"
#include "ControlsShowUnit.h"

TEST(LoadToControls, EveryControlShowsTheProgramInEveryModel) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    w.Show();
    // On a channel page, so the load also runs its overlay step there.
    w.Open(m->nIn);
    MakeEveryControlDiffer(w->Unit());
    w.Clear();
    w->LoadUnitToControls();
    ExpectControlsShow(*w, w->Unit());
    EXPECT_TRUE(w.Sent().empty()) << "loading sends nothing";
    EXPECT_FALSE(w->IsUpdating());
    // And back: a default program shows as such again.
    w->Unit().LoadDefaults();
    w->LoadUnitToControls();
    ExpectControlsShow(*w, w->Unit());
    EXPECT_EQ(w->Channel(0).delay.cvdDelay->text(), QStringLiteral("0.000 ms"));
    EXPECT_TRUE(w.Sent().empty());
  }
}

TEST(LoadToControls, GainWordsToPositionsAndTexts) {
  struct Case {
    unsigned word;
    int position;
    const char* text;
  };
  RecordedEditor w(models::Ht5522());
  for (const Case& k : {Case{80, -200, "-20.0dB"}, Case{79, -201, "-20.5dB"}, Case{0, -280, "-60.0dB"},
                        Case{280, 0, "+0.0dB"}, Case{400, 120, "+12.0dB"}, Case{1000, 120, "+12.0dB"},
                        Case{65535, 120, "+12.0dB"}}) {
    SCOPED_TRACE(k.word);
    w->Unit().SetGain(7, k.word);
    w.Clear();
    w->LoadUnitToControls();
    EXPECT_EQ(w->Channel(7).gain.isGain->position(), k.position);
    EXPECT_EQ(w->Channel(7).gain.isGainBackup->position(), k.position);
    EXPECT_EQ(w->Channel(7).gain.cvdGain->text(), QString::fromLatin1(k.text));
    EXPECT_EQ(w->Channel(7).gain.cvdGainBackup->text(), QString::fromLatin1(k.text));
    EXPECT_EQ(w->Unit().GetGain(7), k.word) << "the model keeps what it was given";
    EXPECT_TRUE(w.Sent().empty());
  }
}

// Values no control can hold: shown clamped, kept in the model, nothing sent.
TEST(LoadToControls, ValuesOutOfRangeShowClamped) {
  RecordedEditor w(models::Ht5511());
  w.Show();
  w.Open(w->pages().Delay());
  LUnitControl& u = w->Unit();
  u.SetDelay(0, 65535);
  u.SetDelay(5, 65281);
  u.SetDelayUnit(7);
  u.SetRoute(2, 0xFF);
  u.SetRoute(3, 0xFC);
  u.StoreChannelName(1, MakeChannelName("12345678"));
  w.Clear();
  w->LoadUnitToControls();
  ExpectControlsShow(*w, u);
  EXPECT_EQ(w->Channel(0).delay.cvdDelay->text(), QStringLiteral("680.000 ms"));
  EXPECT_EQ(w->Channel(0).delay.imDelay->x(), 425);
  EXPECT_EQ(w->Channel(5).delay.imDelay->x(), 420);
  EXPECT_TRUE(w->Channel(2).matrix.rzbMatrix[0]->isDown());
  EXPECT_TRUE(w->Channel(2).matrix.rzbMatrix[1]->isDown());
  EXPECT_FALSE(w->Channel(3).matrix.rzbMatrix[0]->isDown());
  EXPECT_FALSE(w->Channel(3).matrix.rzbMatrix[1]->isDown());
  EXPECT_EQ(w->Channel(1).matrix.lbMatrixChName->text(), QStringLiteral("12345678"));
  EXPECT_EQ(u.GetDelay(0), 65535);
  EXPECT_EQ(u.GetDelayUnit(), 7);
  EXPECT_EQ(u.GetRouteMask(2), 0xFF);
  EXPECT_TRUE(w.Sent().empty());
}
