/*
 * Writes preset and unit files from an LUnitControl, reads them back and checks that damaged ones
 * are refused. A round trip fills one unit, compares the written bytes with its image at fixed
 * offsets, then loads the parsed result into a second unit that must write the same bytes again.
 * Frames caused by a load collect in RecordingHost::sent, where their number, order and content
 * are compared. Files tests run once per model in kModels; the plain TEST cases pin the numbers of
 * one model or deal with file handling alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "FrameApplier.h"
#include "Hex.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "comm/files/UnitFiles.h"
#include "comm/protocol/CommandCodes.h"

namespace fs = std::filesystem;

namespace {
// DamagedPresetFilesAreRefused skips the model under test by comparing addresses, so these must be
// the very objects the accessors return, not copies.
const models::ModelParams* kModels[] = {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()};

using TempDir = TempFolder;

// Inputs come first in the channel numbering, so m.nIn is the first output and channels() - 1 the
// last one. Band 8 is the ninth band, which only outputs have. The names hold 0xE9, 0xFF, trailing
// spaces and zeros, so a file that trimmed or re-encoded text would not match the image.
void Edit(LUnitControl& u) {
  const auto& m = u.model();
  u.SetCurrentPresetName(PresetName{'S', 't', 'a', 'g', 'e', ' ', 'L', 'e', 'f', 't', 0xE9, ' ', ' ', ' '});
  u.StoreChannelName(0, ChannelName{'K', 'i', 'c', 'k', 0xFF, 0, 0, 0});
  u.SetGain(0, 333);
  u.SetBand(m.nIn, 8, EqBandRecord{200, 250, 90, 6}, 1);
  u.SetComp(m.channels() - 1, CompRecord{15, 12, 998, 2999, 220});
  u.SetMute(m.channels() - 1, 1);
  u.SetPolarity(1, 1);
  u.SetRoute(m.nIn, 0b11);
  u.SetHighPass(0, 100, 20);
}
}  // namespace

// GoogleTest builds a new fixture object for each test, so no test sees the files another one left
// in dir.
class Files : public ::testing::TestWithParam<const models::ModelParams*> {
 protected:
  const models::ModelParams& m() const { return *GetParam(); }
  TempDir dir;
};
// The model code becomes the suffix of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Models, Files, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param->code); });

TEST_P(Files, PresetFileRoundTripsByteForByte) {
  RecordingHost host;
  LUnitControl u(m(), host);
  Edit(u);
  const std::string path = dir.file("live.prs");
  ASSERT_TRUE(WritePresetFile(path, u).ok);
  const auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(static_cast<int>(bytes->size()), m().presetFileSize());
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 16), m().magic());
  EXPECT_EQ((*bytes)[bytes->size() - 2], 0x0D);
  EXPECT_EQ((*bytes)[bytes->size() - 1], 0x0A);
  // The body is the image without its first two and last ten bytes. For HT5522, 804 file bytes
  // less 16 of magic and 2 of line end leave 786, which is an image of 798 less 12.
  EXPECT_EQ(std::vector<uint8_t>(bytes->begin() + 16, bytes->end() - 2),
            std::vector<uint8_t>(u.Image().begin() + 2, u.Image().end() - 10));

  const auto read = ReadPresetFile(path, m());
  ASSERT_EQ(read.error, FileReadError::None);
  RecordingHost host2;
  LUnitControl v(m(), host2);
  host2.updating = true;  // a file load sends whatever the flag says
  ASSERT_TRUE(v.ApplyPresetData(read.data));
  auto expect = u.Image();
  // Bytes 0, 1 and the last ten are not in the file and keep their values.
  std::copy(v.DefaultImage().end() - 10, v.DefaultImage().end(), expect.end() - 10);
  expect[0] = expect[1] = 0;
  EXPECT_EQ(v.Image(), expect);
  // One frame for the whole preset, then per input 8 settings, 1 link and 8 bands, and per output
  // 9 settings, 1 link and 9 bands. HT5511 with 2 inputs and 4 outputs gives 1 + 34 + 76 = 111.
  EXPECT_EQ(static_cast<int>(host2.sent.size()), 1 + 17 * m().nIn + 19 * m().nOut);
  EXPECT_EQ(v.PresetDataFrames(), static_cast<int>(host2.sent.size()));
  for (const auto& s : host2.sent) EXPECT_EQ(s.append, 1);
  ASSERT_TRUE(WritePresetFile(dir.file("again.prs"), v).ok);
  // The two images may differ in the bytes the file leaves out, yet the files have to be
  // identical.
  EXPECT_EQ(ReadWholeFile(dir.file("again.prs")), bytes);
}

// Literal offsets pin the layout apart from the size functions, so a change that shifted writer
// and reader alike would still fail here. File offset p holds image byte p - 14: the 14-byte
// preset name starts at 16 and the first channel name at 30.
TEST(PresetFile, Ht5522DefaultLayout) {
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  const auto f = BuildPresetFileBytes(u);
  ASSERT_EQ(f.size(), 804u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 16), "***HT5522V010***");
  EXPECT_EQ(std::string(f.begin() + 16, f.begin() + 30), "Default Preset");
  EXPECT_EQ(ToHex(std::vector<uint8_t>(f.begin() + 30, f.begin() + 38)), "49 6E 41 00 00 00 00 00");
  EXPECT_EQ(std::string(f.begin() + 264, f.begin() + 268), "Out1");
  // These are the last 22 bytes of the body, image bytes 766 to 787.
  for (int k = 780; k < 802; ++k) EXPECT_EQ(f[k], 0) << k;
  EXPECT_EQ(f[802], 0x0D);
  EXPECT_EQ(f[803], 0x0A);
}

TEST_P(Files, TheFramesOfAFileLoadReproduceItsImage) {
  // Every channel different, links in place: the frames alone, stored by an
  // independent reader of the payloads, must rebuild the same image.
  RecordingHost host;
  host.updating = true;
  LUnitControl u(m(), host);
  // The values depend on the channel number so that a frame applied to the wrong channel shows up.
  // Channel 2, for example, gets gain 12, delay 207, polarity 0, mute 1 and high-pass index 22
  // with slope code 2. The modulo terms keep codes in range, such as slopes within 0 to 20.
  for (int c = 0; c < m().channels(); ++c) {
    u.SetGain(c, 10 + c);
    u.SetDelay(c, 100 * c + 7);
    u.SetPolarity(c, c % 2);
    u.SetMute(c, (c + 1) % 2);
    u.SetHighPass(c, 20 + c, c % 21);
    u.SetLowPass(c, CrossoverRecord{0, static_cast<uint16_t>(280 - c), 0, static_cast<uint8_t>((c + 3) % 21)});
    for (int b = 0; b < u.layout().bandCount(c); ++b)
      u.SetBand(c, b, EqBandRecord{static_cast<uint16_t>(c * 9 + b), static_cast<uint16_t>(b * 30 + c), static_cast<uint8_t>(b + c), static_cast<uint8_t>(b % 7)}, (b + c) % 3 == 0);
    u.StoreChannelName(c, ChannelName{'C', 'h', static_cast<uint8_t>('0' + c), 0xE4, 0, 0, 0, 0});
    if (m().isInput(c)) u.SetGate(c, GateRecord{static_cast<uint16_t>(c), 50, 60, static_cast<uint16_t>(70 + c)});
    if (m().isOutput(c)) {
      u.SetComp(c, CompRecord{static_cast<uint8_t>(c % 16), 3, 20, 30, static_cast<uint16_t>(200 + c)});
      u.SetRoute(c, (c % 3) + 1);
    }
  }
  // Link masks have one bit per channel of the same side, numbered by sideIndex. Channel 0 is
  // linked with its neighbour while channel 1 gets an empty mask, so the two link frames differ.
  u.SetLink(0, 0b11);
  u.SetLink(1, 0);
  // The settings pass through the file format first, so the frames examined below come from parsed
  // data and not from u itself.
  const auto data = ParsePresetFile(BuildPresetFileBytes(u), m()).data;

  RecordingHost sender;
  LUnitControl loaded(m(), sender);
  ASSERT_TRUE(loaded.ApplyPresetData(data));
  RecordingHost quiet;
  quiet.updating = true;
  LUnitControl replayed(m(), quiet);
  // Links come in with the frames; clear them first so each frame lands on its channel only.
  for (int c = 0; c < m().channels(); ++c) replayed.SetLink(c, 1u << replayed.layout().sideIndex(c));
  // Byte 5 of a frame is its command code. Link frames are held back for the second pass, because
  // a link already in place would let a later frame of one channel change its partner too.
  for (const auto& f : sender.sent)
    if (f.frame[5] != cmd::CM_MCS_LINK) ApplyFrame(replayed, f.frame);
  for (const auto& f : sender.sent)
    if (f.frame[5] == cmd::CM_MCS_LINK) ApplyFrame(replayed, f.frame);
  // The comparison is with loaded, not u, because the image bytes that are not in the file never
  // reach the loaded unit.
  EXPECT_EQ(replayed.Image(), loaded.Image());
}

// Pins the order of command codes for a load: the preset frame, the settings of each input, those
// of each output, one 53 per channel, and last the 51 frames, one for each band. With 2 inputs and
// 4 outputs that is 1 + 16 + 36 + 6 + 52 = 111 codes.
TEST(PresetFile, ApplySendsInFileOrder) {
  RecordingHost host;
  LUnitControl u(models::Ht5511(), host);
  auto data = ParsePresetFile(BuildPresetFileBytes(u), models::Ht5511()).data;
  // InA polarity word 0x0100 (file offset 16 + 14 + 72 - 2 + ... = image 2 + ...): set the high byte.
  const int polarity = u.layout().polarity(0) - 2;
  data[polarity] = 0x00;
  data[polarity + 1] = 0x01;
  ASSERT_TRUE(u.ApplyPresetData(data));
  std::vector<int> codes;
  for (const auto& s : host.sent) codes.push_back(s.frame[5]);
  const std::vector<int> input = {61, 62, 50, 49, 52, 54, 56, 59};
  const std::vector<int> output = {61, 58, 50, 49, 48, 52, 54, 56, 59};
  std::vector<int> expect = {38};
  for (int i = 0; i < 2; ++i) expect.insert(expect.end(), input.begin(), input.end());
  for (int o = 0; o < 4; ++o) expect.insert(expect.end(), output.begin(), output.end());
  expect.insert(expect.end(), 6, 53);
  expect.insert(expect.end(), 2 * 8 + 4 * 9, 51);
  EXPECT_EQ(codes, expect);
  // The polarity frame of InA carries 1 for a word of 0x0100.
  EXPECT_EQ(ToHex(host.sent[6].frame), "10 02 00 01 03 36 00 01 10 03 34");
  // A block of 100 bytes is too short for the model's preset data, and the refusal comes back as
  // false.
  EXPECT_FALSE(u.ApplyPresetData(std::vector<uint8_t>(100, 0)));
}

// A preset file must have exactly the model's size: one byte less or more is refused. The empty
// input yields WrongSize, not WrongMagic, so the size is judged before the magic is read.
TEST_P(Files, DamagedPresetFilesAreRefused) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const auto good = BuildPresetFileBytes(u);
  const std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
  auto longer = good;
  longer.push_back(0);
  auto foreign = good;
  foreign[7] = '9';  // another model's magic
  EXPECT_EQ(ParsePresetFile(shorter, m()).error, FileReadError::WrongSize);
  EXPECT_EQ(ParsePresetFile(longer, m()).error, FileReadError::WrongSize);
  EXPECT_EQ(ParsePresetFile(foreign, m()).error, FileReadError::WrongMagic);
  EXPECT_EQ(ParsePresetFile({}, m()).error, FileReadError::WrongSize);
  EXPECT_EQ(ReadPresetFile(dir.file("missing.prs"), m()).error, FileReadError::CannotOpen);
  for (const auto* other : kModels) {
    if (other == &m()) continue;
    // Which error comes back depends on whether the other model's file also differs in size, so
    // the test only asks that there is one.
    EXPECT_NE(ParsePresetFile(BuildPresetFileBytes(LUnitControl(*other, host)), m()).error, FileReadError::None);
  }
}

TEST_P(Files, UnitFileRoundTripsByteForByte) {
  RecordingHost host;
  LUnitControl u(m(), host);
  std::vector<uint8_t> header(18);
  for (int i = 0; i < 18; ++i) header[i] = static_cast<uint8_t>(0xA0 + i);
  u.SetEepromHeader(header);
  // Only preset 3 stored.
  std::vector<uint8_t> rec(m().imageSize() + 1);
  rec[0] = 3;
  for (int k = 0; k < m().imageSize(); ++k) rec[1 + k] = static_cast<uint8_t>(k ^ 0x5A);
  rec[1] = 0xFF;
  u.SetStoredPreset(3, rec);
  u.MarkPresetUsed(2);

  const std::string path = dir.file("show.unt");
  ASSERT_TRUE(WriteUnitFile(path, u).ok);
  const auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  const int S = m().imageSize();
  ASSERT_EQ(static_cast<int>(bytes->size()), m().unitFileSize());
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 16), m().magic());
  EXPECT_EQ(std::vector<uint8_t>(bytes->begin() + 16, bytes->begin() + 34), header);
  for (int k = 0; k < 30; ++k) {
    // After 16 bytes of magic and 18 of header, each record takes S bytes plus CR LF. With S = 798
    // for HT5522, record 2 starts at 34 + 800 * 2 = 1634 and its line end at 2432.
    const int start = 34 + (S + 2) * k;
    if (k == 2) {
      EXPECT_EQ((*bytes)[start], 3);
      // Image bytes 0 to S - 2: the last image byte is not written.
      EXPECT_EQ(std::vector<uint8_t>(bytes->begin() + start + 1, bytes->begin() + start + S),
                std::vector<uint8_t>(rec.begin() + 1, rec.begin() + S));
    } else {
      EXPECT_TRUE(std::all_of(bytes->begin() + start, bytes->begin() + start + S, [](uint8_t b) { return b == 0x64; })) << k;
    }
    EXPECT_EQ((*bytes)[start + S], 0x0D);
    EXPECT_EQ((*bytes)[start + S + 1], 0x0A);
  }

  const auto read = ReadUnitFile(path, m());
  ASSERT_EQ(read.error, FileReadError::None);
  EXPECT_EQ(std::vector<uint8_t>(read.header.begin(), read.header.end()), header);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(read.present[k], k == 2) << k;
  // Rebuild a unit from what was read and write it again: the same bytes.
  LUnitControl v(m(), host);
  v.SetEepromHeader(std::vector<uint8_t>(read.header.begin(), read.header.end()));
  for (int k = 0; k < 30; ++k)
    if (read.present[k]) {
      auto r = read.records[k];
      // A record read from the file has S bytes, the number and S - 1 image bytes. The added zero
      // stands in for the image byte that is never written, so it cannot alter the second file.
      r.push_back(0);
      v.SetStoredPreset(k + 1, r);
      v.MarkPresetUsed(k);
    }
  EXPECT_EQ(v.GetUnitFileBytes(), *bytes);
}

TEST_P(Files, DamagedUnitFilesAreRefused) {
  RecordingHost host;
  LUnitControl u(m(), host);
  for (int k = 0; k < 30; ++k) {
    std::vector<uint8_t> rec(m().imageSize() + 1, 0x11);
    rec[0] = static_cast<uint8_t>(k + 1);
    rec[1] = 0xFF;
    u.SetStoredPreset(k + 1, rec);
    u.MarkPresetUsed(k);
  }
  const auto good = u.GetUnitFileBytes();
  const int S = m().imageSize();

  auto noFinalCrLf = good;
  // Dropping the last two bytes removes only the line end of record 29, so its data is still
  // complete. One byte more, as in the next case, cuts into the record itself.
  noFinalCrLf.resize(good.size() - 2);
  EXPECT_EQ(ParseUnitFile(noFinalCrLf, m()).error, FileReadError::None);

  auto cutInLastRecord = good;
  cutInLastRecord.resize(good.size() - 3);
  EXPECT_EQ(ParseUnitFile(cutInLastRecord, m()).error, FileReadError::Damaged);

  auto tooShort = good;
  // The lower size limit leaves out the 30 line ends: 34 + 30 * 798 = 23974 bytes for HT5522,
  // against 24034 for a full file. The file cut by three bytes above is still longer than that,
  // which is why it is found Damaged and not WrongSize.
  tooShort.resize(34 + 30 * S - 1);
  EXPECT_EQ(ParseUnitFile(tooShort, m()).error, FileReadError::WrongSize);

  auto foreign = good;
  foreign[3] = 'X';
  EXPECT_EQ(ParseUnitFile(foreign, m()).error, FileReadError::WrongMagic);
  EXPECT_EQ(ParseUnitFile({}, m()).error, FileReadError::WrongSize);

  // A truncated file whose last present record is cut is refused; one whose
  // missing tail holds only absent records is fine.
  LUnitControl w(m(), host);
  auto sparse = w.GetUnitFileBytes();  // every record absent
  sparse.resize(34 + 30 * S);
  EXPECT_EQ(ParseUnitFile(sparse, m()).error, FileReadError::None);

  // A present record must carry its own preset number: record k holds k + 1.
  for (int k : {0, 13, 29}) {
    auto misNumbered = good;
    // Record 13 holds preset 14, so 15 is a valid number in the wrong place, while the 0 given to
    // records 0 and 29 is no preset number at all.
    misNumbered[34 + (S + 2) * k] = static_cast<uint8_t>(k == 13 ? 15 : 0);
    EXPECT_EQ(ParseUnitFile(misNumbered, m()).error, FileReadError::Damaged) << k;
  }
  // An absent record's first byte says nothing.
  auto absentOdd = w.GetUnitFileBytes();
  absentOdd[34 + (S + 2) * 4] = 99;
  EXPECT_EQ(ParseUnitFile(absentOdd, m()).error, FileReadError::None);
}

TEST_P(Files, DownloadStagingHoldsEachRecordWithItsLineEndAndZerosBeyond) {
  RecordingHost host;
  LUnitControl u(m(), host);
  const int S = m().imageSize();
  for (int n : {2, 30}) {
    // The record is longer than a preset needs. Its surplus bytes follow the same pattern, so they
    // would show in the slot if anything beyond the file's own bytes were staged.
    std::vector<uint8_t> rec(S + 10);
    for (int i = 0; i < S + 10; ++i) rec[i] = static_cast<uint8_t>(i * 3 + n);
    rec[0] = static_cast<uint8_t>(n);
    rec[1] = 0xFF;
    u.SetStoredPreset(n, rec);
    u.MarkPresetUsed(n - 1);
  }
  auto file = u.GetUnitFileBytes();
  file.resize(file.size() - 1);  // the last LF missing: it counts as zero
  const auto slots = DownloadStaging(file, m());
  // There is one slot more than the 30 records, and the extra one stays all zero.
  ASSERT_EQ(slots.size(), 31u);
  for (const auto& s : slots) ASSERT_EQ(static_cast<int>(s.size()), S + 10);
  const std::size_t at = 34 + (S + 2);  // record 1, preset 2
  EXPECT_EQ(std::vector<uint8_t>(slots[1].begin(), slots[1].begin() + S + 2),
            std::vector<uint8_t>(file.begin() + at, file.begin() + at + S + 2));
  EXPECT_EQ(slots[1][S], 0x0D);
  EXPECT_EQ(slots[1][S + 1], 0x0A);
  EXPECT_TRUE(std::all_of(slots[1].begin() + S + 2, slots[1].end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(slots[29][0], 30);
  EXPECT_EQ(slots[29][S], 0x0D);
  EXPECT_EQ(slots[29][S + 1], 0) << "past the end of the file";
  EXPECT_TRUE(std::all_of(slots[0].begin(), slots[0].begin() + S, [](uint8_t b) { return b == 0x64; }));
  EXPECT_TRUE(std::all_of(slots[30].begin(), slots[30].end(), [](uint8_t b) { return b == 0; }));
  // What the blocks of a download carry fits the staging record.
  EXPECT_LE(1 + 50 * (m().lastPresetBlock + 1), S + 10);
}

TEST(FileNames, ExtensionRuleOnTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"live.UNT", "live.unt"},         {"live.Unt", "live.Unt.unt"},        {"my.set.unt", "my.set.unt"},
      {"live", "live.unt"},             {"/home/a.unt.d/live", "/home/a.unt.d/live.unt"},
      {"/x/show.unt", "/x/show.unt"},   {"/x.UNT/y.UNT", "/x.UNT/y.unt"}};
  // An extension in the wanted lower case stays, one all in capitals is rewritten in lower case,
  // and a mixed one such as Unt counts as part of the name and gets .unt appended. Dots in folder
  // names play no part.
  for (auto [in, out] : cases) EXPECT_EQ(WithFileExtension(in, "unt"), out) << in;
  EXPECT_EQ(WithFileExtension("/tmp/gig.PRS", "prs"), "/tmp/gig.prs");
}

TEST(FileWrite, FailureIsReportedAndNothingIsLeftBehind) {
  TempDir dir;
  const std::string path = dir.file("keep.prs");
  ASSERT_TRUE(WriteFileAtomically(path, {1, 2, 3}).ok);
  ASSERT_TRUE(WriteFileAtomically(path, {4, 5}).ok);  // replaces
  EXPECT_EQ(ReadWholeFile(path), (std::vector<uint8_t>{4, 5}));

  const auto r = WriteFileAtomically(dir.file("no/such/folder/x.prs"), {1});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // The rename fails even for root when the target is a folder with content:
  // the folder and what it holds stay as they were.
  fs::create_directory(dir.file("taken.prs"));
  ASSERT_TRUE(WriteFileAtomically(dir.file("taken.prs/inside"), {7}).ok);
  EXPECT_FALSE(WriteFileAtomically(dir.file("taken.prs"), {9, 9}).ok);
  EXPECT_EQ(ReadWholeFile(dir.file("taken.prs/inside")), (std::vector<uint8_t>{7}));
  if (geteuid() != 0) {  // root writes into read-only folders
    // Mode 0500 takes away the right to create or rename entries in the folder, so the write fails
    // although keep.prs itself could be written. The mode is put back afterwards so that entries
    // can be removed again.
    chmod(dir.path().c_str(), 0500);
    EXPECT_FALSE(WriteFileAtomically(path, {9, 9}).ok);
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(ReadWholeFile(path), (std::vector<uint8_t>{4, 5}));
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, hence the sort. A temporary file left by one of the
  // failed writes would appear as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"keep.prs", "taken.prs"}));
}

TEST(FileWrite, NewFilesTakeTheUsualPermissions) {
  TempDir dir;
  // A fixed mask makes the expected mode independent of the session: 0666 without the 022 bits is
  // 0644. A file that kept the 0600 mkstemp gives would fail here.
  const mode_t old = umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.file("p.prs"), {1}).ok);
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat(dir.file("p.prs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(FileRead, OversizedFilesAreRefusedNotCut) {
  TempDir dir;
  const std::string path = dir.file("huge.unt");
  RecordingHost host;
  LUnitControl u(models::Ht5522(), host);
  auto bytes = u.GetUnitFileBytes();
  // Nothing the editor writes is larger than HT5533's unit file.
  ASSERT_EQ(models::LargestFileSize(), models::Ht5533().unitFileSize());
  // One byte over the limit must give TooLarge. Cutting the file to the limit instead would let it
  // pass as valid, since a unit file, unlike a preset file, may have extra bytes at its end.
  bytes.resize(static_cast<std::size_t>(models::LargestFileSize()) + 1, 0x64);
  ASSERT_TRUE(WriteFileAtomically(path, bytes).ok);
  EXPECT_EQ(ReadUnitFile(path, models::Ht5522()).error, FileReadError::TooLarge);
  EXPECT_FALSE(ReadWholeFile(path).has_value());
  // The largest size itself is read whole (the extra bytes of an HT5522 file are ignored).
  bytes.pop_back();
  ASSERT_TRUE(WriteFileAtomically(path, bytes).ok);
  EXPECT_EQ(ReadUnitFile(path, models::Ht5522()).error, FileReadError::None);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}
