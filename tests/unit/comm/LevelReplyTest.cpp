// The level reply: the twelve three-byte slots and the limiter mask, and how
// many segments a level lights, bad levels included.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "comm/protocol/LevelReply.h"

namespace {

// Builds a 37-byte payload: twelve slots of three bytes, then the limiter mask.
std::vector<uint8_t> Payload(const std::array<float, 12>& v, uint8_t limiters) {
  std::vector<uint8_t> p;
  for (float f : v)
    for (uint8_t b : levels::EncodeSlot(f)) p.push_back(b);
  p.push_back(limiters);
  return p;
}

}  // namespace

TEST(LevelReply, SlotBytesAreBitsSixteenTwentyFourAndEight) {
  // 1.0f is 0x3F800000: byte 3s = 0x80, 3s+1 = 0x3F, 3s+2 = 0x00.
  EXPECT_EQ(levels::DecodeSlot(0x80, 0x3F, 0x00), 1.0f);
  EXPECT_EQ(levels::EncodeSlot(1.0f), (std::array<uint8_t, 3>{0x80, 0x3F, 0x00}));
  // 0.5f = 0x3F000000, -2.0f = 0xC0000000, 0x3F123400 keeps bits 8..15.
  EXPECT_EQ(levels::DecodeSlot(0x00, 0x3F, 0x00), 0.5f);
  EXPECT_EQ(levels::DecodeSlot(0x00, 0xC0, 0x00), -2.0f);
  // The fourth byte of a float is not transmitted, so the test value has zeros in its low eight
  // bits.
  uint32_t bits = 0x3F123400;
  float expected;
  std::memcpy(&expected, &bits, sizeof expected);
  EXPECT_EQ(levels::DecodeSlot(0x12, 0x3F, 0x34), expected);
}

TEST(LevelReply, DecodesEverySlotAndTheMask) {
  std::array<float, 12> v{};
  // Multiples of 1/16 need few mantissa bits, so they survive the dropped low byte and can be
  // compared exactly.
  for (int s = 0; s < 12; ++s) v[static_cast<std::size_t>(s)] = static_cast<float>(s + 1) / 16.0f;
  const auto r = levels::DecodeLevelReply(Payload(v, 0xA5));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->slotLevels, v);
  EXPECT_EQ(r->limiters, 0xA5);
  // Bytes past the 37th are not read.
  std::vector<uint8_t> longer = Payload(v, 3);
  // A 38th byte must neither spoil the reply nor be taken for the mask.
  longer.push_back(0xFF);
  EXPECT_EQ(levels::DecodeLevelReply(longer)->limiters, 3);
}

// 36 bytes hold all twelve slots but no mask, and even that is refused as a whole.
TEST(LevelReply, AShortPayloadIsNoReply) {
  for (std::size_t n : {0u, 1u, 35u, 36u}) EXPECT_FALSE(levels::DecodeLevelReply(std::vector<uint8_t>(n, 0x3F))) << n;
}

// The second argument is the number of inputs. Outputs get channel - inputs + 4, so channel 8 with
// three inputs is slot 9, and models with fewer than four inputs leave slots unused.
TEST(LevelReply, SlotsOfTheChannelsOfEachModel) {
  // Inputs take slots 0.., outputs slots 4.., whatever the model.
  EXPECT_EQ(levels::SlotOf(0, 3), 0);
  EXPECT_EQ(levels::SlotOf(2, 3), 2);
  EXPECT_EQ(levels::SlotOf(3, 3), 4);   // HT5522 Out1
  EXPECT_EQ(levels::SlotOf(8, 3), 9);   // HT5522 Out6
  EXPECT_EQ(levels::SlotOf(2, 2), 4);   // HT5511 Out1
  EXPECT_EQ(levels::SlotOf(11, 4), 11); // HT5533 Out8
}

// A level exactly on a threshold does not light its segment: -45 dB gives 2 on the input scale and
// 1 on the output scale, -44.9 dB gives 3 and 2. Inputs reach 9 steps and outputs 8, as the two
// scales divide the low range differently.
TEST(LevelSteps, ThresholdsLieStrictlyBelowTheLevel) {
  struct Case {
    double db;
    int input, output;
  };
  const Case cases[] = {
      {-140, 0, 0}, {-65, 0, 0},   {-64.9, 1, 1}, {-55, 1, 1}, {-54.9, 2, 1}, {-45, 2, 1}, {-44.9, 3, 2},
      {-35, 3, 2},  {-25, 4, 2},   {-24.9, 4, 3}, {-20, 4, 3}, {-19.9, 5, 4}, {-15, 5, 4}, {-14.9, 6, 5},
      {-10, 6, 5},  {-9.9, 7, 6},  {-3, 7, 6},    {-2.9, 8, 7}, {0, 8, 7},    {0.1, 9, 8}, {30, 9, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(levels::InputStepForDb(c.db), c.input) << c.db;
    EXPECT_EQ(levels::OutputStepForDb(c.db), c.output) << c.db;
  }
}

// Linear levels are judged as 20 * log10: 0.05 is about -26 dB and lights 4 input and 2 output
// segments, 0.5 is about -6 dB and lights 7 and 6. The sign counts, so -4.0 lights nothing
// although its magnitude is over full scale.
TEST(LevelSteps, LinearLevelsBadOnesLightNothingAndInfinityLightsAll) {
  struct Case {
    const char* name;
    float level;
    int input, output;
  };
  // Infinity and NaN are both outside the finite range but must end at opposite ends of the scale.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{"zero", 0.0f, 0, 0},
                        {"minus zero", -0.0f, 0, 0},
                        {"negative", -0.5f, 0, 0},
                        {"negative clip", -4.0f, 0, 0},
                        {"minus infinity", -inf, 0, 0},
                        {"NaN", nan, 0, 0},
                        {"smallest", std::numeric_limits<float>::denorm_min(), 0, 0},
                        {"-26 dB", 0.05f, 4, 2},
                        {"-6 dB", 0.5f, 7, 6},
                        {"full scale", 1.0f, 8, 7},
                        {"over full scale", 2.0f, 9, 8},
                        {"largest", std::numeric_limits<float>::max(), 9, 8},
                        {"infinity", inf, 9, 8}};
  for (const Case& c : cases) {
    // The name is printed on failure, because NaN or a denormal would be hard to recognise from
    // its value.
    EXPECT_EQ(levels::InputStep(c.level), c.input) << c.name;
    EXPECT_EQ(levels::OutputStep(c.level), c.output) << c.name;
  }
}
