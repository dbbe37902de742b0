// Lines of the traffic trace: the exact formats and the masked passwords.

#include <gtest/gtest.h>

#include "Hex.h"
#include "comm/protocol/Commands.h"
#include "dialogs/TraceLines.h"

using trace::Kind;

// Pins the text of trace lines: a prefix chosen by the kind of link, then each byte as two
// upper-case hex digits and a blank. trace::Line also looks for lock frames within the bytes and
// writes ** for each password byte, while ListedCount tells how many received bytes are worth
// listing. The frames come from BuildFrame or are spelled out in hex, and the results are compared
// character by character, blanks included.
TEST(TraceLines, PrefixesOfEveryLink) {
  struct Case {
    Kind kind;
    uint8_t report;
    const char* prefix;
  };
  // Only the USB kinds print the report number, as two hex digits with two blanks behind it: 0x1F
  // gives "USB R 1F  ".
  for (const Case& c : {Case{Kind::UsbWrite, 0, "USB W 00  "}, Case{Kind::UsbRead, 0x1F, "USB R 1F  "},
                        Case{Kind::ComWrite, 0, "COM W "}, Case{Kind::ComRead, 0, "COM R "},
                        Case{Kind::NetWrite, 0, "NET W "}, Case{Kind::NetRead, 0, "NET R "},
                        Case{Kind::NetResend, 0, "NET RW "}}) {
    EXPECT_EQ(trace::Prefix(c.kind, c.report), c.prefix);
  }
}

TEST(TraceLines, EveryByteAsTwoHexDigitsAndABlank) {
  const BSTM keepAlive = BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_KEEP_ALIVE));
  EXPECT_EQ(trace::Line(Kind::ComWrite, keepAlive), "COM W " + ToHex(keepAlive) + " ");
  EXPECT_EQ(trace::Line(Kind::UsbWrite, Hex("10 02 00 01 01 12 10 03 01"), 0),
            "USB W 00  10 02 00 01 01 12 10 03 01 ");
  EXPECT_EQ(trace::Line(Kind::NetRead, Hex("AB 0F")), "NET R AB 0F ");
  // Without bytes the line is the bare prefix with its blank.
  EXPECT_EQ(trace::Line(Kind::NetResend, std::vector<uint8_t>{}), "NET RW ");
}

TEST(TraceLines, PasswordBytesOfLockCommandsAreNeverShown) {
  // The search below covers the whole line, so these values must differ from every other byte of
  // both frames.
  const Password secret = {0xA1, 0xB2, 0xC3, 0xD4};
  const BSTM submit = BuildFrame(CM_MCS_PASS_SUBMIT(1, 0, secret));  // selector, then the password
  const BSTM setLock = BuildFrame(CM_MCS_SET_LOCK(1, secret));
  for (Kind kind : {Kind::UsbWrite, Kind::UsbRead, Kind::ComWrite, Kind::ComRead, Kind::NetWrite, Kind::NetRead,
                    Kind::NetResend}) {
    for (const BSTM* frame : {&submit, &setLock}) {
      const std::string line = trace::Line(kind, *frame);
      for (const char* hex : {"A1", "B2", "C3", "D4"}) EXPECT_EQ(line.find(hex), std::string::npos) << line;
    }
  }
  std::string expectedSubmit = "COM W ";
  for (std::size_t i = 0; i < submit.size(); ++i) {
    // Six bytes come before the data (10 02, two address bytes, length, code). The selector is
    // byte 6, so the password takes bytes 7 to 10; the selector stays readable.
    expectedSubmit += (i >= 7 && i <= 10) ? std::string("**") : ToHex({submit[i]});
    expectedSubmit += ' ';
  }
  EXPECT_EQ(trace::Line(Kind::ComWrite, submit), expectedSubmit);
  // Here no selector precedes the password. Compared are 6 characters of prefix, 6 bytes of 3
  // characters and 4 masked bytes of 3, so 36 in all; the trailer is left out.
  EXPECT_EQ(trace::Line(Kind::NetWrite, setLock).substr(0, 6 + 6 * 3 + 12), "NET W 10 02 00 01 05 2F ** ** ** ** ");
}

TEST(TraceLines, MaskingFindsFramesAnywhereInTheBytes) {
  const Password secret = {0x31, 0x32, 0x33, 0x34};
  const BSTM setLock = BuildFrame(CM_MCS_SET_LOCK(2, secret));
  // Stray bytes, then a keep-alive, then the lock frame, as one network read holds them.
  std::vector<uint8_t> buffer = {0x00, 0x7F};
  const BSTM keepAlive = BuildFrame(CM_MCS_CMD(2, cmd::CM_MCS_KEEP_ALIVE));
  buffer.insert(buffer.end(), keepAlive.begin(), keepAlive.end());
  buffer.insert(buffer.end(), setLock.begin(), setLock.end());
  const std::string line = trace::Line(Kind::NetRead, buffer);
  EXPECT_EQ(line.find("31 32"), std::string::npos) << line;
  // The code 2F before the stars shows that the mask begins right after it, although the frame
  // starts well inside the buffer.
  EXPECT_NE(line.find("2F ** ** ** ** "), std::string::npos) << line;
  // A frame cut short keeps its password bytes hidden as far as it goes.
  const std::vector<uint8_t> cut(setLock.begin(), setLock.begin() + 8);
  // The length byte 05 promises the code and four password bytes, but the 8 bytes end after two of
  // them. Masking must not wait for a complete frame.
  EXPECT_EQ(trace::Line(Kind::ComWrite, cut), "COM W 10 02 00 02 05 2F ** ** ");
}

// 2D is code 45, and the length 03 counts it with two data bytes, too few for a password. Under
// code 34 four data bytes stay visible, so the size alone must not start the masking either.
TEST(TraceLines, OtherFramesAndTheShortVerdictStayReadable) {
  // The processor's answer under code 45 is a two-byte verdict, no password.
  EXPECT_EQ(trace::Line(Kind::UsbRead, Hex("10 02 01 00 03 2D 00 01 10 03 3F"), 0),
            "USB R 00  10 02 01 00 03 2D 00 01 10 03 3F ");
  // The same bytes under another code are listed as they are.
  EXPECT_EQ(trace::Line(Kind::ComWrite, Hex("10 02 00 01 05 34 A1 B2 C3 D4")),
            "COM W 10 02 00 01 05 34 A1 B2 C3 D4 ");
}

TEST(TraceLines, ReceivedBytesAreListedUpToTheirFrame) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::size_t listed;
  };
  // The zeros fill the report up to 64 bytes and must not be listed: 5 header bytes, 1 counted by
  // the length and 3 trailing bytes make 9.
  std::vector<uint8_t> report(64, 0);  // a HID report holding a 9-byte frame
  const BSTM keepAlive = BuildFrame(CM_MCS_CMD(1, cmd::CM_MCS_KEEP_ALIVE));
  std::copy(keepAlive.begin(), keepAlive.end(), report.begin());
  for (const Case& c : {Case{report, 9}, Case{Hex("10 02 00"), 3}, Case{Hex("10 02 00 01"), 4},
                        Case{Hex("10 02 00 01 0A 12"), 6}, Case{{}, 0}}) {
    // An incomplete frame is listed as far as it has come: the length 0A promises more than the 6
    // bytes present, so the answer is 6 and never more than was passed in.
    EXPECT_EQ(trace::ListedCount(c.bytes.data(), c.bytes.size()), c.listed);
  }
}
