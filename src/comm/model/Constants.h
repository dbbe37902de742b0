#pragma once
// Constants shared by every unit of the editor.

#include <array>
#include <string_view>

namespace constants {

// The processor's network address until the user sets one. Loopback, so that
// nothing leaves this machine before the user names a processor.
constexpr std::string_view kDefaultDeviceAddress = "127.0.0.1";
constexpr unsigned kDefaultDeviceIp = 0x7F000001;  // the same, first octet most significant
constexpr int kNetworkPort = 9761;

constexpr int kDefaultDeviceId = 1;
constexpr int kMinDeviceId = 1;
constexpr int kMaxDeviceId = 254;

// Unit suffixes stripped from typed values, in the order they are tried.
constexpr std::array<std::string_view, 4> kDbSuffixes = {"dB", "DB", "db", "Db"};
constexpr std::array<std::string_view, 4> kMsSuffixes = {"ms", "Ms", "mS", "MS"};
constexpr std::array<std::string_view, 2> kMetreSuffixes = {"m", "M"};
constexpr std::array<std::string_view, 4> kFootSuffixes = {"ft", "Ft", "fT", "FT"};

}  // namespace constants
