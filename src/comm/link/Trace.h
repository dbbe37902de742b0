#pragma once
// Lines of the traffic trace: a prefix, then "%02X " for each byte. The four
// password bytes of a lock request (codes 45 and 47), and its checksum, which
// would give away their XOR, are shown as "** ".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace devlink {

std::string FormatTraceLine(std::string_view prefix, const uint8_t* data, std::size_t n);

// True for a byte of `data` that a trace line must not show.
bool IsSecretByte(const uint8_t* data, std::size_t n, std::size_t index);

}  // namespace devlink
