#pragma once
// Request codes the editor sends and reply codes it acts on.

#include <cstddef>
#include <cstdint>

namespace cmd {
// These values travel as the CODE byte of a frame, so a constant may be renamed but not
// renumbered.
constexpr uint8_t CM_MCS_MCU_RESET = 4;
constexpr uint8_t CM_MCS_CONNECT = 16;
constexpr uint8_t CM_MCS_DISCONNECT = 17;
constexpr uint8_t CM_MCS_KEEP_ALIVE = 18;
constexpr uint8_t CM_MCS_GET_VERSION = 19;
constexpr uint8_t CM_MCS_GET_PRESET_NO = 20;
constexpr uint8_t CM_MCS_DELAYUNIT = 21;
constexpr uint8_t CM_MCS_READ_EEPROM = 25;
constexpr uint8_t CM_MCS_WRITE_EEPROM = 26;
constexpr uint8_t CM_MCS_RECALL_PRESET = 32;
constexpr uint8_t CM_MCS_STORE_PRESET = 33;
constexpr uint8_t CM_MCS_GET_PRESET_LIST = 34;
constexpr uint8_t CM_MCS_FACTORY_RESET = 35;
constexpr uint8_t CM_MCS_SELECT_PRESET = 36;
constexpr uint8_t CM_MCS_DOWNLOAD = 37;
constexpr uint8_t CM_MCS_PRESETNAME = 38;
constexpr uint8_t CM_MCS_GET_PROGRAM_BLOCK = 39;
constexpr uint8_t CM_MCS_GET_PRESET_BLOCK = 40;
constexpr uint8_t CM_MCS_GET_PRESET_NAME = 41;
constexpr uint8_t CM_MCS_CHANNEL_COPY = 42;
constexpr uint8_t CM_MCS_GET_LOCK_STATE = 44;
constexpr uint8_t CM_MCS_PASS_SUBMIT = 45;
constexpr uint8_t CM_MCS_SET_LOCK = 47;
constexpr uint8_t CM_MCS_COMP = 48;
constexpr uint8_t CM_MCS_LOW_PASS = 49;
constexpr uint8_t CM_MCS_HIGH_PASS = 50;
constexpr uint8_t CM_MCS_PEQ = 51;
constexpr uint8_t CM_MCS_GAIN = 52;
constexpr uint8_t CM_MCS_MUTE = 53;
constexpr uint8_t CM_MCS_POLARITY = 54;
constexpr uint8_t CM_MCS_DELAY = 56;
constexpr uint8_t CM_MCS_WORK_MODE = 57;
constexpr uint8_t CM_MCS_MATRIX = 58;
constexpr uint8_t CM_MCS_LINK = 59;
constexpr uint8_t CM_MCS_EQ_BYPASS = 60;
constexpr uint8_t CM_MCS_CHANNEL_NAME = 61;
constexpr uint8_t CM_MCS_GATE = 62;
constexpr uint8_t CM_MCS_GET_LEVELS = 64;

// The disconnect sent to a rejected processor is addressed to every device.
constexpr uint8_t kBroadcastId = 255;

// Append flags of SendCommand.
constexpr int kReplaceable = 0;
// A request that must not give way to a later one of its kind needs this flag.
constexpr int kAppend = 1;
}  // namespace cmd

