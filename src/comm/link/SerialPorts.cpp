/*
 * Scans the device directory for known name families and sorts the matches by family rank, then
 * number, then path. Ports are found by name without being opened, so one in use is listed too.
 */
#include "comm/link/SerialPorts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace devlink {

namespace {

struct Family {
  const char* prefix;
  int rank;
  bool needsHardware;  // the kernel lists ttyS0..31 whether a UART is there or not
};
constexpr Family kFamilies[] = {{"ttyUSB", 0, false}, {"ttyACM", 1, false}, {"ttyS", 2, true}};

// A missing or unreadable type file counts as no UART, just as type 0 does.
bool HasUart(const std::string& sysDir, const std::string& name) {
  std::ifstream in(sysDir + "/" + name + "/type");
  int type = 0;
  return in >> type && type != 0;
}

}  // namespace

std::vector<std::string> ListSerialPorts(const std::string& devDir, const std::string& sysDir) {
  namespace fs = std::filesystem;
  std::vector<std::tuple<int, long, std::string>> found;
  std::error_code ec;
  // The error code overload makes a missing directory give an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(devDir, ec)) {
    const std::string name = entry.path().filename().string();
    for (const Family& f : kFamilies) {
      const std::string prefix = f.prefix;
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
      if (f.needsHardware && !HasUart(sysDir, name)) continue;
      // The number is compared as a number, so ttyUSB2 sorts before ttyUSB10.
      found.emplace_back(f.rank, std::stol(digits), entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& t : found) out.push_back(std::get<2>(t));
  return out;
}

}  // namespace devlink
