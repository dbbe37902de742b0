#pragma once
// Raw file reading and safe writing: a file is written to a temporary file in
// the same folder, flushed and renamed over the target, so a failed write never
// leaves a half-written file where the old one was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileWriteResult {
  bool ok = false;
  std::string error;  // system error text when not ok
};

FileWriteResult WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Nothing the editor opens is larger than a few tens of kilobytes.
constexpr std::size_t kMaxFileBytes = 1 << 20;

enum class ReadStatus { Ok, CannotOpen, TooLarge };
struct FileBytes {
  ReadStatus status = ReadStatus::CannotOpen;
  std::vector<uint8_t> bytes;
};
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes = kMaxFileBytes);
// Whole file, or no value when it cannot be read or is larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

// The save-dialog name rule, on the last path component only: the name up to
// the first "." followed by ext all in lower or all in upper case, then "." + ext.
// WithFileExtension("live.UNT", "unt") == "live.unt"; "live.Unt" -> "live.Unt.unt".
std::string WithFileExtension(const std::string& path, const std::string& lowerExt);
