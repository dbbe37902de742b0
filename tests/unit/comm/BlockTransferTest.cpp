/*
 * Checks how a unit model gathers an image from numbered 50-byte blocks, both for the running
 * program and for stored presets. The helpers make a patterned image and cut it into payloads,
 * which the tests deliver in order, repeated, with gaps or out of place. Each delivery answers
 * with a BlockResult, and the image or record is then compared. A transfer starts at block 0 and
 * completes at its last block only when the blocks before it have arrived.
 */
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "comm/model/LUnitControl.h"

namespace {
const models::ModelParams* kModels[] = {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()};

// A recognisable image: byte k = k * 7 + 3.
std::vector<uint8_t> PatternImage(int size) {
  // The step 7 is odd, so values repeat only after 256 bytes, and the same position in
  // neighbouring blocks differs by 94 modulo 256. A block stored in the wrong place therefore
  // shows.
  std::vector<uint8_t> img(size);
  for (int k = 0; k < size; ++k) img[k] = static_cast<uint8_t>(k * 7 + 3);
  return img;
}

// Builds one payload: the block number, then image bytes 50n to 50n + 49. Block 1 carries image
// byte 60 at index 11. The filler would show up in a comparison if the model stored bytes from
// past the image end.
std::vector<uint8_t> Block(const std::vector<uint8_t>& img, int n) {
  std::vector<uint8_t> p(51, 0xEE);  // bytes past the image end carry no data
  p[0] = static_cast<uint8_t>(n);
  for (int i = 0; i < 50; ++i)
    if (50 * n + i < static_cast<int>(img.size())) p[1 + i] = img[50 * n + i];
  return p;
}
}  // namespace

// Runs the parametrised tests once for each model, since image size and last block number come
// from the model's parameters.
class Blocks : public ::testing::TestWithParam<const models::ModelParams*> {
 protected:
  const models::ModelParams& m() const { return *GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Models, Blocks, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param->code); });

TEST_P(Blocks, ProgramIsCommittedOnlyAtTheLastBlock) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto img = PatternImage(m().imageSize());
  const auto before = u.Image();
  const int last = m().lastProgramBlock();
  for (int n = 0; n < last; ++n) {
    EXPECT_EQ(u.ReceiveProgramBlock(Block(img, n)), BlockResult::Stored);
    // Stored blocks must stay out of the live image; otherwise a broken transfer would leave a
    // mixture of two programs.
    EXPECT_EQ(u.Image(), before) << n;
  }
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, last)), BlockResult::Completed);
  // Bytes 0 and 1 keep their values; the name and the rest come from the stream.
  auto expect = img;
  expect[0] = before[0];
  expect[1] = before[1];
  EXPECT_EQ(u.Image(), expect);
  // Taking in a program must not send anything back to the unit.
  EXPECT_TRUE(host.sent.empty());
}

TEST_P(Blocks, MissingOrStrayBlocksNeverCommit) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto img = PatternImage(m().imageSize());
  const auto before = u.Image();
  // With block 3 left out, the last block arrives but must not commit.
  const int last = m().lastProgramBlock();
  for (int n = 0; n <= last; ++n)
    if (n != 3) u.ReceiveProgramBlock(Block(img, n));
  EXPECT_EQ(u.Image(), before);
  // The next transfer starts over at block 0 and still needs every block.
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, 0)), BlockResult::Stored);
  // Blocks of the failed attempt no longer count: after a new block 0 the last block finds the
  // ones between missing.
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, last)), BlockResult::Incomplete);
  EXPECT_EQ(u.Image(), before);
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, last + 1)), BlockResult::Rejected);
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, 255)), BlockResult::Rejected);
  // 50 bytes instead of 51, so one data byte is missing.
  auto shortBlock = Block(img, 1);
  shortBlock.pop_back();
  EXPECT_EQ(u.ReceiveProgramBlock(shortBlock), BlockResult::Rejected);
  EXPECT_EQ(u.ReceiveProgramBlock({}), BlockResult::Rejected);
  EXPECT_EQ(u.Image(), before);
}

TEST_P(Blocks, StoredPresetRecord) {
  RecordingHost host;
  LUnitControl u(m(), host);
  auto img = PatternImage(m().imageSize());
  // A stored preset keeps image byte 0 as it arrived, unlike a program read; 0xFF makes it stand
  // out from the pattern's 3.
  img[0] = 0xFF;
  const int last = m().lastPresetBlock;
  for (int n = 0; n < last; ++n) EXPECT_EQ(u.ReceivePresetBlock(Block(img, n), 7), BlockResult::Stored);
  EXPECT_EQ(u.ReceivePresetBlock(Block(img, last), 7), BlockResult::Completed);
  const auto& rec = u.GetStoredPreset(7);
  // The record is the preset number, the image and nine more bytes, so image byte k sits at index
  // 1 + k.
  ASSERT_EQ(static_cast<int>(rec.size()), m().imageSize() + 10);
  EXPECT_EQ(rec[0], 7);
  // For HT5533, 21 blocks carry 1050 bytes of a 1054-byte image; where the blocks cover the whole
  // image, its size is the limit.
  const int carried = std::min(m().imageSize(), 50 * (last + 1));
  for (int k = 0; k < carried; ++k) ASSERT_EQ(rec[1 + k], img[k]) << k;
  // HT5533 moves a stored preset in 21 blocks: the last four image bytes never arrive.
  for (int k = carried; k < m().imageSize() + 9; ++k) EXPECT_EQ(rec[1 + k], 0) << k;
}

