/*
 * Tests the frame layer in both directions. BuildFrame turns a command into bytes, and the LCmd
 * constructor that takes bytes finds the ID, code and payload again. Requests carry the ID in byte
 * 3 and replies in byte 2, so an encoded frame needs its byte 2 set before it can be read back as
 * a reply.
 */
#include <gtest/gtest.h>

#include "Hex.h"
#include "comm/protocol/Commands.h"
#include "comm/protocol/LCmd.h"

TEST(BuildFrame, ExampleFrames) {
  EXPECT_EQ(ToHex(BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_CONNECT))), "10 02 00 01 01 10 10 03 11");
  EXPECT_EQ(ToHex(BuildFrame(LCmd(1, cmd::CM_MCS_KEEP_ALIVE))), "10 02 00 01 01 12 10 03 13");
  EXPECT_EQ(ToHex(BuildFrame(CM_MCS_GAIN(1, 0, 280))), "10 02 00 01 04 34 00 18 01 10 03 29");
}

// The fixed bytes cancel out: 10 ^ 10 = 0, 02 ^ 03 = 01, and the length 01 removes that, leaving
// ID ^ code. For ID 1 and code 0x12 that is 0x13.
TEST(BuildFrame, EmptyPayloadChecksumIsIdXorCode) {
  for (int id : {1, 2, 77, 254}) {
    for (int code : {16, 18, 19, 64}) {
      const BSTM f = BuildFrame(CM_MCS_CMD(id, code));
      ASSERT_EQ(f.size(), 9u);
      EXPECT_EQ(f[4], 1);
      EXPECT_EQ(f[8], id ^ code) << id << " " << code;
    }
  }
}

TEST(BuildFrame, NoByteStuffing) {
  // Channel byte 0x10 followed by a mask of 0x03 goes out as it is.
  const BSTM f = BuildFrame(CM_MCS_MATRIX(1, 0x10, 0x03));
  // The payload looks just like the trailer, so a reader must find the end by the length byte and
  // not by searching for 10 03.
  EXPECT_EQ(ToHex(f), "10 02 00 01 03 3A 10 03 10 03 2A");
}

TEST(BuildFrame, LargestFrameIsTheDownloadBlock) {
  std::vector<uint8_t> data(50, 0xAB);
  const BSTM f = BuildFrame(CM_MCS_DOWNLOAD(1, 4, 15, 50, data.data()));
  // Six bytes up to the code, 52 of payload and three at the end make 61; the length byte counts
  // the code and payload, 53.
  EXPECT_EQ(f.size(), 61u);
  EXPECT_EQ(f[4], 53);
  EXPECT_EQ(f[6], 15);  // block first
  EXPECT_EQ(f[7], 4);   // then preset number - 1
}

// What the decoder should report for a frame given as hex. Rejected input is expected as ID 0 with
// an empty payload.
struct DecodeCase {
  const char* name;
  const char* frame;
  int id;
  int code;
  const char* payload;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, Frame) {
  const auto& p = GetParam();
  const LCmd c(Hex(p.frame));
  EXPECT_EQ(c.GetCmdDeviceId(), p.id);
  EXPECT_EQ(c.GetCmdCode(), p.code);
  EXPECT_EQ(ToHex(c.GetCmdPayload()), p.payload);
}

// The trailer is looked for where the length puts it: 02 means the code and one byte, then 10 03.
// A length that is 0, too long or too short misses the trailer, and the frame reads as ID 0, code
// 0x10. Empty input alone gives code 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    ::testing::Values(
        DecodeCase{"reply41", "10 02 05 EE 02 29 07 10 03 5A", 5, 0x29, "07"},
        DecodeCase{"byte3AndChecksumIgnored", "10 02 05 00 02 29 07 10 03 00", 5, 0x29, "07"},
        DecodeCase{"badTrailerIsForeign", "10 02 05 00 02 29 07 10 04 00", 0, 0x10, ""},
        DecodeCase{"zeroLengthIsForeign", "10 02 01 00 00 10 03 00", 0, 0x10, ""},
        DecodeCase{"lengthTooLongIsForeign", "10 02 01 00 09 29 07 10 03 00", 0, 0x10, ""},
        DecodeCase{"lengthTooShortIsForeign", "10 02 01 00 01 29 07 10 03 00", 0, 0x10, ""},
        DecodeCase{"payloadHoldsMarkers", "10 02 01 00 03 3A 10 03 10 03 2A", 1, 0x3A, "10 03"},
        DecodeCase{"tooShortToBeAFrame", "10 02 01", 0, 0x10, ""},
        DecodeCase{"empty", "", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, RoundTripOfEveryPayloadLength) {
  for (int n = 0; n <= 60; ++n) {
    std::vector<uint8_t> data(n);
    for (int i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 37);
    // The payload is a two-byte address, the count and n data bytes, so it runs from 3 to 63
    // bytes.
    CM_MCS_WRITE_EEPROM w(9, 0x1234, static_cast<uint8_t>(n), data.data());
    BSTM f = BuildFrame(w);
    // A reply carries the ID in byte 2.
    f[2] = 9;
    // The checksum is stale after the change to byte 2, which does no harm because decoding
    // ignores it.
    const LCmd back(f);
    EXPECT_EQ(back.GetCmdDeviceId(), 9);
    EXPECT_EQ(back.GetCmdPayload(), w.GetCmdPayload());
  }
}
