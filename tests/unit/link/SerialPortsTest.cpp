/*
 * Checks port listing against a throwaway tree of plain files standing in for the device and sysfs
 * directories, so the result doesn't depend on the machine's hardware.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <fstream>

#include "comm/link/SerialPorts.h"

namespace fs = std::filesystem;

TEST(SerialPorts, AdaptersFirstThenRealUartsByNumber) {
  const fs::path root = fs::temp_directory_path() / ("serial-ports-" + std::to_string(::getpid()));
  fs::create_directories(root / "dev");
  for (const char* n : {"ttyS0", "ttyS1", "ttyS10", "ttyS2", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyprintk", "tty5"})
    std::ofstream(root / "dev" / n).put('x');
  // Type 0 keeps ttyS1 out of the expected list. The USB and ACM names get no type file, yet must
  // still be listed.
  for (auto [n, type] : {std::pair{"ttyS0", 4}, {"ttyS1", 0}, {"ttyS10", 4}, {"ttyS2", 4}}) {
    fs::create_directories(root / "sys" / n);
    std::ofstream(root / "sys" / n / "type") << type << "\n";
  }
  const auto d = (root / "dev").string() + "/";
  // Numbers compare as numbers, so ttyUSB2 precedes ttyUSB10.
  EXPECT_EQ(devlink::ListSerialPorts((root / "dev").string(), (root / "sys").string()),
            (std::vector<std::string>{d + "ttyUSB2", d + "ttyUSB10", d + "ttyACM0", d + "ttyS0", d + "ttyS2",
                                      d + "ttyS10"}));
  fs::remove_all(root);
}

TEST(SerialPorts, MissingDirectoryGivesNoPorts) {
  EXPECT_TRUE(devlink::ListSerialPorts("/nonexistent-dir", "/nonexistent-dir").empty());
}
