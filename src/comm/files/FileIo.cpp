/*
 * Replaces a file's content through a temporary sibling, reads a file back under a size cap, and
 * fits a path with an extension. Failures come back as return values: the system's error text from
 * the writer, a status or no value from the readers. The write runs in a fixed order (create,
 * write, fsync, close, rename), and until the rename the target is untouched.
 */
#include "comm/files/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string ErrorText(int err) { return std::strerror(err); }
}

FileWriteResult WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A unique temporary name in the target's folder; created with the usual
  // permissions of a new file (the umask applies), never over an existing file.
  static std::atomic<unsigned> counter{0};
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return {false, ErrorText(errno)};
  }
  if (fd < 0) return {false, ErrorText(EEXIST)};
  // Every failure after the file is created ends here, so the temporary file is removed; err is
  // taken by value because close and unlink may change errno.
  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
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
    // write may take fewer bytes than asked, so the next pass resumes at done.
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  // With -1 here, fail does not close the descriptor a second time.
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
  // Make the rename itself durable.
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {true, {}};
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  FileBytes r;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return r;
  uint8_t buf[8192];
  std::size_t n;
  bool tooLarge = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    r.bytes.insert(r.bytes.end(), buf, buf + n);
    if (r.bytes.size() > maxBytes) {
      tooLarge = true;
      break;
    }
  }
  const bool bad = std::ferror(f);
  std::fclose(f);
  // A read error keeps the initial CannotOpen status, and the bytes read so far are dropped.
  if (bad) {
    r.bytes.clear();
    return r;
  }
  r.status = tooLarge ? ReadStatus::TooLarge : ReadStatus::Ok;
  if (tooLarge) r.bytes.clear();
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
