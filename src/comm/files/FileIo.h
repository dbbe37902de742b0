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

// Whole file, or no value when it cannot be read. Files larger than maxBytes are
// not read (nothing the editor opens is larger than a few tens of kilobytes).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes = 1 << 20);

// The save-dialog name rule, on the last path component only: the name up to
// the first "." followed by ext all in lower or all in upper case, then "." + ext.
// WithFileExtension("live.UNT", "unt") == "live.unt"; "live.Unt" -> "live.Unt.unt".
std::string WithFileExtension(const std::string& path, const std::string& lowerExt);
