#pragma once
// The serial ports of this machine, as device paths, in the order a scan tries
// them: USB adapters first, then the motherboard's ports, each by number.

#include <string>
#include <vector>

namespace devlink {

// `devDir` and `sysDir` are parameters so tests can point them at a fixture.
std::vector<std::string> ListSerialPorts(const std::string& devDir = "/dev",
                                         const std::string& sysDir = "/sys/class/tty");

}  // namespace devlink
