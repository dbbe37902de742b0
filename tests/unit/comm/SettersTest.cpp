/*
 * Runs a table of edits against a unit with linked channels and checks what is stored, sent and
 * marked dirty. An edit to a shared setting must reach the whole link group, while the single
 * frame names the edited channel. The same table runs again with the host updating, where the edit
 * is stored and marked but nothing is sent. The link group tests then check how stored masks turn
 * into groups and leaders, including masks with bits past the side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Hex.h"
#include "RecordingHost.h"
#include "comm/model/LUnitControl.h"
#include "comm/protocol/CommandCodes.h"

namespace {

// HT5522: InA..InC 0-2, Out1..Out6 3-8. Link InA (leader) with InB; Out1 with Out3 and Out4.
struct LinkedUnit {
  // Must stay declared before unit: members are built in this order and unit is given host.
  RecordingHost host;
  LUnitControl unit{models::Ht5522(), host};
  // Updating is on while the links are set, so the frames of the setup do not reach host.sent and
  // the tests can count from zero.
  LinkedUnit() {
    host.updating = true;
    unit.SetLink(0, 0b011);
    unit.SetLink(1, 0);
    // Mask bits count from the side's first channel: bits 0, 2 and 3 of 0b1101 are channels 3, 5
    // and 6. The followers' own masks are cleared to 0.
    unit.SetLink(3, 0b1101);
    unit.SetLink(5, 0);
    unit.SetLink(6, 0);
    host.updating = false;
  }
};

struct SetterCase {
  const char* name;
  std::function<void(LUnitControl&)> edit;
  const char* frame;   // exactly one frame, device ID 1
  int append;
  std::function<bool(const LUnitControl&)> stored;  // true when the whole group holds the value
  // Names the edited channel alone, even when the group stores the value: the band case writes 0
  // and 1 but marks 1.
  std::vector<int> dirty;
  std::vector<int> written;  // channels whose settings may change
};

// Everything the image holds for one channel: its block and its tail bits.
std::vector<uint8_t> Snapshot(const LUnitControl& u, int c) {
  const auto& L = u.layout();
  const auto& img = u.Image();
  // Input and output blocks differ in length, so the size is chosen by side.
  const int size = u.model().isInput(c) ? ImageLayout::kInputBlockSize : ImageLayout::kOutputBlockSize;
  std::vector<uint8_t> s(img.begin() + L.block(c), img.begin() + L.block(c) + size);
  // The bypass bits of a channel are a two byte word outside its block, so both bytes are added.
  s.push_back(img[L.bandBypass(c)]);
  s.push_back(img[L.bandBypass(c) + 1]);
  s.push_back(u.IsMuted(c));
  return s;
}

const char* Frame(const char* f) { return f; }

}  // namespace

class Setters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setters, StoreIntoTheGroupAndSendOneFrameForTheEditedChannel) {
  const auto& p = GetParam();
  LinkedUnit t;
  // Taken after the links are set and before the edit, so a difference can come from the edit
  // alone.
  std::vector<std::vector<uint8_t>> before;
  for (int c = 0; c < 9; ++c) before.push_back(Snapshot(t.unit, c));
  p.edit(t.unit);
  for (int c = 0; c < 9; ++c) {
    if (std::find(p.written.begin(), p.written.end(), c) != p.written.end()) continue;
    EXPECT_EQ(Snapshot(t.unit, c), before[c]) << "channel " << c << " must stay as it was";
  }
  // Stops the test here when no frame was sent, since sent[0] is read next.
  ASSERT_EQ(t.host.sent.size(), 1u);
  EXPECT_EQ(ToHex(t.host.sent[0].frame), p.frame);
  EXPECT_EQ(t.host.sent[0].append, p.append);
  EXPECT_TRUE(p.stored(t.unit));
  EXPECT_EQ(t.host.dirty, p.dirty);
}

TEST_P(Setters, StoreButSendNothingWhileUpdating) {
  const auto& p = GetParam();
  LinkedUnit t;
  t.host.updating = true;
  p.edit(t.unit);
  EXPECT_TRUE(t.host.sent.empty());
  EXPECT_TRUE(p.stored(t.unit));
  EXPECT_EQ(t.host.dirty, p.dirty);  // the curve is marked either way
}

// Frames carry a length byte, the command, then the data with the low byte of a word first: gain
// 300 is 0x012C and goes out as 2C 01. The last byte is the XOR of length, command and data, as in
// 02 ^ 15 ^ 01 = 16 for the delay unit. Route, link and channel name change the edited channel
// alone. Route 0x107 is stored whole, though its frame carries just 07.
INSTANTIATE_TEST_SUITE_P(
    Table, Setters,
    ::testing::Values(
        SetterCase{"GainOnFollower", [](LUnitControl& u) { u.SetGain(1, 300); },
                   Frame("10 02 00 01 04 34 01 2C 01 10 03 1C"), 0,
                   [](const LUnitControl& u) { return u.GetGain(0) == 300 && u.GetGain(1) == 300 && u.GetGain(2) == 0; },
                   {}, {0, 1}},
        SetterCase{"GainOnOutputLeader", [](LUnitControl& u) { u.SetGain(3, 100); },
                   Frame("10 02 00 01 04 34 03 64 00 10 03 57"), 0,
                   [](const LUnitControl& u) {
                     // Out2, channel 4, is outside the group and keeps the default gain of 280.
                     return u.GetGain(3) == 100 && u.GetGain(5) == 100 && u.GetGain(6) == 100 && u.GetGain(4) == 280;
                   },
                   {}, {3, 5, 6}},
        SetterCase{"DelayOnFollowerOut4", [](LUnitControl& u) { u.SetDelay(6, 960); },
                   Frame("10 02 00 01 04 38 06 C0 03 10 03 F9"), 0,
                   [](const LUnitControl& u) { return u.GetDelay(3) == 960 && u.GetDelay(5) == 960 && u.GetDelay(6) == 960; },
                   {}, {3, 5, 6}},
        SetterCase{"Polarity", [](LUnitControl& u) { u.SetPolarity(0, 1); }, Frame("10 02 00 01 03 36 00 01 10 03 34"),
                   0, [](const LUnitControl& u) { return u.IsPolarityInverted(0) && u.IsPolarityInverted(1); }, {}, {0, 1}},
        SetterCase{"MuteTwoPassesThrough", [](LUnitControl& u) { u.SetMute(1, 2); },
                   Frame("10 02 00 01 03 35 01 02 10 03 35"), 0,
                   [](const LUnitControl& u) { return u.IsMuted(0) && u.IsMuted(1) && !u.IsMuted(2); }, {}, {0, 1}},
        SetterCase{"Gate", [](LUnitControl& u) { u.SetGate(0, GateRecord{9, 99, 49, 100}); },
                   Frame("10 02 00 01 0A 3E 00 09 00 63 00 31 00 64 00 10 03 0B"), 0,
                   [](const LUnitControl& u) { return u.GetGate(1) == GateRecord{9, 99, 49, 100}; }, {}, {0, 1}},
        SetterCase{"Comp", [](LUnitControl& u) { u.SetComp(5, CompRecord{15, 12, 0, 9, 180}); },
                   Frame("10 02 00 01 0A 30 05 0F 0C 00 00 09 00 B4 00 10 03 81"), 0,
                   [](const LUnitControl& u) { return u.GetComp(3) == CompRecord{15, 12, 0, 9, 180} && u.GetComp(4) != u.GetComp(3); },
                   {}, {3, 5, 6}},
        SetterCase{"BandWithBypass", [](LUnitControl& u) { u.SetBand(1, 7, EqBandRecord{120, 270, 35, 0}, 1); },
                   Frame("10 02 00 01 0A 33 01 07 78 00 0E 01 23 00 01 10 03 6A"), 0,
                   [](const LUnitControl& u) { return u.IsBandBypassed(0, 7) && u.IsBandBypassed(1, 7) && !u.IsBandBypassed(2, 7); },
                   {1}, {0, 1}},
        SetterCase{"HighPass", [](LUnitControl& u) { u.SetHighPass(0, 50, 8); },
                   Frame("10 02 00 01 05 32 00 32 00 08 10 03 0D"), 0,
                   [](const LUnitControl& u) {
                     // Read from the follower InB. The low-pass frequency stays at its default of
                     // 300, since a high-pass edit leaves that half alone.
                     const auto x = u.GetCrossover(1);
                     return x.hpFreq == 50 && x.hpSlope == 8 && x.lpFreq == 300;
                   },
                   {0}, {0, 1}},
        SetterCase{"LowPassIgnoresHighHalf", [](LUnitControl& u) { u.SetLowPass(6, CrossoverRecord{99, 200, 9, 20}); },
                   Frame("10 02 00 01 05 31 06 C8 00 14 10 03 EE"), 0,
                   [](const LUnitControl& u) {
                     // The record's 99 and 9 belong to the high-pass half and must not be stored,
                     // so that half still reads 0 on the leader.
                     const auto x = u.GetCrossover(3);
                     return x.lpFreq == 200 && x.lpSlope == 20 && x.hpFreq == 0 && x.hpSlope == 0;
                   },
                   {6}, {3, 5, 6}},
        SetterCase{"DelayUnitAlone", [](LUnitControl& u) { u.SetDelayUnit(1); }, Frame("10 02 00 01 02 15 01 10 03 16"), 0,
                   [](const LUnitControl& u) { return u.GetDelayUnit() == 1; }, {}, {}},
        SetterCase{"RouteOnlyTheEditedOutput", [](LUnitControl& u) { u.SetRoute(3, 0x107); },
                   Frame("10 02 00 01 03 3A 03 07 10 03 3D"), 0,
                   [](const LUnitControl& u) { return u.GetRouteMask(3) == 0x107 && u.GetRouteMask(5) == 1 << 2; }, {}, {3}},
        SetterCase{"LinkAppends", [](LUnitControl& u) { u.SetLink(4, 0b10); }, Frame("10 02 00 01 03 3B 04 02 10 03 3E"),
                   1, [](const LUnitControl& u) { return u.GetLinkMask(4) == 0b10 && u.GetLinkMask(3) == 0b1101; }, {}, {4}},
        SetterCase{"ChannelNameAlone",
                   [](LUnitControl& u) { u.StoreChannelName(1, ChannelName{'V', 'o', 'x', 0, 0, 0, 0, 0}); },
                   Frame("10 02 00 01 0A 3D 01 56 6F 78 00 00 00 00 00 10 03 77"), 1,
                   [](const LUnitControl& u) { return u.GetChannelName(1)[0] == 'V' && u.GetChannelName(0)[0] == 'I'; }, {}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkGroup, LeaderFollowerAndAlone) {
  LinkedUnit t;
  EXPECT_EQ(t.unit.GetLinkGroup(0), 0b011u);
  // InB's own mask is 0; its group comes from the mask of its leader.
  EXPECT_EQ(t.unit.GetLinkGroup(1), 0b011u);
  EXPECT_EQ(t.unit.GetLinkGroup(2), 0b100u);
  EXPECT_EQ(t.unit.GetLinkGroupChannels(6), (std::vector<int>{3, 5, 6}));
  EXPECT_EQ(t.unit.GetLinkGroupChannels(4), (std::vector<int>{4}));
}

TEST(LinkGroup, StrayBitsFromOutsideStayOnTheirSide) {
  // A mask read from a processor or file with bits past the side's channels.
  RecordingHost host;
  host.updating = true;
  LUnitControl u(models::Ht5511(), host);  // 2 inputs, 4 outputs
  u.SetLink(0, 0xFFFF);
  // 0xFFF1 keeps bit 0 after the cut to four outputs, so Out1 stands alone; 0xFFFF on the input
  // side becomes 0b11.
  u.SetLink(2, 0xFFF1);
  EXPECT_EQ(u.GetLinkGroup(0), 0b11u);
  EXPECT_EQ(u.GetLinkGroup(2), 0b0001u);
  u.SetGain(0, 123);  // must not write past InB into the output blocks
  EXPECT_EQ(u.GetGain(1), 123);
  EXPECT_EQ(u.GetGain(2), 280);
  u.SetGain(2, 5);
  EXPECT_EQ(u.GetGain(2), 5);
  EXPECT_EQ(u.GetGain(3), 280);
}

TEST(LinkGroup, LeaderOfEveryChannelNeverAFollowersFollower) {
  // Masks as a processor or a file may hold them, each side on its own
  // (HT5533: InA..InD are 0..3, Out1..Out8 4..11).
  struct Case {
    const char* name;
    std::vector<std::pair<int, unsigned>> masks;  // channel, mask; the rest keep their own bit
    std::vector<std::pair<int, int>> leaders;     // channel, leader
  };
  // When a lower channel claims a channel, that channel's own bit decides between leading and
  // following. In the second case channel 1 holds 0b0100 without its own bit 1, so it follows 0
  // and its claim on 2 is void. In the third it holds 0b0110 and leads 2, although channel 0
  // claims it as well.
  const Case cases[] = {
      {"pair", {{0, 0b0011}, {1, 0}}, {{0, 0}, {1, 0}, {2, 2}}},
      {"a follower's own bits are no group", {{0, 0b0011}, {1, 0b0100}, {2, 0}}, {{1, 0}, {2, 2}}},
      {"a chain leads from its middle", {{0, 0b0011}, {1, 0b0110}, {2, 0}}, {{0, 0}, {1, 1}, {2, 1}}},
      {"a higher leader cannot take a lower channel", {{0, 0}, {1, 0b0011}}, {{0, 0}, {1, 1}}},
      {"outputs count from Out1", {{4, 0x0B}, {5, 0}, {7, 0}}, {{5, 4}, {6, 6}, {7, 4}}},
      {"stray bits beyond the side", {{3, 0xFFF8}, {4, 0xFF01}}, {{3, 3}, {4, 4}, {5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost host;
    host.updating = true;
    LUnitControl u(models::Ht5533(), host);
    for (auto [ch, mask] : c.masks) u.SetLink(ch, mask);
    for (auto [ch, leader] : c.leaders) EXPECT_EQ(u.GetLinkLeader(ch), leader) << ch;
    // Checks all twelve channels, also those a case does not name: a leader leads itself and is
    // not higher than its follower.
    for (int ch = 0; ch < 12; ++ch) {
      const int leader = u.GetLinkLeader(ch);
      EXPECT_EQ(u.GetLinkLeader(leader), leader) << "channel " << ch << " follows a follower";
      EXPECT_LE(leader, ch);
    }
  }
}
