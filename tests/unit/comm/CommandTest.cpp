/*
 * Pins the bytes that commands are framed into and the matching of replies to requests, each with
 * a table of rows run by one parameterised test. A frame row carries a finished command object,
 * which BuildFrame turns into a frame and ToHex into text for comparison with the row's string. An
 * answer row carries two codes and the verdict expected of AnswersRequest. Nothing is sent, and no
 * row depends on another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Hex.h"
#include "comm/protocol/Commands.h"

namespace {
// The name fills its fourteen places with spaces, and the frame carries the filling too: the
// PresetName row has length 0F, one command code plus 14 characters. The channel name below is
// filled with zeros instead.
const PresetName kName = {'L', 'i', 'v', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
const ChannelName kChName = {'K', 'i', 'c', 'k', 0, 0, 0, 0};
// The sixteenth value is 0x10, the byte that also begins the 10 02 and 10 03 pairs of a frame. The
// WriteEeprom row expects it once in the data, not doubled.
const uint8_t kHeader[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
}  // namespace

struct CommandCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Held through the base class so that one table can mix command types; copies of a row share the
  // command.
  std::shared_ptr<LCmd> command;
  // The whole frame in hex: 10 02 00, the device id, a length, the command code with its data, 10
  // 03 and a check byte. The length counts code and data. The check byte is the XOR of all bytes
  // before it: for CmdRecallF00, 10^02^00^01^02^20^00^10^03 gives 22.
  const char* frame;
};

class CommandFrames : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandFrames, EncodeToTheByte) { EXPECT_EQ(ToHex(BuildFrame(*GetParam().command)), GetParam().frame); }

template <typename T, typename... A>
std::shared_ptr<LCmd> Make(A... a) {
  // The arguments were taken by value, so kHeader arrives here as a pointer and its count, 17, has
  // to be passed beside it.
  return std::make_shared<T>(a...);
}

// Two-byte values go low byte first: the gain 280 is 0x118 and is expected as 18 01. Some rows fix
// the treatment of unusual values: polarity 5 becomes 01 and matrix 0x105 keeps only its low byte
// 05, while mute 2 goes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandFrames,
    ::testing::Values(
        CommandCase{"Cmd", Make<CM_MCS_CMD>(1, 19), "10 02 00 01 01 13 10 03 12"},
        CommandCase{"CmdRecallF00", Make<CM_MCS_CMD>(1, 32, 0), "10 02 00 01 02 20 00 10 03 22"},
        CommandCase{"CmdCopy", Make<CM_MCS_CMD>(2, 42, 1, 2), "10 02 00 02 03 2A 01 02 10 03 29"},
        CommandCase{"Disconnect", Make<CM_MCS_CMD>(cmd::kBroadcastId, 17), "10 02 00 FF 01 11 10 03 EE"},
        CommandCase{"McuReset", Make<CM_MCS_MCU_RESET>(1), "10 02 00 01 01 04 10 03 05"},
        CommandCase{"DelayUnit", Make<CM_MCS_DELAYUNIT>(1, 2), "10 02 00 01 02 15 02 10 03 15"},
        CommandCase{"ReadEeprom", Make<CM_MCS_READ_EEPROM>(1, 0, 18), "10 02 00 01 04 19 00 00 12 10 03 0F"},
        CommandCase{"WriteEeprom", Make<CM_MCS_WRITE_EEPROM>(1, 1, 17, kHeader),
                    "10 02 00 01 15 1A 01 00 11 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 10 03 1E"},
        CommandCase{"PresetName", Make<CM_MCS_PRESETNAME>(1, kName),
                    "10 02 00 01 0F 26 4C 69 76 65 20 20 20 20 20 20 20 20 20 20 10 03 1F"},
        CommandCase{"PassSubmit", Make<CM_MCS_PASS_SUBMIT>(1, 0, Password{'1', '2', '3', '4'}),
                    "10 02 00 01 06 2D 00 31 32 33 34 10 03 2F"},
        CommandCase{"SetLock", Make<CM_MCS_SET_LOCK>(1, Password{'8', '3', '0', '5'}),
                    "10 02 00 01 05 2F 38 33 30 35 10 03 24"},
        CommandCase{"Comp", Make<CM_MCS_COMP>(1, 3, CompRecord{2, 6, 49, 499, 220}),
                    "10 02 00 01 0A 30 03 02 06 31 00 F3 01 DC 00 10 03 22"},
        CommandCase{"LowPass", Make<CM_MCS_LOW_PASS>(1, 4, 300, 20), "10 02 00 01 05 31 04 2C 01 14 10 03 09"},
        CommandCase{"HighPass", Make<CM_MCS_HIGH_PASS>(1, 0, 41, 3), "10 02 00 01 05 32 00 29 00 03 10 03 1D"},
        CommandCase{"PeqEdgeCase", Make<CM_MCS_PEQ>(1, 0, 7, EqBandRecord{120, 270, 35, 0}, 1),
                    "10 02 00 01 0A 33 00 07 78 00 0E 01 23 00 01 10 03 6B"},
        CommandCase{"GainChannel3", Make<CM_MCS_GAIN>(1, 3, 280), "10 02 00 01 04 34 03 18 01 10 03 2A"},
        CommandCase{"MutePassesThrough", Make<CM_MCS_MUTE>(1, 2, 2), "10 02 00 01 03 35 02 02 10 03 36"},
        CommandCase{"PolarityNormalised", Make<CM_MCS_POLARITY>(1, 1, 5), "10 02 00 01 03 36 01 01 10 03 35"},
        CommandCase{"Delay", Make<CM_MCS_DELAY>(1, 5, 65280), "10 02 00 01 04 38 05 00 FF 10 03 C6"},
        CommandCase{"WorkMode", Make<CM_MCS_WORK_MODE>(1, 3, 30), "10 02 00 01 03 39 03 1E 10 03 27"},
        CommandCase{"MatrixLowByte", Make<CM_MCS_MATRIX>(1, 3, 0x105), "10 02 00 01 03 3A 03 05 10 03 3F"},
        CommandCase{"ChannelName", Make<CM_MCS_CHANNEL_NAME>(1, 3, kChName),
                    "10 02 00 01 0A 3D 03 4B 69 63 6B 00 00 00 00 10 03 1E"},
        CommandCase{"Gate", Make<CM_MCS_GATE>(1, 1, GateRecord{0, 99, 99, 0}),
                    "10 02 00 01 0A 3E 01 00 00 63 00 63 00 00 00 10 03 35"}),
    [](const auto& info) { return std::string(info.param.name); });

// Which reply answers which request, as a running chain checks it.
struct AnswerCase {
  uint8_t request;
  uint8_t reply;
  bool answers;
};

class RequestAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RequestAnswers, AsTheEditorTakesThem) {
  const AnswerCase& c = GetParam();
  // Request first, reply second: both are uint8_t, so the compiler would accept them swapped.
  EXPECT_EQ(reply::AnswersRequest(c.request, c.reply), c.answers);
}

// No name function is given, so gtest numbers these rows from 0, and a row put in the middle
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestAnswers,
    ::testing::Values(
        // Requests with a reply of their own: that one only.
        AnswerCase{cmd::CM_MCS_GET_PRESET_NAME, reply::kPresetName, true},
        AnswerCase{cmd::CM_MCS_GET_PRESET_NAME, reply::kAck, false},
        AnswerCase{cmd::CM_MCS_GET_PROGRAM_BLOCK, reply::kProgramBlock, true},
        AnswerCase{cmd::CM_MCS_GET_PROGRAM_BLOCK, cmd::CM_MCS_GET_PROGRAM_BLOCK, false},
        AnswerCase{cmd::CM_MCS_GET_PRESET_BLOCK, reply::kPresetBlock, true},
        AnswerCase{cmd::CM_MCS_DOWNLOAD, reply::kDownloadAck, true},
        AnswerCase{cmd::CM_MCS_DOWNLOAD, reply::kAck, false},
        AnswerCase{cmd::CM_MCS_READ_EEPROM, reply::kEepromHeader, true},
        AnswerCase{cmd::CM_MCS_GET_PRESET_LIST, reply::kPresetList, true},
        AnswerCase{cmd::CM_MCS_GET_PRESET_LIST, reply::kAck, false},
        AnswerCase{cmd::CM_MCS_GET_PRESET_NO, reply::kPresetNo, true},
        AnswerCase{cmd::CM_MCS_GET_LEVELS, reply::kLevels, true},
        AnswerCase{cmd::CM_MCS_GET_LEVELS, reply::kAck, false},
        AnswerCase{cmd::CM_MCS_CONNECT, reply::kLinkUp, true},
        AnswerCase{cmd::CM_MCS_GET_LOCK_STATE, reply::kLockState, true},
        // Acknowledged requests: the acknowledgement only.
        AnswerCase{cmd::CM_MCS_STORE_PRESET, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_STORE_PRESET, reply::kLinkUp, false},
        AnswerCase{cmd::CM_MCS_SELECT_PRESET, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_SELECT_PRESET, reply::kProgramBlock, false},
        AnswerCase{cmd::CM_MCS_FACTORY_RESET, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_PRESETNAME, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_KEEP_ALIVE, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_KEEP_ALIVE, reply::kLevels, false},
        // Parameter commands: whatever means nothing else, or an acknowledgement.
        AnswerCase{cmd::CM_MCS_GAIN, cmd::CM_MCS_GAIN, true},
        AnswerCase{cmd::CM_MCS_GAIN, reply::kAck, true},
        AnswerCase{cmd::CM_MCS_GAIN, 0x77, true},
        AnswerCase{cmd::CM_MCS_GAIN, reply::kLevels, false},
        AnswerCase{cmd::CM_MCS_PEQ, reply::kPresetName, false},
        AnswerCase{cmd::CM_MCS_DELAYUNIT, reply::kVersion, false},
        // No answer awaited: nothing is wrong.
        AnswerCase{cmd::CM_MCS_MCU_RESET, reply::kLevels, true}));
