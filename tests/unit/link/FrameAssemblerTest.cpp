/*
 * Feeds bytes one at a time to the frame assembler and checks which complete frames come out. A
 * frame opens with 10 02, carries its length in the fifth byte and is length + 8 bytes long in
 * all; that length alone decides where it ends. The assembler keeps its progress between calls, so
 * a frame may arrive in pieces, and after a finished or rejected frame it looks for the next
 * start.
 */
#include <gtest/gtest.h>

#include "Hex.h"
#include "LinkTestSupport.h"
#include "comm/link/FrameAssembler.h"

using namespace devlink;

namespace {

// The assembler belongs to the caller, so a second call carries on with a frame that the first one
// left unfinished.
std::vector<BSTM> FeedAll(FrameAssembler& a, const std::vector<uint8_t>& bytes) {
  std::vector<BSTM> out;
  for (uint8_t b : bytes)
    if (auto f = a.Feed(b)) out.push_back(*f);
  return out;
}

BSTM Cat(std::initializer_list<BSTM> parts) {
  BSTM out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct AssemblyCase {
  const char* name;
  BSTM input;
  std::vector<BSTM> frames;
};

const BSTM kAck = linktest::Reply(1, 1);
const BSTM kLevels = linktest::Reply(1, 64, std::vector<uint8_t>(37, 0x10));
// The payload holds both the end pair 10 03 and the start pair 10 02, so an assembler that
// searched for either would cut or restart this frame.
const BSTM kTrailerInPayload = linktest::Reply(1, 41, {0x10, 0x03, 0x10, 0x02, 0x10});

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }

class AssemblerTest : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(AssemblerTest, CompletesTheExpectedFrames) {
  const auto& c = GetParam();
  FrameAssembler a;
  const auto got = FeedAll(a, c.input);
  // This must stop the test on a mismatch, because the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(got.size(), c.frames.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(ToHex(got[i]), ToHex(c.frames[i]));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssemblerTest,
    ::testing::Values(
        AssemblyCase{"GarbageBeforeTheStartIsDropped", Cat({Hex("FF 00 02 03 10 10"), kAck}), {kAck}},
        AssemblyCase{"NoStuffingLengthDecides", kTrailerInPayload, {kTrailerInPayload}},
        AssemblyCase{"BackToBack", Cat({kAck, kLevels, kAck}), {kAck, kLevels, kAck}},
        AssemblyCase{"ZeroLengthIsDroppedAndAssemblyRestarts",
                     Cat({Hex("10 02 01 00 00 01 10 03 12"), kAck}),
                     {kAck}},
        AssemblyCase{"IncompleteFrameWaits", BSTM(kLevels.begin(), kLevels.end() - 1), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameAssembler, NineByteFrameCompletesAtItsNinthByte) {
  FrameAssembler a;
  for (std::size_t i = 0; i + 1 < kAck.size(); ++i) EXPECT_FALSE(a.Feed(kAck[i])) << i;
  EXPECT_TRUE(a.Feed(kAck.back()));
  EXPECT_FALSE(a.Assembling());
}

TEST(FrameAssembler, SplitAcrossHandOversIsAssembled) {
  FrameAssembler a;
  EXPECT_TRUE(FeedAll(a, BSTM(kLevels.begin(), kLevels.begin() + 7)).empty());
  EXPECT_TRUE(a.Assembling());
  const auto got = FeedAll(a, BSTM(kLevels.begin() + 7, kLevels.end()));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], kLevels);
}

TEST(FrameAssembler, ZeroLengthIsCountedAsRejected) {
  FrameAssembler a;
  // The fifth byte is the length, so the frame is rejected right there without waiting for its
  // end.
  FeedAll(a, Hex("10 02 01 00 00"));
  EXPECT_EQ(a.Rejected(), 1u);
  EXPECT_FALSE(a.Assembling());
}

TEST(FrameAssembler, BufferIsBoundedByTheLongestFrame) {
  // A lost start leaves a bogus length of 255: the assembler collects exactly
  // LEN + 8 bytes, hands over that (foreign) frame and finds the next one.
  FrameAssembler a;
  // A length of 255 gives 255 + 8 = 263 bytes. The filler has no valid end pair, yet the frame is
  // handed over, so callers cannot take the trailer as checked.
  BSTM junk = Hex("10 02 01 00 FF");
  junk.resize(frame::kMaxFrame, 0x55);
  const auto got = FeedAll(a, Cat({junk, kAck}));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), frame::kMaxFrame);
  EXPECT_EQ(got[1], kAck);
  // Nothing ever grows past the longest frame, whatever comes.
  FrameAssembler b;
  for (int i = 0; i < 100000; ++i) {
    auto f = b.Feed(static_cast<uint8_t>(i * 7));
    if (f) {
      EXPECT_LE(f->size(), frame::kMaxFrame);
    }
  }
}

}  // namespace
