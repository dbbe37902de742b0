// Gain, mute and polarity of every channel, on its own page and on the Gain
// page: the real window with a recording link.

#include <gtest/gtest.h>

#include "ChannelEditorSupport.h"
#include "WindowParts.h"
#include "Hex.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LEditBox.h"
#include "controls/widgets/LTrackBar.h"

namespace {

// Builds the frame a gain edit on device 1 is expected to send, so that the tests can compare it
// with what the link recorded. Each test edits through one page's slider or button and then looks
// at up to three results: the matching control on the other page, the value held in w->Unit(), and
// the recorded frames. Throughout, the gain word is the slider position plus 280, so 0 dB at
// position 0 travels as 280.
BSTM GainFrame(int c, unsigned word) { return BuildFrame(CM_MCS_GAIN(1, static_cast<unsigned>(c), word)); }

}  // namespace

// A slider position, on either page, to the text both boxes show, the twin
// slider and the word sent.
TEST(GainEditor, PositionsToTextTwinAndFrame) {
  struct Case {
    int position;
    const char* text;
    unsigned word;
  };
  // The rows sit on the ends of the range and on both sides of the change of step. Down to
  // position -200 one step is 0.1 dB; below that it is 0.5 dB, so -201 reads -20.5 dB and -280
  // reads -20 - 80 * 0.5 = -60 dB. The word ignores this change and stays position + 280: 120
  // gives 400, -201 gives 79.
  const Case cases[] = {{120, "+12.0dB", 400}, {0, "+0.0dB", 280},   {-1, "-0.1dB", 279},
                        {-200, "-20.0dB", 80}, {-201, "-20.5dB", 79}, {-280, "-60.0dB", 0}};
  RecordedEditor w(models::Ht5522());
  // Both directions are run because either slider can be the edited one, and the other must then
  // follow it.
  for (const bool backup : {false, true}) {
    for (const int c : {0, 4}) {  // InA and Out2
      const form::GainControls& g = w->Channel(c).gain;
      LTrackBar* moved = backup ? g.isGainBackup : g.isGain;
      LTrackBar* twin = backup ? g.isGain : g.isGainBackup;
      for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (backup ? "Gain page " : "channel page ") << c << " at " << k.position);
        // From the other end of the range, so every case is a move.
        w->Unit().SetGain(c, 200);
        // Brings the sliders to the stored word 200, which is position -80 and matches no row.
        // Clearing comes after the load, so that only frames from the move below are examined.
        w->LoadUnitToControls();
        w.Clear();
        moved->setPosition(k.position);
        EXPECT_EQ(twin->position(), k.position);
        EXPECT_EQ(g.cvdGain->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(g.cvdGainBackup->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(w.Last(cmd::CM_MCS_GAIN), GainFrame(c, k.word));
        // Looks at the whole recording, since the check of the last gain frame alone would miss an
        // extra frame for another channel or another command.
        for (const TappedFrame& f : w.Sent()) {
          EXPECT_EQ(f.frame, GainFrame(c, k.word)) << "only the edited channel's gain goes out";
          EXPECT_EQ(f.append, cmd::kReplaceable);
        }
        EXPECT_EQ(w->Unit().GetGain(c), k.word);
      }
    }
  }
  // The bytes themselves: device 1, gain of channel 4 (Out2), word 400.
  EXPECT_EQ(ToHex(GainFrame(4, 400)), "10 02 00 01 04 34 04 90 01 10 03 A5");
}

TEST(GainEditor, KeysMoveTheSliderByItsSteps) {
  RecordedEditor w(models::Ht5511());
  w.Show();
  w.Open(w->pages().Gain());
  LTrackBar* s = w->Channel(3).gain.isGainBackup;  // Out2
  s->setFocus();
  QTest::keyClick(s, Qt::Key_PageDown);
  EXPECT_EQ(s->position(), -6);
  QTest::keyClick(s, Qt::Key_Up);
  // One Up key is one position, here 0.1 dB: -5 reads -0.5 dB and is sent as -5 + 280 = 275.
  EXPECT_EQ(s->position(), -5);
  EXPECT_EQ(w->Channel(3).gain.cvdGain->text(), QStringLiteral("-0.5dB"));
  EXPECT_EQ(w.Last(cmd::CM_MCS_GAIN), GainFrame(3, 275));
}

