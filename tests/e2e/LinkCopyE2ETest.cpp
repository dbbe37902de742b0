// Link changes and channel copies with the real window on a simulated
// processor (TCP on loopback): what goes on the wire, and that the window's
// re-read shows what the processor holds.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "EditorRig.h"
#include "WindowParts.h"
#include "comm/model/Names.h"
#include "comm/protocol/CommandCodes.h"
#include "controls/widgets/LBmpButton.h"
#include "controls/widgets/LProgressBar.h"
#include "controls/widgets/LTrackBar.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmLinkSel.h"

using namespace e2e;

namespace {

struct Online {
  explicit Online(const models::ModelParams& model) : sim(LinkKind::Net, model) {
    w = StartEditor(model, OptionsFor(sim));
  }
  bool Ready() { return WaitFor([&] { return w->Session().State() == SessionState::Ready; }); }
  // The requests after `from`, resends once, without the level poll.
  std::vector<BSTM> RequestsSince(std::size_t from) const {
    std::vector<BSTM> out;
    const std::vector<sim::Bytes> all = sim.device.Received();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i][5] == cmd::CM_MCS_GET_LEVELS) continue;
      if (!out.empty() && out.back() == all[i]) continue;
      out.push_back(all[i]);
    }
    return out;
  }
  // Waits for the re-read that follows an acknowledged link change or copy.
  bool Reread(std::size_t from) {
    return WaitFor([&] {
      for (const BSTM& f : RequestsSince(from))
        if (f[5] == cmd::CM_MCS_GET_PROGRAM_BLOCK && f[6] == sim.device.Model().lastProgramBlock()) return true;
      return false;
    }) && WaitFor([&] { return w->Session().State() == SessionState::Ready && w->Session().LevelPollRunning(); });
  }
  SimOn sim;
  Editor w;
};

BSTM Cmd(uint8_t code, unsigned a, unsigned b) { return BuildFrame(CM_MCS_CMD(1, code, a, b)); }
BSTM Cmd(uint8_t code) { return BuildFrame(CM_MCS_CMD(1, code)); }

}  // namespace

TEST(LinkOnline, SetSendsMasksAndCopiesThenReadsTheUnitBack) {
  Online o(models::Ht5522());
  o.sim.device.SetLevels(sim::SimDevice::LevelPayload(-4.0f));
  ASSERT_TRUE(o.Ready());
  TfmMain& w = *o.w;
  LProgressBar* meter = w.Channel(0).gain.pbLevelBackup;
  ASSERT_TRUE(WaitFor([&] { return meter->GetPosition() > 0; }));
  // InA has a gain of its own that InB takes when it joins.
  w.Channel(0).gain.isGain->setPosition(-100);
  ASSERT_TRUE(WaitFor([&] { return o.sim.device.WithUnit([](const LUnitControl& u) { return u.GetGain(0); }) == 180; }));
  ASSERT_TRUE(WaitFor([&] { return w.LinkIdle(); }));
  const std::size_t from = o.sim.device.ReceivedCount();

  Child<QAction>(w, "Link")->trigger();
  Child<TfmLinkSel>(w, "fmLinkSel")->Button(1, 0)->click();  // InB follows InA
  Child<TfmLinkSel>(w, "fmLinkSel")->bnSet->click();
  EXPECT_FALSE(w.Session().LevelPollRunning()) << "the poll waits for the re-read";
  EXPECT_GT(meter->GetPosition(), 0) << "a link change keeps the meters' display";
  ASSERT_TRUE(o.Reread(from));

  const std::vector<BSTM> sent = o.RequestsSince(from);
  ASSERT_GE(sent.size(), 5u);
  // The copy of the new member, the new masks, then the keep-alive whose
  // acknowledgement starts the read.
  EXPECT_EQ(sent[0], Cmd(cmd::CM_MCS_CHANNEL_COPY, 0, 1));
  EXPECT_EQ(sent[1], Cmd(cmd::CM_MCS_LINK, 0, 0b011));
  EXPECT_EQ(sent[2], Cmd(cmd::CM_MCS_LINK, 1, 0));
  EXPECT_EQ(sent[3], Cmd(cmd::CM_MCS_KEEP_ALIVE));
  EXPECT_EQ(sent[4], Cmd(cmd::CM_MCS_GET_PRESET_LIST));
  EXPECT_EQ(w.Unit().Image(), o.sim.device.Image());
  EXPECT_EQ(w.Unit().GetGain(1), 180) << "the processor copied InA onto InB";
  EXPECT_EQ(w.Channel(1).rzbMenu->text(), QStringLiteral("B=A"));
  EXPECT_EQ(w.ShownPage(), w.pages().Gain());
}

TEST(CopyOnline, TheProcessorCopiesAndTheWindowShowsIt) {
  Online o(models::Ht5533());
  ASSERT_TRUE(o.Ready());
  TfmMain& w = *o.w;
  const int out1 = 4, out3 = 6;
  w.Channel(out1).gain.rzbPhase->click();
  w.Channel(out1).delay.isDelay->setPosition(9600);
  ASSERT_TRUE(WaitFor([&] { return o.sim.device.WithUnit([&](const LUnitControl& u) { return u.GetDelay(out1); }) == 9600; }));
  ASSERT_TRUE(WaitFor([&] { return w.LinkIdle(); }));
  const std::size_t from = o.sim.device.ReceivedCount();

  Child<QAction>(w, "Copy")->trigger();
  Child<TfmCopy>(w, "fmCopy")->cbOutSource->setCurrentIndex(0);
  Child<TfmCopy>(w, "fmCopy")->cbOutDestination->setCurrentIndex(2);
  Child<TfmCopy>(w, "fmCopy")->bnOutChCopy->click();
  ASSERT_TRUE(o.Reread(from));
  const std::vector<BSTM> sent = o.RequestsSince(from);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Cmd(cmd::CM_MCS_CHANNEL_COPY, out1, out3));
  EXPECT_EQ(sent[1], Cmd(cmd::CM_MCS_GET_PRESET_LIST));
  EXPECT_EQ(w.Unit().Image(), o.sim.device.Image());
  EXPECT_EQ(w.Unit().GetDelay(out3), 9600);
  EXPECT_TRUE(w.Channel(out3).gain.rzbPhase->isDown());
  EXPECT_EQ(w.Channel(out3).delay.isDelay->position(), 9600);
  EXPECT_EQ(NameBytes(w.Unit().GetChannelName(out3)), "Out3");
}
