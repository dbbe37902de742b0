/*
 * Checks the in-memory image of a unit: its size and default bytes for each model, and how
 * setters, copies and the preset list change the unit. The layout is a 16 byte start, one block
 * per input, one block per output and a tail of further words, so offsets follow from the channel
 * counts. Some tests compare raw bytes at computed offsets, others go through the getters. Edits
 * to a channel or band that does not exist must leave the image alone and send nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "RecordingHost.h"
#include "comm/model/LUnitControl.h"

namespace {
const models::ModelParams* kModels[] = {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()};

// Image words are stored low byte first: bytes 2C 01 read as 0x012C, 300.
uint16_t U16(const std::vector<uint8_t>& img, int off) { return img[off] | (img[off + 1] << 8); }
}  // namespace

class EachModel : public ::testing::TestWithParam<const models::ModelParams*> {
 protected:
  const models::ModelParams& m() const { return *GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Models, EachModel, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param->code); });

TEST_P(EachModel, SizesFollowTheChannelCounts) {
  // Indexed by the model's id, so the rows must stay in id order. HT5522 gives 16 + 3 * 78 + 6 *
  // 86 = 766 for the tail offset; the tail adds 32 bytes, which makes 798.
  const std::pair<int, int> expect[] = {{542, 516}, {798, 766}, {1054, 1016}};
  const auto [size, tail] = expect[static_cast<int>(m().id)];
  EXPECT_EQ(m().imageSize(), size);
  EXPECT_EQ(m().tailOffset(), tail);
  EXPECT_EQ(m().presetFileSize(), size + 6);
  EXPECT_EQ(m().unitFileSize(), 34 + 30 * (size + 2));
  // HT5533 is the model where the two last blocks differ, 21 against 20.
  const int lastProgram[] = {10, 15, 21}, lastPreset[] = {10, 15, 20};
  EXPECT_EQ(m().lastProgramBlock(), lastProgram[static_cast<int>(m().id)]);
  EXPECT_EQ(m().lastPresetBlock, lastPreset[static_cast<int>(m().id)]);
  EXPECT_EQ(m().magic(), "***" + std::string(m().code) + "V010***");
}

TEST_P(EachModel, DefaultImageAtItsOffsets) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto& img = u.Image();
  ASSERT_EQ(static_cast<int>(img.size()), m().imageSize());
  EXPECT_EQ(img[0], 0);
  EXPECT_EQ(img[1], 0);
  EXPECT_EQ(std::memcmp(&img[2], "Default Preset", 14), 0);

  const uint16_t inFreqs[] = {41, 71, 101, 140, 170, 200, 240, 270};
  for (int i = 0; i < m().nIn; ++i) {
    const int b = 16 + 78 * i;
    const char name[8] = {'I', 'n', static_cast<char>('A' + i), 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&img[b], name, 8), 0);
    EXPECT_EQ(U16(img, b + 8), 0);    // gate attack 1 ms
    EXPECT_EQ(U16(img, b + 10), 99);  // release 100 ms
    EXPECT_EQ(U16(img, b + 12), 99);  // hold 100 ms
    EXPECT_EQ(U16(img, b + 14), 0);   // threshold -90 dB
    // A band takes 6 bytes, two words and two single bytes, starting 16 bytes into the block.
    for (int band = 0; band < 8; ++band) {
      EXPECT_EQ(U16(img, b + 16 + 6 * band), 120);
      EXPECT_EQ(U16(img, b + 18 + 6 * band), inFreqs[band]);
      EXPECT_EQ(img[b + 20 + 6 * band], 35);
      EXPECT_EQ(img[b + 21 + 6 * band], 0);
    }
    EXPECT_EQ(U16(img, b + 64), 0);
    EXPECT_EQ(U16(img, b + 66), 300);
    EXPECT_EQ(img[b + 68], 0);
    EXPECT_EQ(img[b + 69], 0);
    EXPECT_EQ(U16(img, b + 70), 0);  // gain at the slider's minimum
    EXPECT_EQ(U16(img, b + 72), 0);
    EXPECT_EQ(U16(img, b + 74), 0);
    // The link mask ends the block; by default it holds the channel's own bit, so each channel is
    // alone.
    EXPECT_EQ(U16(img, b + 76), 1 << i);
  }
  const uint16_t outFreqs[] = {31, 63, 95, 127, 158, 190, 222, 253, 285};
  for (int o = 0; o < m().nOut; ++o) {
    const int b = 16 + 78 * m().nIn + 86 * o;
    const std::string name = "Out" + std::to_string(o + 1);
    // The extra byte compares the zero after the name as well.
    EXPECT_EQ(std::memcmp(&img[b], name.c_str(), name.size() + 1), 0);
    // Outputs take the inputs in turn: with three inputs Out5 gets bit 4 % 3 = 1.
    EXPECT_EQ(U16(img, b + 8), 1 << (o % m().nIn));
    EXPECT_EQ(U16(img, b + 10), 0);
    EXPECT_EQ(U16(img, b + 12), 300);
    for (int band = 0; band < 9; ++band) EXPECT_EQ(U16(img, b + 18 + 6 * band), outFreqs[band]);
    EXPECT_EQ(img[b + 70], 0);
    EXPECT_EQ(img[b + 71], 0);
    EXPECT_EQ(U16(img, b + 72), 49);
    EXPECT_EQ(U16(img, b + 74), 499);
    EXPECT_EQ(U16(img, b + 76), 220);
    EXPECT_EQ(U16(img, b + 78), 280);
    EXPECT_EQ(U16(img, b + 84), 1 << o);
  }
  for (int off = m().tailOffset(); off < m().imageSize(); ++off) EXPECT_EQ(img[off], 0) << off;
}

TEST_P(EachModel, FreshModelState) {
  RecordingHost host;
  LUnitControl u(m(), host);
  EXPECT_EQ(u.GetGain(0), 0);
  EXPECT_EQ(u.GetGain(m().nIn), 280);
  EXPECT_EQ(u.GetRouteMask(m().nIn + 3), 1 << (3 % m().nIn));
  for (int k = 0; k < 30; ++k) EXPECT_FALSE(u.IsPresetUsed(k));
  EXPECT_EQ(u.GetBand(0, 4), (EqBandRecord{120, 170, 35, 0}));
  EXPECT_EQ(u.GetDefaultBand(m().nIn, 8), (EqBandRecord{120, 285, 35, 0}));
  EXPECT_TRUE(host.sent.empty());
}

TEST(UnitModel, Ht5522TailWordsWhereTheyBelong) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  const auto& L = u.layout();
  // The tail starts with a mute word for each side, then one band bypass word for each channel:
  // 770 + 2 * 8 = 786 for the last one. Five more words end the image at 798.
  EXPECT_EQ(L.inputMute(), 766);
  EXPECT_EQ(L.outputMute(), 768);
  EXPECT_EQ(L.bandBypass(0), 770);
  EXPECT_EQ(L.bandBypass(8), 786);
  EXPECT_EQ(L.testMode(), 788);
  EXPECT_EQ(L.testFreq(), 790);
  EXPECT_EQ(L.delayUnit(), 792);
  EXPECT_EQ(L.inputEqBypass(), 794);
  EXPECT_EQ(L.outputEqBypass(), 796);
  // 16 + 3 * 78 = 250: the first output follows the third input.
  EXPECT_EQ(L.block(3), 250);
}

TEST(UnitModel, OutOfRangeChannelsAndBandsTouchNothing) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  // One comparison at the end covers all refused calls below.
  const auto before = u.Image();
  u.SetGain(-1, 5);
  u.SetGain(9, 5);
  u.SetBand(0, 8, EqBandRecord{}, 1);  // inputs have 8 bands
  u.SetBand(3, 9, EqBandRecord{}, 1);
  u.SetGate(3, GateRecord{});          // no gate on an output
  u.SetComp(0, CompRecord{});          // no compressor on an input
  u.SetRoute(0, 1);                    // no routing on an input
  u.CopyChannelSettings(0, 3);         // different sides
  EXPECT_EQ(u.Image(), before);
  EXPECT_TRUE(host.sent.empty());
  // Reads out of range answer 0 or false.
  EXPECT_EQ(u.GetGain(40), 0);
  EXPECT_FALSE(u.IsBandBypassed(0, 20));
}

TEST(UnitModel, MuteFollowsTheByteThatIsSent) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  u.SetMute(0, 2);
  EXPECT_TRUE(u.IsMuted(0));
  // 256 is 0x100, and its low byte is 0. Storing the full number would show a mute the processor
  // does not have.
  u.SetMute(0, 256);  // the processor gets 0
  EXPECT_FALSE(u.IsMuted(0));
  EXPECT_EQ(host.sent.back().frame[7], 0);
}

TEST(UnitModel, PresetListFlagsAndNames) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  std::vector<uint8_t> flags(30, 0);
  flags[0] = 0xFF;
  // 0xFE is close to the used mark but does not count; the accepted flags here are 0xFF.
  flags[3] = 0xFE;
  flags[29] = 0xFF;
  EXPECT_TRUE(u.SetPresetUsedFlags(flags));
  EXPECT_TRUE(u.IsPresetUsed(0));
  EXPECT_FALSE(u.IsPresetUsed(3));
  EXPECT_TRUE(u.IsPresetUsed(29));
  EXPECT_FALSE(u.SetPresetUsedFlags(std::vector<uint8_t>(29, 0xFF)));  // short: ignored
  EXPECT_TRUE(u.IsPresetUsed(0));
  EXPECT_FALSE(u.IsPresetUsed(1));

  // The first byte counts presets from 0, so 4 names preset 5. The zeros after the text are shown
  // as spaces.
  std::vector<uint8_t> name = {4, 'L', 'i', 'v', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(u.ListPresetName(name));
  const PresetName shown = {'L', 'i', 'v', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(u.GetStoredPresetName(5), shown);
  ASSERT_EQ(host.names.size(), 1u);
  EXPECT_EQ(host.names[0].first, 5);
  EXPECT_EQ(host.names[0].second, shown);

  name[0] = 30;
  EXPECT_FALSE(u.ListPresetName(name));                            // no preset 31
  EXPECT_FALSE(u.ListPresetName(std::vector<uint8_t>(14, 1)));     // short
  u.ResetPresetNames();
  EXPECT_EQ(u.GetStoredPresetName(5), DefaultPresetName());
  // One name from the accepted call and 30 from the reset; the refused calls told the host
  // nothing.
  EXPECT_EQ(host.names.size(), 31u);
}

TEST(UnitModel, CopyInputSettings) {
  RecordingHost host;
  host.updating = true;
  LUnitControl u(models::Ht5533(), host);
  u.SetGate(1, GateRecord{1, 2, 3, 4});
  u.SetBand(1, 7, EqBandRecord{1, 2, 3, 4}, 1);
  u.SetHighPass(1, 33, 5);
  u.SetGain(1, 399);
  u.SetPolarity(1, 1);
  // 65280 is 0xFF00, which would turn negative if the word were read as signed.
  u.SetDelay(1, 65280);
  u.SetLink(1, 0b0010);
  u.SetLink(3, 0b1000);
  u.CopyChannelSettings(1, 3);
  EXPECT_EQ(u.GetGate(3), (GateRecord{1, 2, 3, 4}));
  EXPECT_EQ(u.GetBand(3, 7), (EqBandRecord{1, 2, 3, 4}));
  EXPECT_TRUE(u.IsBandBypassed(3, 7));
  EXPECT_EQ(u.GetCrossover(3).hpFreq, 33);
  EXPECT_EQ(u.GetGain(3), 399);
  EXPECT_TRUE(u.IsPolarityInverted(3));
  EXPECT_EQ(u.GetDelay(3), 65280);
  EXPECT_EQ(u.GetLinkMask(3), 0b1000);  // the link mask is not copied
  EXPECT_EQ(u.GetChannelName(3)[2], 'D');
  EXPECT_EQ(u.GetGain(2), 0);  // the channel between is untouched
}

TEST(UnitModel, CopyChannelSettingsKeepsNameRouteAndLink) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  // Updating stays on through the copy as well, so host.sent must be empty at the end.
  host.updating = true;
  u.SetGain(4, 111);
  u.SetBand(4, 2, EqBandRecord{130, 200, 50, 2}, 1);
  u.SetComp(4, CompRecord{3, 4, 5, 6, 7});
  u.SetMute(4, 1);
  // Bits count outputs from 0 and the word is shared by the whole output side, so the copy has to
  // add bit 4 and keep bit 1.
  u.SetEqBypassMask(4, 0b10);  // output 1 (channel 4)
  u.SetRoute(4, 0b111);
  u.SetPolarity(4, 1);
  u.SetDelay(4, 4321);
  u.CopyChannelSettings(4, 7);
  EXPECT_TRUE(u.IsPolarityInverted(7));
  EXPECT_EQ(u.GetDelay(7), 4321);
  EXPECT_EQ(u.GetGain(7), 111);
  EXPECT_EQ(u.GetBand(7, 2), (EqBandRecord{130, 200, 50, 2}));
  EXPECT_TRUE(u.IsBandBypassed(7, 2));
  EXPECT_EQ(u.GetComp(7), (CompRecord{3, 4, 5, 6, 7}));
  EXPECT_TRUE(u.IsMuted(7));
  EXPECT_EQ(u.GetEqBypassMask(7), 0b10010);  // bit of output 4 set from output 1
  EXPECT_EQ(u.GetRouteMask(7), 1 << 1);      // route stays
  EXPECT_EQ(u.GetLinkMask(7), 1 << 4);       // link stays
  EXPECT_EQ(u.GetChannelName(7)[3], '5');    // "Out5" stays
  EXPECT_TRUE(host.sent.empty());
}