TEST(GainEditor, EveryModelsLastOutputSendsItsOwnChannel) {
  for (const models::ModelParams* m : kAllModels) {
    SCOPED_TRACE(std::string(m->code));
    RecordedEditor w(*m);
    // Channels are numbered from 0 with the inputs first, so the last output is channels() - 1 and
    // its index differs with the model's channel count.
    const int last = m->channels() - 1;
    w->Channel(last).gain.isGain->setPosition(-201);
    EXPECT_EQ(w.Last(cmd::CM_MCS_GAIN), GainFrame(last, 79));
    EXPECT_EQ(w->Channel(last).gain.isGainBackup->position(), -201);
  }
}

// The two clicks form one sequence: the first mutes from the Gain page, the second unmutes from
// the channel's own page, starting from the state the first one left on both buttons.
TEST(GainEditor, MuteOnEitherPageSetsBothButtonsAndSendsTheChannel) {
  RecordedEditor w(models::Ht5522());
  w.Show();
  w.Open(w->pages().Gain());
  const form::GainControls& out2 = w->Channel(4).gain;
  QTest::mouseClick(out2.rzbMuteBackup, Qt::LeftButton);
  EXPECT_TRUE(out2.rzbMuteBackup->isDown());
  EXPECT_TRUE(out2.rzbMute->isDown());
  EXPECT_EQ(w.Last(cmd::CM_MCS_MUTE), BuildFrame(CM_MCS_MUTE(1, 4, 1)));
  EXPECT_TRUE(w->Unit().IsMuted(4));
  // Other channels' buttons are not touched: each mute is a toggle of its own.
  EXPECT_FALSE(w->Channel(5).gain.rzbMuteBackup->isDown());
  EXPECT_FALSE(w->Channel(3).gain.rzbMuteBackup->isDown());

  w.Open(4);
  QTest::mouseClick(out2.rzbMute, Qt::LeftButton);
  EXPECT_FALSE(out2.rzbMute->isDown());
  EXPECT_FALSE(out2.rzbMuteBackup->isDown());
  EXPECT_EQ(w.Last(cmd::CM_MCS_MUTE), BuildFrame(CM_MCS_MUTE(1, 4, 0)));
  EXPECT_FALSE(w->Unit().IsMuted(4));
}

