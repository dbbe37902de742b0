/*
 * Pins the exact text of trace lines: a prefix, then each byte as two hex digits and a space.
 * Frames come from the real command builders or from Reply, so a change in frame layout also shows
 * up here. Lock requests must hide their password bytes.
 */
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "comm/link/LinkTypes.h"
#include "comm/link/Trace.h"
#include "models/ModelParams.h"
#include "comm/protocol/Commands.h"

using namespace devlink;

namespace {

std::string Line(const char* prefix, const BSTM& f) { return FormatTraceLine(prefix, f.data(), f.size()); }

TEST(Trace, ListsEveryByteAfterThePrefix) {
  // 280 is 0x118, sent low byte first as 18 01. The last byte is the XOR from the length byte
  // through the data: 04^34^03^18^01 = 2A.
  EXPECT_EQ(Line("USB W 00  ", BuildFrame(CM_MCS_GAIN(1, 3, 280))), "USB W 00  10 02 00 01 04 34 03 18 01 10 03 2A ");
  EXPECT_EQ(Line("COM R ", linktest::Reply(1, 1)), "COM R 10 02 01 00 01 01 10 03 00 ");
}

TEST(Trace, PasswordBytesOfLockRequestsAreMasked) {
  const Password pw{'8', '3', '0', '5'};
  // The checksum is masked too, since it would give away the XOR of the four password bytes.
  EXPECT_EQ(Line("NET W ", BuildFrame(CM_MCS_PASS_SUBMIT(1, 0, pw))),
            "NET W 10 02 00 01 06 2D 00 ** ** ** ** 10 03 ** ");
  EXPECT_EQ(Line("NET RW ", BuildFrame(CM_MCS_SET_LOCK(1, pw))), "NET RW 10 02 00 01 05 2F ** ** ** ** 10 03 ** ");
  const std::string l = Line("USB W 00  ", BuildFrame(CM_MCS_SET_LOCK(1, {0x38, 0x33, 0x30, 0x35})));
  EXPECT_EQ(l.find("38"), std::string::npos);
}

TEST(Trace, VerdictReplyIsShownWhole) {
  // A reply carries the device ID where a request carries 0: nothing secret in it.
  EXPECT_EQ(Line("COM R ", linktest::Reply(1, 45, {0, 1})), "COM R 10 02 01 00 03 2D 00 01 10 03 2F ");
}

TEST(Trace, ShortOrForeignBytesAreShownAsTheyAre) {
  // 2D is a lock request's code, but here it stands in byte 0, not byte 5.
  const BSTM three{0x2D, 0x38, 0x33};
  EXPECT_EQ(Line("NET R ", three), "NET R 2D 38 33 ");
  EXPECT_EQ(Line("NET R ", BSTM{}), "NET R ");
}

}  // namespace

namespace {

// Every worker's own prefixes, for a lock request of either kind.
TEST(Trace, NoWorkerEverShowsAPassword) {
  // These values occur nowhere else in the frames, so a match can only come from the password.
  const Password secret{0xA1, 0xB2, 0xC3, 0xD4};
  for (LinkKind kind : {LinkKind::Usb, LinkKind::Net, LinkKind::Serial}) {
    const LinkRules rules = LinkRules::For(kind, models::Ht5522());
    for (const BSTM& f : {BuildFrame(CM_MCS_PASS_SUBMIT(7, 0, secret)), BuildFrame(CM_MCS_SET_LOCK(7, secret))}) {
      for (const std::string& prefix : {rules.writePrefix, std::string(kNetResendPrefix)}) {
        const std::string line = FormatTraceLine(prefix, f.data(), f.size());
        for (const char* hex : {"A1", "B2", "C3", "D4"}) EXPECT_EQ(line.find(hex), std::string::npos) << line;
        EXPECT_EQ(line.rfind(prefix, 0), 0u);
      }
    }
  }
}

}  // namespace
