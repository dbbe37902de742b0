// The safe write: a temporary file beside the file to replace, written,
// flushed, given the old file's permission bits and renamed over it.

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "comm/files/FileIo.h"

namespace {

std::string ErrorText(int err) { return std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a save of `path` lands: the name itself, or the file its symbolic
// links lead to (a link that leads nowhere yet leads to the file it names).
struct SaveTarget {
  std::string path;
  bool exists = false;
  struct stat st {};
};

// The kernel's rule for links in a shared folder (sticky and writable by
// all, like /tmp): a link there is followed only when it belongs to the user
// or to the folder's owner, so a link someone else planted never redirects
// the save.
bool MayFollow(const std::string& link, const struct stat& linkSt) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || linkSt.st_uid == ::geteuid() || linkSt.st_uid == folder.st_uid;
}

int ResolveTarget(const std::string& path, SaveTarget& out) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  std::string p = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      out.path = p;
      out.exists = false;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      out.path = p;
      out.exists = true;
      out.st = st;
      return 0;
    }
    if (!MayFollow(p, st)) return EACCES;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == sizeof buf) return ENAMETOOLONG;
    const std::string to(buf, static_cast<std::size_t>(n));
    p = !to.empty() && to.front() == '/' ? to : FolderOf(p) + "/" + to;
  }
  return ELOOP;
}

// A short name nobody can guess: the same length whatever the target's name,
// so a target of the longest name a folder allows can still be saved.
std::string TemporaryName() {
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    std::random_device device;
    bits = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name = ".save-";
  for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
  return name + ".tmp";
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  SaveTarget target;
  if (const int err = ResolveTarget(path, target)) return {false, ErrorText(err)};
  if (target.exists && S_ISDIR(target.st.st_mode)) return {false, ErrorText(EISDIR)};
  // A FIFO or a device under the name is not replaced by a file.
  if (target.exists && !S_ISREG(target.st.st_mode)) return {false, "not a regular file"};

  // Created exclusively, so nothing planted under the name is ever followed
  // or written into. A file that replaces another is private until it has
  // the old file's permission bits; a new one gets the usual 0666 less the
  // umask (or what the folder's default access list says).
  const std::string folder = FolderOf(target.path);
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = folder + "/" + TemporaryName();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, target.exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return {false, ErrorText(errno)};
  }
  if (fd < 0) return {false, ErrorText(EEXIST)};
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
    done += static_cast<std::size_t>(n);
  }
  if (target.exists) {
    // Only a change is asked for: a file system without Unix permissions
    // (a memory stick) shows the same bits on both files and refuses a change.
    const mode_t keep = target.st.st_mode & 0777;
    struct stat now {};
    if (::fstat(fd, &now) != 0) return fail(errno);
    if ((now.st_mode & 07777) != keep && ::fchmod(fd, keep) != 0) return fail(errno);
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(tmp.c_str(), target.path.c_str()) != 0) return fail(errno);
  // Make the rename itself durable.
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {true, {}};
}
