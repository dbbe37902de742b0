/*
 * Turns typed arguments into request payloads, byte for byte in the order the frame carries them.
 * A command is complete once constructed, because the append calls are protected in LCmd;
 * BuildFrame then adds markers, LEN and checksum. The classes hold no fields of their own, so
 * copying one as a plain LCmd loses nothing. Values are not range-checked here: AppendU8 keeps the
 * low 8 bits and AppendU16 the low 16, so callers pass values that already fit.
 */
#pragma once
// One class per request kind. Each sets device ID, code and payload in its
// constructor and adds nothing else.

#include <cstdint>

#include "comm/model/Records.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/LCmd.h"

// Generic form for requests with zero, one or two payload bytes. Each longer constructor delegates
// to the shorter one, which keeps b1 ahead of b2.
class CM_MCS_CMD : public LCmd {
 public:
  CM_MCS_CMD(uint8_t id, uint8_t code) { SetHeader(id, code); }
  CM_MCS_CMD(uint8_t id, uint8_t code, unsigned b1) : CM_MCS_CMD(id, code) { AppendU8(b1); }
  CM_MCS_CMD(uint8_t id, uint8_t code, unsigned b1, unsigned b2) : CM_MCS_CMD(id, code, b1) { AppendU8(b2); }
};

class CM_MCS_MCU_RESET : public LCmd {
 public:
  // The cmd:: prefix is required: inside this class the bare name means the class itself, not the
  // code.
  explicit CM_MCS_MCU_RESET(uint8_t id) { SetHeader(id, cmd::CM_MCS_MCU_RESET); }
};

class CM_MCS_DELAYUNIT : public LCmd {
 public:
  CM_MCS_DELAYUNIT(uint8_t id, unsigned unit) {
    SetHeader(id, cmd::CM_MCS_DELAYUNIT);
    AppendU8(unit);
  }
};

class CM_MCS_READ_EEPROM : public LCmd {
 public:
  CM_MCS_READ_EEPROM(uint8_t id, unsigned address, unsigned count) {
    SetHeader(id, cmd::CM_MCS_READ_EEPROM);
    AppendU16(address);
    AppendU8(count);
  }
};

class CM_MCS_WRITE_EEPROM : public LCmd {
 public:
  // The data must hold at least n readable bytes, which are copied. n can be at most 251: with the
  // address and the count that makes 254 payload bytes, the most that LEN can describe.
  CM_MCS_WRITE_EEPROM(uint8_t id, unsigned address, uint8_t n, const uint8_t* data) {
    SetHeader(id, cmd::CM_MCS_WRITE_EEPROM);
    AppendU16(address);
    AppendU8(n);
    AppendBytes(data, n);
  }
};

class CM_MCS_DOWNLOAD : public LCmd {
 public:
  CM_MCS_DOWNLOAD(uint8_t id, unsigned presetIndex, unsigned block, uint8_t count, const uint8_t* data) {
    SetHeader(id, cmd::CM_MCS_DOWNLOAD);
    // The block number goes out before the preset index, the reverse of the constructor's
    // arguments.
    AppendU8(block);
    AppendU8(presetIndex);
    // No count is sent, so the data length follows from LEN: LEN minus 3. The limit for count is
    // 252.
    AppendBytes(data, count);
  }
};

class CM_MCS_PRESETNAME : public LCmd {
 public:
  CM_MCS_PRESETNAME(uint8_t id, const PresetName& name) {
    SetHeader(id, cmd::CM_MCS_PRESETNAME);
    // Always 14 bytes, blanks included, so no length is sent.
    AppendBytes(name.data(), name.size());
  }
};

using Password = std::array<uint8_t, 4>;

class CM_MCS_PASS_SUBMIT : public LCmd {
 public:
  CM_MCS_PASS_SUBMIT(uint8_t id, unsigned selector, const Password& password) {
    SetHeader(id, cmd::CM_MCS_PASS_SUBMIT);
    AppendU8(selector);
    AppendBytes(password.data(), password.size());
  }
};

class CM_MCS_SET_LOCK : public LCmd {
 public:
  CM_MCS_SET_LOCK(uint8_t id, const Password& password) {
    SetHeader(id, cmd::CM_MCS_SET_LOCK);
    AppendBytes(password.data(), password.size());
  }
};

