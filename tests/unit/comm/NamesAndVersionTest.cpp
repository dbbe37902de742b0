/*
 * Checks that text becomes fixed name fields and comes back, and that a version reply is sorted
 * into accepted, wrong unit or wrong version. Preset names fill 14 bytes with spaces, channel
 * names 8 bytes with zeros, and longer text is cut.
 */
#include <gtest/gtest.h>

#include "comm/model/Names.h"
#include "comm/protocol/VersionCheck.h"

TEST(Names, FixedSizeFieldsTakeEveryByteLiterally) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Stops before a piece shorter than 14 bytes, which would come back padded and differ from part.
  for (std::size_t at = 0; at + 14 <= all.size(); at += 14) {
    const std::string part = all.substr(at, 14);
    EXPECT_EQ(NameBytes(MakePresetName(part)), part);
  }
  EXPECT_EQ(NameBytes(MakePresetName("Live")), "Live          ");
  EXPECT_EQ(NameBytes(MakePresetName("A name that is far too long")), "A name that is");
  EXPECT_EQ(TrimmedName(MakePresetName("100% Vox")), "100% Vox");
  EXPECT_EQ(MakeChannelName("Kick")[4], 0);
  EXPECT_EQ(NameBytes(MakeChannelName("Overheads")), "Overhead");
  // The explicit length keeps the zero inside the string; the name ends there.
  EXPECT_EQ(NameBytes(MakeChannelName(std::string("A\0B", 3))), "A");
}

TEST(VersionCheck, ModelAndVersion) {
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  const auto& m = models::Ht5522();
  EXPECT_EQ(CheckVersionReply(bytes("HT5522 V010"), m), VersionCheck::Accepted);
  EXPECT_EQ(CheckVersionReply(bytes("HT5522 V010 build 7"), m), VersionCheck::Accepted);
  EXPECT_EQ(CheckVersionReply(bytes("HT5522 V011"), m), VersionCheck::WrongVersion);
  EXPECT_EQ(CheckVersionReply(bytes("HT5522 V01"), m), VersionCheck::WrongVersion);  // shorter than 11
  EXPECT_EQ(CheckVersionReply(bytes("HT5522"), m), VersionCheck::WrongVersion);
  // A wrong model outranks the version, even when the version matches.
  EXPECT_EQ(CheckVersionReply(bytes("HT5511 V010"), m), VersionCheck::WrongUnit);
  EXPECT_EQ(CheckVersionReply(bytes("HT552"), m), VersionCheck::WrongUnit);
  EXPECT_EQ(CheckVersionReply({}, m), VersionCheck::WrongUnit);
  EXPECT_EQ(CheckVersionReply(bytes("HT5533 V010"), models::Ht5533()), VersionCheck::Accepted);
}
