/*
 * Renders traffic as hex text and masks bytes by their position in the frame, so `data` must begin
 * at a frame start for the mask to apply.
 */
#include "comm/link/Trace.h"

#include <cstdio>

#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/LCmd.h"

namespace devlink {

bool IsSecretByte(const uint8_t* d, std::size_t n, std::size_t i) {
  using namespace frame;
  // Requests only: they carry 0 where a reply carries the device ID.
  if (n <= kCodeIndex || d[0] != kDle || d[1] != kStx || d[2] != 0x00) return false;
  std::size_t first;
  if (d[kCodeIndex] == cmd::CM_MCS_PASS_SUBMIT)
    first = kPayloadIndex + 1;  // after the selector
  else if (d[kCodeIndex] == cmd::CM_MCS_SET_LOCK)
    first = kPayloadIndex;
  else
    return false;
  if (i >= first && i < first + 4) return true;
  // Length byte plus kOverhead is the size of the whole frame, so its last byte sits one below
  // that, even when more bytes follow.
  const std::size_t checksum = d[kLenIndex] + kOverhead - 1;
  return i == checksum;
}

std::string FormatTraceLine(std::string_view prefix, const uint8_t* data, std::size_t n) {
  std::string line(prefix);
  line.reserve(prefix.size() + 3 * n);
  // Two digits, a space and the terminator.
  char hex[4];
  for (std::size_t i = 0; i < n; ++i) {
    if (IsSecretByte(data, n, i)) {
      line += "** ";
      continue;
    }
    std::snprintf(hex, sizeof hex, "%02X ", data[i]);
    line += hex;
  }
  return line;
}

}  // namespace devlink
