/*
 * Replays an encoded request against a unit model by undoing the frame layout by hand: the command
 * code is at byte 5, the payload starts at byte 6, and the last three bytes are the trailer and
 * the checksum. The code picks the setter and fixed payload offsets supply its arguments. Neither
 * the length byte nor the checksum is consulted, so the caller must pass a complete frame.
 */
#pragma once
// Applies request frames to a unit model the way a processor would store them:
// an independent reading of the command payloads, used to check that what the
// editor sends reproduces its image.

#include "comm/model/LUnitControl.h"
#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/LCmd.h"

inline void ApplyFrame(LUnitControl& u, const BSTM& frame) {
  const auto& p = std::vector<uint8_t>(frame.begin() + 6, frame.end() - 3);
  // Words travel low byte first: 18 01 gives 0x18 | (0x01 << 8) = 280.
  auto u16 = [&](int i) { return static_cast<unsigned>(p[i] | (p[i + 1] << 8)); };
  switch (frame[5]) {
    case cmd::CM_MCS_PRESETNAME: {
      PresetName n;
      std::copy(p.begin(), p.begin() + 14, n.begin());
      u.SetCurrentPresetName(n);
      break;
    }
    case cmd::CM_MCS_CHANNEL_NAME: {
      ChannelName n;
      std::copy(p.begin() + 1, p.begin() + 9, n.begin());
      u.StoreChannelName(p[0], n);
      break;
    }
    case cmd::CM_MCS_GATE: u.SetGate(p[0], GateRecord{static_cast<uint16_t>(u16(1)), static_cast<uint16_t>(u16(3)), static_cast<uint16_t>(u16(5)), static_cast<uint16_t>(u16(7))}); break;
    case cmd::CM_MCS_COMP: u.SetComp(p[0], CompRecord{p[1], p[2], static_cast<uint16_t>(u16(3)), static_cast<uint16_t>(u16(5)), static_cast<uint16_t>(u16(7))}); break;
    case cmd::CM_MCS_HIGH_PASS: u.SetHighPass(p[0], u16(1), p[3]); break;
    case cmd::CM_MCS_LOW_PASS: {
      CrossoverRecord x;
      x.lpFreq = static_cast<uint16_t>(u16(1));
      x.lpSlope = p[3];
      u.SetLowPass(p[0], x);
      break;
    }
    // The ninth payload byte lies outside the band record and goes to SetBand as a separate
    // argument.
    case cmd::CM_MCS_PEQ: u.SetBand(p[0], p[1], EqBandRecord{static_cast<uint16_t>(u16(2)), static_cast<uint16_t>(u16(4)), p[6], p[7]}, p[8]); break;
    case cmd::CM_MCS_GAIN: u.SetGain(p[0], u16(1)); break;
    case cmd::CM_MCS_MUTE: u.SetMute(p[0], p[1]); break;
    case cmd::CM_MCS_POLARITY: u.SetPolarity(p[0], p[1]); break;
    case cmd::CM_MCS_DELAY: u.SetDelay(p[0], u16(1)); break;
    case cmd::CM_MCS_MATRIX: u.SetRoute(p[0], p[1]); break;
    case cmd::CM_MCS_LINK: u.SetLink(p[0], p[1]); break;
    // Commands without a case, such as connect or keep-alive, leave the model unchanged.
    default: break;
  }
}
