/*
 * Decides from the encoded bytes alone whether a newer frame makes a waiting one redundant: the
 * codes must match, then as many leading payload bytes as that code uses to name its target.
 */
#include "comm/link/ReplaceRule.h"

#include "comm/protocol/CommandCodes.h"

namespace devlink {

int ReplaceTargetBytes(uint8_t code) {
  if (code == cmd::CM_MCS_PEQ) return 2;  // channel, band
  if (code >= cmd::CM_MCS_COMP && code <= cmd::CM_MCS_GATE) return 1;  // channel
  return 0;  // keep-alive, delay unit, preset list, levels: the code alone
}

bool Supersedes(const BSTM& waiting, const BSTM& newer) {
  using frame::kCodeIndex;
  using frame::kPayloadIndex;
  if (waiting.size() <= kCodeIndex || newer.size() <= kCodeIndex) return false;
  const uint8_t code = waiting[kCodeIndex];
  if (newer[kCodeIndex] != code) return false;
  // With n = 0 equal codes are enough; a PEQ frame for channel 3, band 1 does not replace one for
  // channel 3, band 2.
  const std::size_t n = static_cast<std::size_t>(ReplaceTargetBytes(code));
  if (waiting.size() < kPayloadIndex + n || newer.size() < kPayloadIndex + n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (waiting[kPayloadIndex + i] != newer[kPayloadIndex + i]) return false;
  return true;
}

bool IsPollFrame(const BSTM& frame) {
  if (frame.size() <= frame::kCodeIndex) return false;
  const uint8_t code = frame[frame::kCodeIndex];
  return code == cmd::CM_MCS_GET_LEVELS || code == cmd::CM_MCS_KEEP_ALIVE;
}

}  // namespace devlink