TEST(GainEditor, PolarityCaptionsFollowTheButtonInEitherLanguage) {
  RecordedEditor w(models::Ht5522());
  w.Show();
  w.Open(3);  // Out1
  const form::GainControls& out1 = w->Channel(3).gain;
  QTest::mouseClick(out1.rzbPhase, Qt::LeftButton);
  EXPECT_TRUE(out1.rzbPhaseBackup->isDown());
  EXPECT_EQ(out1.rzbPhase->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(out1.rzbPhaseBackup->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(w.Last(cmd::CM_MCS_POLARITY), BuildFrame(CM_MCS_POLARITY(1, 3, 1)));
  QTest::mouseClick(out1.rzbPhase, Qt::LeftButton);
  EXPECT_EQ(out1.rzbPhase->text(), QStringLiteral("Normal"));
  EXPECT_EQ(out1.rzbPhaseBackup->text(), QStringLiteral("Normal"));
  EXPECT_EQ(w.Last(cmd::CM_MCS_POLARITY), BuildFrame(CM_MCS_POLARITY(1, 3, 0)));

  Child<QAction>(*w, "ChineseSimplified")->trigger();
  w.Open(w->pages().Gain());
  // The two earlier clicks left the polarity normal, so this one inverts it again and the caption
  // is set under the new language.
  QTest::mouseClick(out1.rzbPhaseBackup, Qt::LeftButton);
  EXPECT_EQ(out1.rzbPhase->text(), w->GetLangText("SID_PHASE_ON"));
  // Comparing with the language table alone would also pass if the table returned the English
  // word, so the caption must differ from it too.
  EXPECT_NE(out1.rzbPhase->text(), QStringLiteral("Inverse"));
  EXPECT_EQ(out1.rzbPhaseBackup->text(), out1.rzbPhase->text());
  EXPECT_TRUE(w->Unit().IsPolarityInverted(3));
}

// InA leads InB and InC: an edit of any of them shows on all three, and the
// frame names the edited channel only.
TEST(GainEditor, LinkedChannelsFollowWithoutFramesOfTheirOwn) {
  RecordedEditor w(models::Ht5522());
  w.Link(0, {0, 1, 2});
  for (const int edited : {0, 1, 2}) {
    SCOPED_TRACE(edited);
    // Gives each round its own target, -10, -20 and -30 (words 270, 260 and 250), so that a
    // channel left at the previous round's value fails.
    const int p = -10 * (edited + 1);
    w.Clear();
    w->Channel(edited).gain.isGainBackup->setPosition(p);
    for (int k : {0, 1, 2}) {
      const form::GainControls& g = w->Channel(k).gain;
      EXPECT_EQ(g.isGain->position(), p) << k;
      EXPECT_EQ(g.isGainBackup->position(), p) << k;
      EXPECT_EQ(g.cvdGain->text(), QString::fromStdString(enc::GainPositionText(p))) << k;
      EXPECT_EQ(g.cvdGainBackup->text(), g.cvdGain->text()) << k;
      EXPECT_EQ(w->Unit().GetGain(k), static_cast<unsigned>(p + 280)) << k;
    }
    for (const TappedFrame& f : w.Sent()) EXPECT_EQ(f.frame, GainFrame(edited, static_cast<unsigned>(p + 280)));
  }

  // The link set at the top still holds. Mute is clicked on one follower and polarity on another,
  // each on a different page, so neither edit starts at the leader.
  w.Clear();
  QTest::mouseClick(w->Channel(1).gain.rzbMute, Qt::LeftButton);
  QTest::mouseClick(w->Channel(2).gain.rzbPhaseBackup, Qt::LeftButton);
  for (int k : {0, 1, 2}) {
    const form::GainControls& g = w->Channel(k).gain;
    EXPECT_TRUE(g.rzbMute->isDown() && g.rzbMuteBackup->isDown()) << k;
    EXPECT_TRUE(g.rzbPhase->isDown() && g.rzbPhaseBackup->isDown()) << k;
    EXPECT_EQ(g.rzbPhase->text(), QStringLiteral("Inverse")) << k;
    EXPECT_EQ(g.rzbPhaseBackup->text(), QStringLiteral("Inverse")) << k;
  }
  // Two clicks on a group of three give two frames, in click order, each naming the clicked
  // channel.
  const std::vector<TappedFrame> expected{{BuildFrame(CM_MCS_MUTE(1, 1, 1)), cmd::kReplaceable},
                                          {BuildFrame(CM_MCS_POLARITY(1, 2, 1)), cmd::kReplaceable}};
  // The count has to stop the test on a mismatch, because the loop below indexes the recording by
  // the expected size.
  ASSERT_EQ(w.Sent().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(w.Sent()[i].frame, expected[i].frame);
}

TEST(GainEditor, AnOutputGroupLeavesTheChannelsOutsideItAlone) {
  RecordedEditor w(models::Ht5533());
  w.Link(4, {4, 6});  // Out1 leads Out3; Out2 stands alone
  // The edit starts at the follower Out3 and must reach its leader Out1. Position 100 is word 380,
  // while Out2 keeps 280, which is 0 dB.
  w->Channel(6).gain.isGain->setPosition(100);
  EXPECT_EQ(w->Channel(4).gain.isGainBackup->position(), 100);
  EXPECT_EQ(w->Channel(5).gain.isGainBackup->position(), 0);
  EXPECT_EQ(w->Channel(5).gain.cvdGain->text(), QStringLiteral("+0.0dB"));
  EXPECT_EQ(w->Unit().GetGain(5), 280);
  EXPECT_EQ(w.Last(cmd::CM_MCS_GAIN), GainFrame(6, 380));
}

TEST(GainEditor, NothingIsStoredOrSentWhileTheWindowMovesTheControls) {
  RecordedEditor w(models::Ht5522());
  {
    // The inner block bounds the guard's lifetime: the flag is up during the move and released at
    // the closing brace, which the last check of the test confirms.
    const TfmMain::UpdatingGuard updating = w->RaiseUpdating();
    w->Channel(0).gain.isGain->setPosition(50);
  }
  EXPECT_EQ(w->Unit().GetGain(0), 0) << "a move made by the window itself is not an edit";
  // The stored word is still 0, which is position 0 - 280 = -280, so the twin has not followed the
  // slider moved to 50.
  EXPECT_EQ(w->Channel(0).gain.isGainBackup->position(), -280);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_FALSE(w->IsUpdating());
}
