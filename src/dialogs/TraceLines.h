#pragma once
// Lines of the traffic trace: every frame written to or read from a link, as
// hex. Plain C++ so that the link workers' threads can build them; the window
// that lists them lives on the user-interface thread.
//
//   "USB W 00  10 02 00 01 ..."   report ID, then the frame
//   "COM R 10 02 ..."  "NET RW 10 02 ..."
//
// The four password bytes of the lock commands (codes 45 and 47) never appear:
// each is shown as "**".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trace {

enum class Kind { UsbWrite, UsbRead, ComWrite, ComRead, NetWrite, NetRead, NetResend };

// "USB W %02X  " (with the report ID), "COM W ", "NET RW " ...
std::string Prefix(Kind kind, uint8_t reportId = 0);

// The prefix followed by "%02X " for each byte, password bytes masked.
std::string Line(Kind kind, const uint8_t* bytes, std::size_t count, uint8_t reportId = 0);
inline std::string Line(Kind kind, const std::vector<uint8_t>& bytes, uint8_t reportId = 0) {
  return Line(kind, bytes.data(), bytes.size(), reportId);
}

// How many bytes of a received buffer are listed: at most the frame that starts
// it (its length byte + 8), all of them when the length byte is not there.
std::size_t ListedCount(const uint8_t* bytes, std::size_t count);

// The positions (indexes into bytes) of password bytes in every lock-command
// frame that the bytes hold.
std::vector<bool> PasswordMask(const uint8_t* bytes, std::size_t count);

}  // namespace trace
