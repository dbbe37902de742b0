#pragma once
// Raw file reading and safe writing.
//
// Reading takes regular files only: a FIFO, a terminal or another device is
// refused before anything is opened for reading, so a chosen name can never
// block the caller or hand it bytes from whoever writes to it.
//
// Writing goes to a temporary file beside the file it replaces, which is
// flushed and renamed over it, so a failed write never leaves a half-written
// file where the old one was. The saved file keeps what the user set on the
// old one: a symbolic link is written through (the file it leads to is
// replaced, the link stays), and the old file's permission bits are kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/ModelParams.h"

struct FileWriteResult {
  bool ok = false;
  std::string error;  // system error text when not ok
};

FileWriteResult WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

enum class ReadStatus { Ok, CannotOpen, NotRegular, TooLarge };
struct FileBytes {
  ReadStatus status = ReadStatus::CannotOpen;
  std::vector<uint8_t> bytes;
};
// The whole file when it is a regular file of at most maxBytes bytes (by
// default no larger than any file the editor writes).
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes = models::LargestFileSize());
// Whole file, or no value when it cannot be read, is no regular file or is too large.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path,
                                                  std::size_t maxBytes = models::LargestFileSize());

// The save-dialog name rule, on the last path component only: the name up to
// the first "." followed by ext all in lower or all in upper case, then "." + ext.
// WithFileExtension("live.UNT", "unt") == "live.unt"; "live.Unt" -> "live.Unt.unt".
std::string WithFileExtension(const std::string& path, const std::string& lowerExt);
