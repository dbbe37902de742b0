#include "comm/files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  FileBytes r;
  // The name is looked at first: a FIFO, a terminal or a device is not even
  // opened (opening one may block, or do something to the device).
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return r;
  if (!S_ISREG(named.st_mode)) {
    r.status = ReadStatus::NotRegular;
    return r;
  }
  if (static_cast<std::uintmax_t>(named.st_size) > maxBytes) {
    r.status = ReadStatus::TooLarge;
    return r;
  }
  // Opened without waiting, in case the name was given to something else
  // meanwhile; what was opened must be the regular file looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return r;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(named, opened)) {
    ::close(fd);
    r.status = ReadStatus::NotRegular;
    return r;
  }
  // Read to the end, in case the file grew since it was looked at; a byte
  // past the limit refuses it.
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(named.st_size));
  uint8_t chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > maxBytes) {
      ::close(fd);
      r.status = ReadStatus::TooLarge;
      return r;
    }
  }
  ::close(fd);
  r.bytes = std::move(bytes);
  r.status = ReadStatus::Ok;
  return r;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileBytes r = ReadFileBytes(path, maxBytes);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.bytes);
}

std::string WithFileExtension(const std::string& path, const std::string& lowerExt) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string upperExt = lowerExt;
  for (char& ch : upperExt) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::size_t cut = std::string::npos;
  // For "my.mix.UNT" and "unt", the dot at 2 is followed by "mix" and the one at 6 by "UNT", so
  // cut is 6 and the result "my.mix.unt". Without a match cut stays npos, which keeps the whole
  // path.
  for (std::size_t i = path.find('.', start); i != std::string::npos; i = path.find('.', i + 1)) {
    const std::string after = path.substr(i + 1, lowerExt.size());
    if (after == lowerExt || after == upperExt) {
      cut = i;
      break;
    }
  }
  return path.substr(0, cut) + "." + lowerExt;
}