class CM_MCS_COMP : public LCmd {
 public:
  CM_MCS_COMP(uint8_t id, unsigned channel, const CompRecord& r) {
    SetHeader(id, cmd::CM_MCS_COMP);
    // The fields are appended one by one in the order of CompRecord::Write, so a change to the
    // record's layout does not change this request by itself.
    AppendU8(channel);
    AppendU8(r.ratio);
    AppendU8(r.knee);
    AppendU16(r.attack);
    AppendU16(r.release);
    AppendU16(r.threshold);
  }
};

class CM_MCS_LOW_PASS : public LCmd {
 public:
  CM_MCS_LOW_PASS(uint8_t id, unsigned channel, unsigned freq, unsigned slope) {
    SetHeader(id, cmd::CM_MCS_LOW_PASS);
    AppendU8(channel);
    AppendU16(freq);
    AppendU8(slope);
  }
};

class CM_MCS_HIGH_PASS : public LCmd {
 public:
  CM_MCS_HIGH_PASS(uint8_t id, unsigned channel, unsigned freq, unsigned slope) {
    SetHeader(id, cmd::CM_MCS_HIGH_PASS);
    AppendU8(channel);
    AppendU16(freq);
    AppendU8(slope);
  }
};

class CM_MCS_PEQ : public LCmd {
 public:
  CM_MCS_PEQ(uint8_t id, unsigned channel, unsigned band, const EqBandRecord& r, unsigned bypass) {
    SetHeader(id, cmd::CM_MCS_PEQ);
    AppendU8(channel);
    AppendU8(band);
    AppendU16(r.gain);
    AppendU16(r.freq);
    AppendU8(r.q);
    AppendU8(r.type);
    // Bypass is not part of EqBandRecord, so the caller supplies it with every band change.
    AppendU8(bypass);
  }
};

class CM_MCS_GAIN : public LCmd {
 public:
  CM_MCS_GAIN(uint8_t id, unsigned channel, unsigned gain) {
    SetHeader(id, cmd::CM_MCS_GAIN);
    AppendU8(channel);
    // Two bytes are needed because the gain word goes up to 400, sent as 90 01 in hex.
    AppendU16(gain);
  }
};

class CM_MCS_MUTE : public LCmd {
 public:
  CM_MCS_MUTE(uint8_t id, unsigned channel, unsigned mute) {
    SetHeader(id, cmd::CM_MCS_MUTE);
    AppendU8(channel);
    AppendU8(mute);  // passed through unchanged
  }
};

class CM_MCS_POLARITY : public LCmd {
 public:
  CM_MCS_POLARITY(uint8_t id, unsigned channel, unsigned inverted) {
    SetHeader(id, cmd::CM_MCS_POLARITY);
    AppendU8(channel);
    // Any nonzero value becomes 1; a plain cast to a byte would turn 256 into 0.
    AppendU8(inverted != 0 ? 1 : 0);
  }
};

class CM_MCS_DELAY : public LCmd {
 public:
  CM_MCS_DELAY(uint8_t id, unsigned channel, unsigned samples) {
    SetHeader(id, cmd::CM_MCS_DELAY);
    AppendU8(channel);
    // The longest delay, 65280 samples, still fits 16 bits and is sent as 00 FF in hex.
    AppendU16(samples);
  }
};

class CM_MCS_WORK_MODE : public LCmd {
 public:
  CM_MCS_WORK_MODE(uint8_t id, unsigned mode, unsigned freqIndex) {
    SetHeader(id, cmd::CM_MCS_WORK_MODE);
    AppendU8(mode);
    AppendU8(freqIndex);
  }
};

class CM_MCS_MATRIX : public LCmd {
 public:
  CM_MCS_MATRIX(uint8_t id, unsigned outputChannel, unsigned mask) {
    SetHeader(id, cmd::CM_MCS_MATRIX);
    AppendU8(outputChannel);
    // Only the low eight bits go out, so a mask of 0x1FF is sent as 0xFF.
    AppendU8(mask & 0xFF);
  }
};

class CM_MCS_CHANNEL_NAME : public LCmd {
 public:
  CM_MCS_CHANNEL_NAME(uint8_t id, unsigned channel, const ChannelName& name) {
    SetHeader(id, cmd::CM_MCS_CHANNEL_NAME);
    AppendU8(channel);
    AppendBytes(name.data(), name.size());
  }
};

class CM_MCS_GATE : public LCmd {
 public:
  CM_MCS_GATE(uint8_t id, unsigned channel, const GateRecord& r) {
    SetHeader(id, cmd::CM_MCS_GATE);
    AppendU8(channel);
    AppendU16(r.attack);
    AppendU16(r.release);
    AppendU16(r.hold);
    AppendU16(r.threshold);
  }
};