namespace reply {
constexpr uint8_t kAck = 1;
constexpr uint8_t kLinkUp = 16;
constexpr uint8_t kVersion = 19;
constexpr uint8_t kPresetNo = 20;
constexpr uint8_t kEepromHeader = 25;
constexpr uint8_t kPresetList = 34;
// Differs from its request, CM_MCS_GET_PROGRAM_BLOCK (39); among requests 36 is
// CM_MCS_SELECT_PRESET.
constexpr uint8_t kProgramBlock = 36;
constexpr uint8_t kDownloadAck = 37;
constexpr uint8_t kPresetBlock = 40;
constexpr uint8_t kPresetName = 41;
constexpr uint8_t kLockState = 44;
constexpr uint8_t kPassVerdict = 45;
constexpr uint8_t kLevels = 64;

// Shortest payload each reply must carry before any of it is read.
constexpr std::size_t MinPayload(uint8_t code) {
  // Counts payload bytes without the code: 15 for kPresetName means LEN 16 and a frame of 24
  // bytes.
  switch (code) {
    case kPresetNo: return 1;
    case kEepromHeader: return 18;
    case kPresetList: return 30;
    case kProgramBlock:
    case kPresetBlock: return 51;
    case kDownloadAck: return 1;
    case kPresetName: return 15;
    case kLockState: return 6;
    case kPassVerdict: return 2;
    case kLevels: return 37;
    // Also reached by kAck, kLinkUp and kVersion, so 0 means no minimum is set, not that the code
    // is unknown. Code that reads such a payload has to test its size itself.
    default: return 0;
  }
}

// The requests the processor answers with an acknowledgement (kAck).
constexpr bool IsAcknowledged(uint8_t request) {
  switch (request) {
    case cmd::CM_MCS_KEEP_ALIVE:
    case cmd::CM_MCS_WRITE_EEPROM:
    case cmd::CM_MCS_RECALL_PRESET:
    case cmd::CM_MCS_STORE_PRESET:
    case cmd::CM_MCS_FACTORY_RESET:
    case cmd::CM_MCS_SELECT_PRESET:
    case cmd::CM_MCS_PRESETNAME:
    case cmd::CM_MCS_CHANNEL_COPY:
      return true;
    default:
      // Parameter edits such as CM_MCS_GAIN end here, and so does CM_MCS_DOWNLOAD, which has a
      // reply code of its own, kDownloadAck.
      return false;
  }
}

// The replies the editor acts on (any other code it ignores).
constexpr bool HasMeaning(uint8_t code) {
  switch (code) {
    case kAck:
    case kLinkUp:
    case kVersion:
    case kPresetNo:
    case kEepromHeader:
    case kPresetList:
    case kProgramBlock:
    case kDownloadAck:
    case kPresetBlock:
    case kPresetName:
    case kLockState:
    case kPassVerdict:
    case kLevels:
      return true;
    default:
      return false;
  }
}

// Whether a reply of `code` is an answer to `request` the editor can take:
// the reply it acts on for that request; for a request whose answer it does
// not read (the parameter commands), an acknowledgement or any reply that means
// nothing else to it; anything for a request that awaits no answer.
constexpr bool AnswersRequest(uint8_t request, uint8_t code) {
  if (IsAcknowledged(request)) return code == kAck;
  switch (request) {
    case cmd::CM_MCS_CONNECT: return code == kLinkUp;
    case cmd::CM_MCS_GET_VERSION: return code == kVersion;
    case cmd::CM_MCS_GET_PRESET_NO: return code == kPresetNo;
    case cmd::CM_MCS_READ_EEPROM: return code == kEepromHeader;
    case cmd::CM_MCS_GET_PRESET_LIST: return code == kPresetList;
    case cmd::CM_MCS_DOWNLOAD: return code == kDownloadAck;
    case cmd::CM_MCS_GET_PROGRAM_BLOCK: return code == kProgramBlock;
    case cmd::CM_MCS_GET_PRESET_BLOCK: return code == kPresetBlock;
    case cmd::CM_MCS_GET_PRESET_NAME: return code == kPresetName;
    case cmd::CM_MCS_GET_LOCK_STATE: return code == kLockState;
    case cmd::CM_MCS_PASS_SUBMIT: return code == kPassVerdict;
    case cmd::CM_MCS_GET_LEVELS: return code == kLevels;
    case cmd::CM_MCS_MCU_RESET:
    case cmd::CM_MCS_DISCONNECT:
    case cmd::CM_MCS_SET_LOCK:
      return true;
    default:
      return code == kAck || !HasMeaning(code);
  }
}

}  // namespace reply
