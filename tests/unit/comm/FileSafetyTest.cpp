// Reading takes regular files only, at once; saving keeps what the user set on
// the file it replaces and never leaves it half written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <set>

#include "TempFolder.h"
#include "comm/files/UnitFiles.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Byte i is i * 7 + seed, cut to eight bits. As 7 is odd, the values repeat only after 256 bytes,
// so lost or shifted pieces seldom go unnoticed in a comparison. Pattern(3, 1) gives 1, 8, 15.
Bytes Pattern(std::size_t n, uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + seed);
  return b;
}

// Writes a file with exactly the given mode. False means that some step failed, possibly with the
// file already made or emptied.
bool Put(const std::string& path, const Bytes& bytes, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // One write must take everything; a short write counts as a failure.
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // close comes first in the chain so that the descriptor is released even when the write failed.
  // The mode is set by a separate call because the umask would cut bits from a mode given to open:
  // 0664 under 077 would end as 0600.
  return ::close(fd) == 0 && ok && ::fchmodat(AT_FDCWD, path.c_str(), mode, 0) == 0;
}

// Read without the code under test.
Bytes Get(const std::string& path) {
  // O_NONBLOCK keeps the check itself from waiting should the path turn out to be a fifo.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  Bytes b;
  // A file that cannot be opened gives the same empty result as an empty file. The comparisons
  // here are with patterns of 804 bytes, so neither can pass for one.
  if (fd < 0) return b;
  uint8_t chunk[4096];
  // Stops at the end of the file (0) and at an error (-1) alike, keeping what was read until then.
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) b.insert(b.end(), chunk, chunk + n);
  ::close(fd);
  return b;
}

// Uses lstat, so a link reports its own mode and not its target's. The mask keeps the permission,
// set-id and sticky bits and drops the file type. A missing path gives 0, as a file of mode 0
// would.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Two names with the same number on one file system are the same file, which is how the hard link
// case tells a replaced file from one written in place. Gives 0 when the path is missing.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every name under the folder, relative to it, links not followed.
std::set<std::string> Tree(const std::string& folder) {
  // A set makes the comparison independent of the order in which the folder lists its entries.
  // Folders count as names too: a file real/target.prs adds both "real" and "real/target.prs".
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.insert(e.path().lexically_relative(folder).string());
  return names;
}