TEST_P(Blocks, EveryBlockOfThisTransferIsNeeded) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto img = PatternImage(m().imageSize());
  const auto before = u.Image();
  const int last = m().lastProgramBlock();
  // A transfer broken off after block 2, then a new one that loses its block 0:
  // the old block 0 must not complete the new transfer.
  for (int n = 0; n <= 2; ++n) u.ReceiveProgramBlock(Block(img, n));
  u.AbortTransfers();  // the link died
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, 1)), BlockResult::Rejected);
  // Keeps the answer to the last block, the only one that could have completed the transfer.
  BlockResult r = BlockResult::Stored;
  for (int n = 1; n <= last; ++n) r = u.ReceiveProgramBlock(Block(img, n));
  EXPECT_NE(r, BlockResult::Completed);
  EXPECT_EQ(u.Image(), before);
}

TEST_P(Blocks, RepeatedBlocksFromResendsAreHarmless) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto img = PatternImage(m().imageSize());
  const int last = m().lastProgramBlock();
  for (int n = 0; n < last; ++n) {
    EXPECT_EQ(u.ReceiveProgramBlock(Block(img, n)), BlockResult::Stored);
    // A repeat gets the same answer as the first delivery and must not upset the count of blocks
    // still needed.
    EXPECT_EQ(u.ReceiveProgramBlock(Block(img, n)), BlockResult::Stored);  // the answer to a resend
  }
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, last)), BlockResult::Completed);
  const auto after = u.Image();
  // A late repeat of the last block after the commit is ignored.
  EXPECT_EQ(u.ReceiveProgramBlock(Block(img, last)), BlockResult::Rejected);
  EXPECT_EQ(u.Image(), after);
}

TEST_P(Blocks, StrayProgramBlockDuringAnUploadIsIgnored) {
  RecordingHost host;
  LUnitControl u(m(), host);
  auto img = PatternImage(m().imageSize());
  const auto other = std::vector<uint8_t>(m().imageSize(), 0x55);
  const int last = m().lastPresetBlock;
  // Opens an upload for preset 4; the two foreign blocks that follow must neither enter it nor end
  // it.
  u.ReceivePresetBlock(Block(img, 0), 4);
  EXPECT_EQ(u.ReceiveProgramBlock(Block(other, 1)), BlockResult::Rejected);  // belongs to no program read
  EXPECT_EQ(u.ReceivePresetBlock(Block(img, 1), 5), BlockResult::Rejected);   // another preset's block
  for (int n = 1; n < last; ++n) u.ReceivePresetBlock(Block(img, n), 4);
  EXPECT_EQ(u.ReceivePresetBlock(Block(img, last), 4), BlockResult::Completed);
  // Byte 60 belongs to block 1, the number the stray program block carried; had that been stored,
  // 0x55 would stand here.
  EXPECT_EQ(u.GetStoredPreset(4)[1 + 60], img[60]);
  // Numbers 0 and 31 lie outside the presets and yield an empty record.
  EXPECT_TRUE(u.GetStoredPreset(0).empty());
  EXPECT_TRUE(u.GetStoredPreset(31).empty());
}

// The second argument is an offset into the data: from offset 1, block 0 begins with data[1] = 2
// and its fourth byte is data[4] = 5. A block wholly past the end, or a negative one, is all
// padding.
TEST(StreamBlock, PadsPastTheEndWithZeros) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  const auto b0 = StreamBlock(data, 1, 0);
  EXPECT_EQ(b0[0], 2);
  EXPECT_EQ(b0[3], 5);
  EXPECT_EQ(b0[4], 0);
  EXPECT_EQ(StreamBlock(data, 0, 3)[0], 0);
  EXPECT_EQ(StreamBlock(data, 0, -1)[0], 0);
}

TEST_P(Blocks, PresetBlocksOutsideAnUploadAreIgnored) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto img = PatternImage(m().imageSize());
  // Block 0 would normally open an upload, so it is the preset number that gets these refused.
  for (int p : {0, 31, -1}) EXPECT_EQ(u.ReceivePresetBlock(Block(img, 0), p), BlockResult::Rejected);
  EXPECT_EQ(u.ReceivePresetBlock(Block(img, m().lastPresetBlock + 1), 1), BlockResult::Rejected);
}

// A plain TEST, run once with HT5522. Of 20 bytes offered the first 18 are checked, and a refused
// 17-byte header leaves the earlier one in place.
TEST(Blocks, EepromHeaderNeedsEighteenBytes) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  std::vector<uint8_t> p(20);
  for (int i = 0; i < 20; ++i) p[i] = static_cast<uint8_t>(i + 1);
  EXPECT_TRUE(u.SetEepromHeader(p));
  EXPECT_EQ(u.GetEepromHeader()[0], 1);
  EXPECT_EQ(u.GetEepromHeader()[17], 18);
  EXPECT_FALSE(u.SetEepromHeader(std::vector<uint8_t>(17, 9)));
  EXPECT_EQ(u.GetEepromHeader()[0], 1);
}
