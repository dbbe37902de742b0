#include "dialogs/TraceLines.h"

#include <cstdio>

#include "comm/protocol/CommandCodes.h"
#include "comm/protocol/LCmd.h"

namespace trace {
namespace {

std::string Hex2(uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", b);
  return buf;
}

// Offset of the password in the payload of a lock command, or -1.
int PasswordOffset(uint8_t code) {
  if (code == cmd::CM_MCS_PASS_SUBMIT) return 1;  // selector, then the password
  if (code == cmd::CM_MCS_SET_LOCK) return 0;
  return -1;
}

constexpr std::size_t kPasswordBytes = 4;

}  // namespace

std::string Prefix(Kind kind, uint8_t reportId) {
  switch (kind) {
    case Kind::UsbWrite: return "USB W " + Hex2(reportId) + "  ";
    case Kind::UsbRead: return "USB R " + Hex2(reportId) + "  ";
    case Kind::ComWrite: return "COM W ";
    case Kind::ComRead: return "COM R ";
    case Kind::NetWrite: return "NET W ";
    case Kind::NetRead: return "NET R ";
    case Kind::NetResend: return "NET RW ";
  }
  return {};
}

std::vector<bool> PasswordMask(const uint8_t* bytes, std::size_t count) {
  std::vector<bool> mask(count, false);
  // Frames are found by their start marker, so a buffer holding several frames,
  // or a frame after stray bytes, is masked as well.
  for (std::size_t s = 0; s + frame::kPayloadIndex <= count; ++s) {
    if (bytes[s] != frame::kDle || bytes[s + 1] != frame::kStx) continue;
    const int offset = PasswordOffset(bytes[s + frame::kCodeIndex]);
    if (offset < 0) continue;
    const std::size_t len = bytes[s + frame::kLenIndex];
    // Only a frame long enough to carry the password is a lock request; the
    // processor's short verdict under code 45 carries none and stays readable.
    if (len < 1 || len - 1 < offset + kPasswordBytes) continue;
    const std::size_t first = s + frame::kPayloadIndex + offset;
    for (std::size_t i = first; i < first + kPasswordBytes && i < count; ++i) mask[i] = true;
  }
  return mask;
}

std::string Line(Kind kind, const uint8_t* bytes, std::size_t count, uint8_t reportId) {
  std::string line = Prefix(kind, reportId);
  const std::vector<bool> mask = PasswordMask(bytes, count);
  line.reserve(line.size() + 3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    line += mask[i] ? std::string("**") : Hex2(bytes[i]);
    line += ' ';
  }
  return line;
}

std::size_t ListedCount(const uint8_t* bytes, std::size_t count) {
  if (count <= frame::kLenIndex) return count;
  const std::size_t frameSize = bytes[frame::kLenIndex] + frame::kOverhead;
  return frameSize < count ? frameSize : count;
}

}  // namespace trace