// Sets the umask for a scope and puts the former one back at its end. The umask belongs to the
// whole process, so without the restoring one case would change the modes that later cases see.
class Umask {
 public:
  // umask returns the mask it replaces, so setting the new one and keeping the old one is a single
  // call.
  explicit Umask(mode_t m) : old_(::umask(m)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

// --- reading

namespace {

struct ReadCase {
  const char* name;
  // Makes what the path names; `release` frees a read that waits on it (and
  // is called at the end in any case).
  std::function<std::string(TempFolder&, std::function<void()>& release)> make;
  ReadStatus expected;
  // Stays 0 for the failing kinds, which makes the test demand that a refused read hands back no
  // bytes.
  std::size_t size = 0;  // bytes read when Ok
};

// gtest finds this by the argument's namespace and prints the case by its name; it has to stay in
// the same namespace as ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Also called by the case with a link to a fifo, which passes its own `release` on to be filled in
// here.
std::string Fifo(TempFolder& dir, std::function<void()>& release) {
  const std::string path = dir.file("fifo.prs");
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // A reader that waits in open is released by a writer that comes and goes.
  release = [path] {
    // With O_NONBLOCK this open fails at once when no reader is there, so calling it after a read
    // that never waited does no harm. The path is captured by copy because the function outlives
    // this call.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  };
  return path;
}

class FileRead : public ::testing::TestWithParam<ReadCase> {
 protected:
  // gtest builds a new fixture for each case, so each one starts in an empty folder of its own.
  TempFolder dir;
};

TEST_P(FileRead, OnlyARegularFileIsReadAndNothingWaits) {
  // Cases with nothing to free leave this as it is. It must hold a function, since calling an
  // empty std::function throws.
  std::function<void()> release = [] {};
  const std::string path = GetParam().make(dir, release);
  // launch::async forces a thread of its own. A deferred call would start only in get(), and
  // wait_for would never report it ready.
  auto read = std::async(std::launch::async, [&] { return ReadFileBytes(path); });
  // Generous: a read that waits at all waits for ever.
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // The failure is recorded without leaving the test: the future's destructor waits for the
    // thread, so a stuck read has to be freed first. The release is repeated because one attempt
    // may come before the reader is waiting.
    ADD_FAILURE() << "the read waits on " << path;
    while (read.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) release();
  }
  const FileBytes r = read.get();
  // Must follow the read. For the terminal case it closes the master side, and done earlier that
  // would take the terminal away before it was looked at.
  release();
  EXPECT_EQ(r.status, GetParam().expected);
  EXPECT_EQ(r.bytes.size(), GetParam().size);
}

// The two size cases sit on either side of the limit: LargestFileSize() bytes are read whole, one
// more gives TooLarge. NotRegular is expected for things that exist but are no plain file,
// CannotOpen for a missing path.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileRead,
    ::testing::Values(
        ReadCase{"ARegularFile",
                 [](TempFolder& d, auto&) {
                   Put(d.file("a.prs"), Pattern(804, 1));
                   return d.file("a.prs");
                 },
                 ReadStatus::Ok, 804},
        ReadCase{"ALinkToARegularFile",
                 [](TempFolder& d, auto&) {
                   // The link's target is relative, so it is looked up in the folder that holds
                   // the link, not in the test's working folder.
                   Put(d.file("a.prs"), Pattern(804, 1));
                   ::symlink("a.prs", d.file("link.prs").c_str());
                   return d.file("link.prs");
                 },
                 ReadStatus::Ok, 804},
        ReadCase{"TheLargestFileTheEditorWrites",
                 [](TempFolder& d, auto&) {
                   Put(d.file("big.unt"), Pattern(static_cast<std::size_t>(models::LargestFileSize()), 2));
                   return d.file("big.unt");
                 },
                 ReadStatus::Ok, static_cast<std::size_t>(models::LargestFileSize())},
        ReadCase{"OneByteLarger",
                 [](TempFolder& d, auto&) {
                   // No size is given for this case, so a read cut off at the limit would fail it
                   // just as an Ok would.
                   Put(d.file("big.unt"), Pattern(static_cast<std::size_t>(models::LargestFileSize()) + 1, 2));
                   return d.file("big.unt");
                 },
                 ReadStatus::TooLarge},
        ReadCase{"AFifoNobodyWritesTo", Fifo, ReadStatus::NotRegular},
        ReadCase{"ALinkToAFifo",
                 [](TempFolder& d, auto& release) {
                   ::symlink(Fifo(d, release).c_str(), d.file("link.prs").c_str());
                   return d.file("link.prs");
                 },
                 ReadStatus::NotRegular},
        ReadCase{"ATerminal",
                 [](TempFolder&, auto& release) {
                   // A pseudo-terminal nobody types into; closing its other
                   // side ends a read that waits on it.
                   const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
                   EXPECT_GE(master, 0);
                   EXPECT_EQ(::grantpt(master), 0);
                   // The slave side can be opened only after grantpt and unlockpt; without them
                   // the read might fail to open it and never meet a terminal.
                   EXPECT_EQ(::unlockpt(master), 0);
                   // ptsname returns a pointer into a static buffer, so the name is copied at
                   // once.
                   const std::string slave = ::ptsname(master);
                   // The descriptor sits behind a shared pointer because the std::function may be
                   // copied and is called more than once. After the first call it is -1 for all
                   // copies, so no descriptor is closed twice.
                   release = [fd = std::make_shared<int>(master)] {
                     if (*fd >= 0) ::close(*fd);
                     *fd = -1;
                   };
                   return slave;
                 },
                 ReadStatus::NotRegular},
        ReadCase{"ADevice", [](TempFolder&, auto&) { return std::string("/dev/zero"); }, ReadStatus::NotRegular},
        ReadCase{"AFolder",
                 [](TempFolder& d, auto&) {
                   // On Linux a folder can be opened for reading and only the read itself fails,
                   // so success in opening does not yet show a regular file.
                   fs::create_directory(d.file("folder.prs"));
                   return d.file("folder.prs");
                 },
                 ReadStatus::NotRegular},
        ReadCase{"NothingThere", [](TempFolder& d, auto&) { return d.file("missing.prs"); }, ReadStatus::CannotOpen}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Runs apart from the cases above, whose suite is called Kinds/FileRead, and so makes its own
// folder. It checks that the refusal reaches callers of the preset and unit readers as NotRegular,
// not as a complaint about the content.
TEST(FileRead, TheFileReadersReportWhatIsNoFile) {
  TempFolder dir;
  EXPECT_EQ(ReadPresetFile(dir.path(), models::Ht5522()).error, FileReadError::NotRegular);
  // /dev/zero never reaches an end, so a reader that first collected all bytes would not return.
  EXPECT_EQ(ReadUnitFile("/dev/zero", models::Ht5533()).error, FileReadError::NotRegular);
}

// --- saving

namespace {

// Both have 804 bytes, so a size alone cannot tell them apart, but they differ at each position:
// the first bytes are 0x10 and 0x80. A mixture of old and new therefore equals neither.
const Bytes kOld = Pattern(804, 0x10);
const Bytes kNew = Pattern(804, 0x80);

using SaveFn = std::function<FileWriteResult(const std::string&, const Bytes&)>;

// Runs the save in the test's own process; SaveCase uses it unless a case names another function.
FileWriteResult SaveHere(const std::string& path, const Bytes& bytes) { return WriteFileAtomically(path, bytes); }

// Runs the save in a child process set up by `limit`, which returns false when
// it cannot be set up there; `after` checks there what the save left (the
// child may see a file system of its own), and a wrong verdict is added to
// the error text.
FileWriteResult SaveInChild(const std::function<bool()>& limit, const std::string& path, const Bytes& bytes,
                            const std::function<bool()>& after = [] { return true; }) {
  // The pipe carries the child's result back, since nothing the child changes in its memory after
  // the fork is seen by the parent.
  int fds[2];
  if (::pipe(fds) != 0) return {false, "no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The first character tells the outcome: S for not set up, 1 for saved, 0 for failed, with the
    // error text after the last two. A refused save might send "0File too large", which the parent
    // turns into {false, "File too large"}.
    std::string out = "S";
    if (limit()) {
      const FileWriteResult r = WriteFileAtomically(path, bytes);
      out = (r.ok ? "1" : "0") + r.error;
      // The verdict leaves the first character alone and only lengthens the error, so it shows
      // where a caller compares the exact text.
      if (!after()) out += "\n(what the save left is wrong)";
    }
    // The short text fits into the pipe, so the child does not wait for the parent. It then leaves
    // by _exit, which skips destructors and exit handlers: the copied TempFolder must not remove
    // the folder the parent still uses.
    const ssize_t ignored = ::write(fds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent has just closed its own writing end; with that open, the loop below would never see
  // the end of the data.
  std::string in;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) in.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  // The child is collected only after the pipe is read to its end. Its exit status is not looked
  // at: the text alone decides.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Nothing at all arrives when the fork failed or the child ended before its report, and both
  // count as not set up.
  if (in.empty() || in[0] == 'S') return {false, "could not be set up"};
  return {in[0] == '1', in.substr(1)};
}

// A disk that takes only a few hundred bytes more: the process may not make a
// file larger than that (the way the write fails on a full disk, for any user).
FileWriteResult SaveOnAFullDisk(const std::string& path, const Bytes& bytes) {
  // Needs the child process because the limit and the ignored signal would otherwise stay in force
  // for the tests that follow, and an ordinary user cannot raise a hard limit again.
  return SaveInChild(
      [] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 300 bytes. Of the 804 bytes a first write can still take
        // 300, and the next one fails with EFBIG. The signal is ignored beforehand because by
        // default SIGXFSZ would end the process instead.
        const rlimit small{300, 300};
        return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
      },
      path, bytes);
}

struct SaveCase {
  const char* name;
  // Makes the folder's content; returns the path the save is asked to write.
  std::function<std::string(TempFolder&)> prepare;
  // What must hold after the save.
  std::function<void(TempFolder&, const FileWriteResult&)> check;
  // The last three fields are filled by position, so a case that needs its own `save` has to spell
  // out the umask before it.
  mode_t umask = 022;
  SaveFn save = SaveHere;
  // Set where the preparation gives a file to another user, which an ordinary user may not do.
  bool needsRoot = false;
};

// Prints a case by its name, as the function for ReadCase does.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

void Saved(const FileWriteResult& r) { EXPECT_TRUE(r.ok) << r.error; }
// Asks for some error text but not for its wording; the cases that care compare it themselves.
void Refused(const FileWriteResult& r) {
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty()) << "a failure says why";
}

class FileSave : public ::testing::TestWithParam<SaveCase> {
 protected:
  TempFolder dir;
};

// Prepares the folder, lists it, saves kNew, lists it again and leaves the rest to the case's own
// check. The rules tested here hold for all cases, whichever way the save ends.
TEST_P(FileSave, KeepsWhatTheUserSetAndReportsEveryFailure) {
  const SaveCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs another user's link: runs as root only";
  // Declared outside the block because the check needs it after the umask has been put back.
  FileWriteResult result;
  {
    // Has to cover the save, as the mode of a new file depends on it.
    const Umask mask(c.umask);
    const std::string path = c.prepare(dir);
    // Taken after the preparation, so that the planted files and links count as there before.
    const std::set<std::string> before = Tree(dir.path());
    result = c.save(path, kNew);
    // No temporary file is left behind, whatever happened.
    std::set<std::string> after = Tree(dir.path());
    for (const std::string& name : after) EXPECT_EQ(name.find(".save-"), std::string::npos) << name;
    // Compares names only; that the old content survived is for the case's check to show.
    if (!result.ok) {
      EXPECT_EQ(after, before) << "a failed save changes nothing";
    }
  }
  c.check(dir, result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSave,
    ::testing::Values(
        SaveCase{"AReplacedFileKeepsMode0600",
                 [](TempFolder& d) {
                   // Stricter than what a new file would get here: a replacement made with the
                   // usual mode would end as 0644 and open the file to others.
                   Put(d.file("secret.prs"), kOld, 0600);
                   return d.file("secret.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(Get(d.file("secret.prs")), kNew);
                   EXPECT_EQ(ModeOf(d.file("secret.prs")), 0600u);
                 }},
        SaveCase{"AReplacedFileKeepsItsModeWhateverTheUmask",
                 [](TempFolder& d) {
                   // Under the umask 077 a file created with mode 0664 comes out as 0600, so the
                   // expected 0664 can only come from setting the mode explicitly.
                   Put(d.file("shared.unt"), kOld, 0664);
                   return d.file("shared.unt");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(ModeOf(d.file("shared.unt")), 0664u);
                 },
                 077},
        SaveCase{"ANewFileGetsTheUsualModeLessTheUmask", [](TempFolder& d) { return d.file("new.prs"); },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(Get(d.file("new.prs")), kNew);
                   // The usual mode 0666 less the umask 027 leaves 0640.
                   EXPECT_EQ(ModeOf(d.file("new.prs")), 0640u);
                 },
                 027},
        SaveCase{"ASymlinkIsWrittenThroughAndStays",
                 [](TempFolder& d) {
                   fs::create_directory(d.file("real"));
                   Put(d.file("real/target.prs"), kOld, 0640);
                   ::symlink("real/target.prs", d.file("link.prs").c_str());
                   return d.file("link.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_TRUE(fs::is_symlink(d.file("link.prs")));
                   EXPECT_EQ(fs::read_symlink(d.file("link.prs")), "real/target.prs");
                   EXPECT_EQ(Get(d.file("real/target.prs")), kNew);
                   EXPECT_EQ(ModeOf(d.file("real/target.prs")), 0640u);
                   // The full list shows that nothing stray is left beside the link or beside its
                   // target.
                   EXPECT_EQ(Tree(d.path()), (std::set<std::string>{"link.prs", "real", "real/target.prs"}));
                 }},
        SaveCase{"AChainOfLinksEndsAtTheLastFile",
                 [](TempFolder& d) {
                   fs::create_directories(d.file("x/y"));
                   // The chain mixes both kinds of link: a.prs names x/b.prs by its full path, and
                   // b.prs names y/show.prs relative to x. Looked up from the folder of a.prs,
                   // that second step would miss the file.
                   Put(d.file("x/y/show.prs"), kOld, 0600);
                   ::symlink((d.path() + "/x/b.prs").c_str(), d.file("a.prs").c_str());
                   ::symlink("y/show.prs", d.file("x/b.prs").c_str());
                   return d.file("a.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_TRUE(fs::is_symlink(d.file("a.prs")));
                   EXPECT_TRUE(fs::is_symlink(d.file("x/b.prs")));
                   EXPECT_EQ(Get(d.file("x/y/show.prs")), kNew);
                   EXPECT_EQ(ModeOf(d.file("x/y/show.prs")), 0600u);
                 }},
        SaveCase{"ALinkThatLeadsNowhereMakesItsFile",
                 [](TempFolder& d) {
                   ::symlink("made.prs", d.file("link.prs").c_str());
                   return d.file("link.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   // The link has to stay a link and the file appear under the name it points to,
                   // with the mode of a new file: 0666 less 022 is 0644.
                   EXPECT_TRUE(fs::is_symlink(d.file("link.prs")));
                   EXPECT_EQ(Get(d.file("made.prs")), kNew);
                   EXPECT_EQ(ModeOf(d.file("made.prs")), 0644u);
                 }},
        SaveCase{"AHardLinkedFileIsReplacedUnderTheSavedNameOnly",
                 [](TempFolder& d) {
                   Put(d.file("a.prs"), kOld, 0640);
                   ::link(d.file("a.prs").c_str(), d.file("b.prs").c_str());
                   return d.file("a.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(Get(d.file("a.prs")), kNew);
                   EXPECT_EQ(ModeOf(d.file("a.prs")), 0640u);
                   EXPECT_EQ(Get(d.file("b.prs")), kOld) << "the other name keeps the old file whole";
                   // Different inodes show that a.prs became a new file. Writing into the old one
                   // would have changed b.prs as well.
                   EXPECT_NE(InodeOf(d.file("a.prs")), InodeOf(d.file("b.prs")));
                 }},
        SaveCase{"ANewFileOf250Bytes", [](TempFolder& d) { return d.file(std::string(246, 'n') + ".prs"); },
                 [](TempFolder& d, const FileWriteResult& r) {
                   // The name has 246 + 4 = 250 bytes, and Linux file systems commonly allow 255,
                   // so a temporary name made by adding more than five bytes to it could not be
                   // created.
                   Saved(r);
                   EXPECT_EQ(Get(d.file(std::string(246, 'n') + ".prs")), kNew);
                 }},
        SaveCase{"AReplacedFileOf255Bytes",
                 [](TempFolder& d) {
                   // 251 + 4 = 255 bytes leaves no room to add even one.
                   const std::string name = std::string(251, 'r') + ".unt";
                   Put(d.file(name), kOld, 0600);
                   return d.file(name);
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(Get(d.file(std::string(251, 'r') + ".unt")), kNew);
                   EXPECT_EQ(ModeOf(d.file(std::string(251, 'r') + ".unt")), 0600u);
                 }},
        SaveCase{"PlantedNamesDoNotStopTheSaveAndAreNotFollowed",
                 [](TempFolder& d) {
                   Put(d.file("show.prs"), kOld);
                   Put(d.file("victim"), kOld);
                   // Every name of the old pattern (name, pid, counter), as
                   // folders and as links to a file of someone else's.
                   for (int n = 0; n < 200; ++n) {
                     // Odd numbers become folders and even ones links to victim, a hundred of
                     // each. The process id is the right one because this case saves in the test's
                     // own process.
                     const std::string planted =
                         d.file("show.prs.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
                     if (n % 2) fs::create_directory(planted);
                     else ::symlink(d.file("victim").c_str(), planted.c_str());
                   }
                   return d.file("show.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Saved(r);
                   EXPECT_EQ(Get(d.file("show.prs")), kNew);
                   EXPECT_EQ(Get(d.file("victim")), kOld);
                   // The 200 planted names, show.prs and victim: none was removed and none was
                   // added.
                   EXPECT_EQ(Tree(d.path()).size(), 202u);
                 }},
        SaveCase{"AFullDiskIsReportedAndTheOldFileStaysWhole",
                 [](TempFolder& d) {
                   Put(d.file("keep.prs"), kOld, 0600);
                   return d.file("keep.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Refused(r);
                   // EFBIG is what the file size limit yields, so the system's own reason has to
                   // come through unchanged.
                   EXPECT_EQ(r.error, std::strerror(EFBIG));
                   EXPECT_EQ(Get(d.file("keep.prs")), kOld);
                   EXPECT_EQ(ModeOf(d.file("keep.prs")), 0600u);
                 },
                 022, SaveOnAFullDisk},
        SaveCase{"AFolderIsNotReplaced",
                 [](TempFolder& d) {
                   // The folder is not empty, so the check can see that its content survived as
                   // well.
                   fs::create_directories(d.file("taken.prs/inside"));
                   return d.file("taken.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Refused(r);
                   EXPECT_TRUE(fs::is_directory(d.file("taken.prs/inside")));
                 }},
        SaveCase{"AFifoIsNotReplaced",
                 [](TempFolder& d) {
                   ::mkfifo(d.file("fifo.prs").c_str(), 0600);
                   // Opening this fifo for writing in the ordinary way would wait for a reader
                   // that never comes, so the save has to refuse it without such an open.
                   return d.file("fifo.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Refused(r);
                   EXPECT_TRUE(fs::is_fifo(d.file("fifo.prs")));
                 }},
        SaveCase{"ALinkSomeoneElsePlantedInASharedFolderIsNotFollowed",
                 [](TempFolder& d) {
                   // A folder like /tmp; the link belongs to another user.
                   fs::create_directory(d.file("shared"));
                   ::chmod(d.file("shared").c_str(), 01777);
                   Put(d.file("victim.prs"), kOld, 0600);
                   ::symlink(d.file("victim.prs").c_str(), d.file("shared/show.prs").c_str());
                   // lchown changes the owner of the link itself; chown would follow it and give
                   // away victim.prs instead.
                   EXPECT_EQ(::lchown(d.file("shared/show.prs").c_str(), 65534, 65534), 0);
                   return d.file("shared/show.prs");
                 },
                 [](TempFolder& d, const FileWriteResult& r) {
                   Refused(r);
                   EXPECT_EQ(Get(d.file("victim.prs")), kOld);
                   EXPECT_TRUE(fs::is_symlink(d.file("shared/show.prs")));
                 },
                 022, SaveHere, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A file system that is really full (a small one of the test's own, in a
// mount namespace: for root, or for any user where user namespaces are open).
TEST(FileSave, AFullFileSystemIsReportedAndTheOldFileStaysWhole) {
  // Only the mount point: the child lays its small file system over this folder, while the parent
  // goes on seeing the empty folder beneath and removes it at the end.
  TempFolder dir;
  const std::string folder = dir.path();
  const FileWriteResult r = SaveInChild(
      [&] {
        // Read before unshare, since in a new user namespace without a map the process no longer
        // sees its own ids.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid != 0) {
          // An ordinary user may mount only inside a user namespace of its own, so both are asked
          // for together. A new user namespace needs a process with a single thread, which the
          // forked child is.
          if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
          // Sends the text in a single write, because the kernel takes an id map only whole and
          // only once.
          const auto put = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            return ok;
          };
          // The order matters: an ordinary user may write gid_map only after setgroups has been
          // denied. For the user id 1000 the map reads "0 1000 1": id 0 inside stands for 1000
          // outside, for one id.
          if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
              !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
        } else if (::unshare(CLONE_NEWNS) != 0) {
          return false;
        }
        // Makes all mounts private first, so that the one below does not spread out of this
        // namespace to the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return false;
        // Written before the filler, while there is still room.
        if (!Put(folder + "/keep.prs", kOld, 0600)) return false;
        // Everything else is taken.
        const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const Bytes page(4096, 0);
        // Goes on until a write fails for want of space. With pages of 4096 bytes, 64k is 16
        // pages: keep.prs takes one and the filler the others.
        while (::write(fd, page.data(), page.size()) > 0) {
        }
        ::close(fd);
        return true;
      },
      folder + "/keep.prs", kNew,
      [&] { return Get(folder + "/keep.prs") == kOld && Tree(folder) == std::set<std::string>{"filler", "keep.prs"}; });
  // This exact text comes from SaveInChild when the setup returned false or no report arrived;
  // where namespaces are closed to the user, the test is skipped and not failed.
  if (r.error == "could not be set up") GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_FALSE(r.ok);
  // Checks two things at once: the system's reason, and that the child found keep.prs whole and no
  // extra names, as otherwise a line would have been added to the text. The child has to look
  // because its mount is not visible here.
  EXPECT_EQ(r.error, std::strerror(ENOSPC));
}
