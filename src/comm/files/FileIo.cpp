#include "comm/files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string ErrorText(int err) { return std::strerror(err); }
}

FileWriteResult WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string tmp = path + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return {false, ErrorText(errno)};
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return FileWriteResult{false, ErrorText(err)};
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp creates 0600; give the file the usual permissions of a new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {false, ErrorText(err)};
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {false, ErrorText(err)};
  }
  return {true, {}};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    out.insert(out.end(), buf, buf + n);
    if (out.size() > maxBytes) break;
  }
  const bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) return std::nullopt;
  return out;
}

std::string WithFileExtension(const std::string& path, const std::string& lowerExt) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string upperExt = lowerExt;
  for (char& ch : upperExt) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::size_t cut = std::string::npos;
  for (std::size_t i = path.find('.', start); i != std::string::npos; i = path.find('.', i + 1)) {
    const std::string after = path.substr(i + 1, lowerExt.size());
    if (after == lowerExt || after == upperExt) {
      cut = i;
      break;
    }
  }
  return path.substr(0, cut) + "." + lowerExt;
}
