// One running copy per user and program: the lock, the socket, the programs.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include "mainwindow/SingleInstance.h"

// Checks that of several SingleInstance objects with the same program name and folder one becomes
// First, and that later ones get Forwarded while the first emits raiseRequested. The plain tests
// hold all copies in this one process, over a temporary folder that stands for a user's runtime
// directory. The Programs fixture starts the real editors instead and points XDG_RUNTIME_DIR at
// such a folder. In both, the first copy has to be reachable on its socket before the next one
// tries, so the order of the calls matters.
TEST(SingleInstance, ASecondCopyAsksTheFirstToComeForward) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  SingleInstance first(QStringLiteral("rm7022-editor"), folder.path());
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);
  ASSERT_EQ(first.Acquire(), SingleInstance::Result::First);

  SingleInstance second(QStringLiteral("rm7022-editor"), folder.path());
  EXPECT_EQ(second.Acquire(), SingleInstance::Result::Forwarded);
  // The request arrives through the event loop of this thread, so the wait has to run events; a
  // plain check right after Acquire could come too early.
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 1; }, 5000));

  SingleInstance third(QStringLiteral("rm7022-editor"), folder.path());
  // The count must go from 1 to 2: the first copy keeps listening after it has served one request.
  EXPECT_EQ(third.Acquire(), SingleInstance::Result::Forwarded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 2; }, 5000));
}

TEST(SingleInstance, TheProgramsAndTheFoldersAreIndependent) {
  QTemporaryDir folder, otherUser;
  SingleInstance a(QStringLiteral("rm7011-editor"), folder.path());
  SingleInstance b(QStringLiteral("rm7022-editor"), folder.path());
  SingleInstance c(QStringLiteral("rm7033-editor"), folder.path());
  // Shares its name with b but not its folder, while a, b and c share the folder but not the name.
  // Either difference alone must be enough to be First.
  SingleInstance d(QStringLiteral("rm7022-editor"), otherUser.path());
  EXPECT_EQ(a.Acquire(), SingleInstance::Result::First);
  EXPECT_EQ(b.Acquire(), SingleInstance::Result::First);
  EXPECT_EQ(c.Acquire(), SingleInstance::Result::First);
  EXPECT_EQ(d.Acquire(), SingleInstance::Result::First);
}

TEST(SingleInstance, ALockLeftByADeadCopyIsTakenOver) {
  QTemporaryDir folder;
  // The pid of a process that has ended.
  QProcess gone;
  gone.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(gone.waitForStarted());
  // Read before waitForFinished, because QProcess reports a pid of 0 once it has seen the process
  // end.
  const qint64 pid = gone.processId();
  ASSERT_TRUE(gone.waitForFinished());

  SingleInstance next(QStringLiteral("rm7022-editor"), folder.path());
  QFile lock(next.LockPath());
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // Pid, program name and host name, a line each. The host is this machine's own, so that the pid
  // can be looked up here and found dead.
  lock.write(QByteArray::number(pid) + "\nrm7022-editor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  QFile socket(next.SocketPath());  // and a socket file nobody listens on
  ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
  socket.close();

  QSignalSpy raised(&next, &SingleInstance::raiseRequested);
  EXPECT_EQ(next.Acquire(), SingleInstance::Result::First);
  SingleInstance later(QStringLiteral("rm7022-editor"), folder.path());
  // Shows that the takeover replaced the dead socket file too: with the lock alone, this copy
  // would reach nobody.
  EXPECT_EQ(later.Acquire(), SingleInstance::Result::Forwarded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 1; }, 5000));
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockDoesNotStopTheProgram) {
  SingleInstance instance(QStringLiteral("rm7022-editor"), QStringLiteral("/proc/no-such-folder"));
  EXPECT_EQ(instance.Acquire(), SingleInstance::Result::Unguarded);
  EXPECT_TRUE(instance.Problem().contains(QStringLiteral("/proc/no-such-folder"))) << instance.Problem().toStdString();
}

TEST(SingleInstance, ALockHeldByACopyThatDoesNotAnswerIsToldAndDoesNotStopTheProgram) {
  QTemporaryDir folder;
  // Held by a live process of this program's name (this one), with nobody
  // listening beside it.
  QLockFile held(folder.filePath(QStringLiteral("rm7022-editor.lock")));
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance next(QStringLiteral("rm7022-editor"), folder.path());
  EXPECT_EQ(next.Acquire(), SingleInstance::Result::Unreachable);
  const QString problem = next.Problem();
  EXPECT_TRUE(problem.contains(next.LockPath())) << problem.toStdString();
  EXPECT_TRUE(problem.contains(QString::number(QCoreApplication::applicationPid()))) << problem.toStdString();
  EXPECT_TRUE(problem.contains(QStringLiteral("does not answer"))) << problem.toStdString();
}

// --- where the lock lives

namespace {

// Sets or unsets one environment variable for a scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<QString> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qEnvironmentVariable(name);
    if (value) qputenv(name, QFile::encodeName(*value));
    else qunsetenv(name);
  }
  ~EnvVar() {
    if (old_) qputenv(name_, QFile::encodeName(*old_));
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<QString> old_;
};

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

QString UserName() {
  const passwd* pw = ::getpwuid(::geteuid());
  return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// The folders a case may use: a runtime folder, a home with its cache folder,
// and the shared temporary folder where others may plant things. While it
// lives, the user's home, cache and temporary folders are these.
struct Places {
  QTemporaryDir runtime, home, shared;
  EnvVar homeVar{"HOME", home.path()};
  EnvVar cacheVar{"XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache"))};
  EnvVar tmpVar{"TMPDIR", shared.path()};
  // Where the user's cache folder is (the tests run with Qt's test profile).
  QString Cache() const { return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); }
  QString CacheFolder() const { return QDir(Cache()).filePath(QStringLiteral("dsp-editor")); }
};

QStringList SharedEntries(const Places& p) {
  return QDir(p.shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

struct FolderCase {
  const char* name;
  // Prepares the places; returns the value of XDG_RUNTIME_DIR (none: unset).
  std::function<std::optional<QString>(Places&)> prepare;
  // The folder to be chosen (empty: none is fit).
  std::function<QString(Places&)> expected;
  bool needsRoot = false;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// Something of another user's, planted where the copy might look.
bool GiveAway(const QString& path) { return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0; }

class LockFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LockFolder, IsTheUsersAloneAndNeverAShareOne) {
  const FolderCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs a folder of another user: runs as root only";
  Places places;
  const std::optional<QString> runtime = c.prepare(places);
  const QStringList sharedBefore = SharedEntries(places);
  // A made folder is closed to others whatever the umask says.
  const mode_t oldMask = ::umask(0);
  QString folder, why;
  {
    const EnvVar xdgRuntime("XDG_RUNTIME_DIR", runtime);
    folder = SingleInstance::UserOnlyFolder(&why);
  }
  ::umask(oldMask);
  EXPECT_TRUE(folder.isEmpty() || folder.startsWith(places.runtime.path()) || folder.startsWith(places.home.path()));
  const QString expected = c.expected(places);
  EXPECT_EQ(folder, expected) << why.toStdString();
  if (expected.isEmpty()) EXPECT_FALSE(why.isEmpty()) << "the reason is told";
  else EXPECT_EQ(ModeOf(folder) & 07777, 0700u);
  EXPECT_FALSE(folder.startsWith(places.shared.path())) << "never the shared temporary folder";
  EXPECT_EQ(SharedEntries(places), sharedBefore) << "nothing is made there";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockFolder,
    ::testing::Values(
        FolderCase{"TheRuntimeFolderWhenItIsTheUsersAlone",
                   [](Places& p) { return std::optional<QString>(p.runtime.path()); },
                   [](Places& p) { return p.runtime.path(); }},
        FolderCase{"WithoutARuntimeFolderTheEditorsCacheFolderMadeClosed",
                   [](Places&) { return std::optional<QString>(); }, [](Places& p) { return p.CacheFolder(); }},
        FolderCase{"WithoutARuntimeFolderAndAHostileOnePlantedInTheSharedFolder",
                   [](Places& p) {
                     // Where Qt would make one: a file in the way, a lock and a socket beside.
                     QFile planted(p.shared.filePath(QStringLiteral("runtime-") + UserName()));
                     planted.open(QIODevice::WriteOnly);
                     QFile::link(QStringLiteral("/nonexistent"),
                                 p.shared.filePath(QStringLiteral("rm7022-editor.lock")));
                     return std::optional<QString>();
                   },
                   [](Places& p) { return p.CacheFolder(); }},
        FolderCase{"ARuntimeFolderOpenToOthersIsPassedOver",
                   [](Places& p) {
                     ::chmod(QFile::encodeName(p.runtime.path()).constData(), 0777);
                     return std::optional<QString>(p.runtime.path());
                   },
                   [](Places& p) { return p.CacheFolder(); }},
        FolderCase{"ARelativeRuntimeFolderIsPassedOver",
                   [](Places&) { return std::optional<QString>(QStringLiteral("run/user")); },
                   [](Places& p) { return p.CacheFolder(); }},
        FolderCase{"ACacheFolderThatIsALinkIsNotUsed",
                   [](Places& p) {
                     QDir().mkpath(p.Cache());
                     QFile::link(p.shared.path(), p.CacheFolder());
                     return std::optional<QString>();
                   },
                   [](Places&) { return QString(); }},
        FolderCase{"ACacheFolderOpenToOthersIsNotUsed",
                   [](Places& p) {
                     QDir().mkpath(p.CacheFolder());
                     ::chmod(QFile::encodeName(p.CacheFolder()).constData(), 0777);
                     return std::optional<QString>();
                   },
                   [](Places&) { return QString(); }},
        FolderCase{"ARuntimeFolderOfAnotherUserIsPassedOver",
                   [](Places& p) {
                     EXPECT_TRUE(GiveAway(p.runtime.path()));
                     return std::optional<QString>(p.runtime.path());
                   },
                   [](Places& p) { return p.CacheFolder(); }, true},
        FolderCase{"ACacheFolderMadeByAnotherUserIsNotUsed",
                   [](Places& p) {
                     QDir().mkpath(p.CacheFolder());
                     ::chmod(QFile::encodeName(p.CacheFolder()).constData(), 0700);
                     EXPECT_TRUE(GiveAway(p.CacheFolder()));
                     return std::optional<QString>();
                   },
                   [](Places&) { return QString(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(SingleInstance, WithoutARuntimeFolderEntriesPlantedInTheSharedFolderAreNeverUsed) {
  Places places;
  ASSERT_TRUE(places.CacheFolder().startsWith(places.home.path()));
  // Everything another user could plant in the shared temporary folder: the
  // folder Qt would take in its place, a lock that looks held, and a socket
  // that listens for the "raise" of a second copy.
  QFile blocker(places.shared.filePath(QStringLiteral("runtime-") + UserName()));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_TRUE(
      QFile::link(QStringLiteral("/nonexistent"), places.shared.filePath(QStringLiteral("rm7022-editor.lock"))));
  QLocalServer planted;
  ASSERT_TRUE(planted.listen(places.shared.filePath(QStringLiteral("rm7022-editor.socket"))));

  const EnvVar xdgRuntime("XDG_RUNTIME_DIR", std::nullopt);
  SingleInstance first(QStringLiteral("rm7022-editor"));
  EXPECT_EQ(first.Acquire(), SingleInstance::Result::First) << first.Problem().toStdString();
  EXPECT_EQ(first.Folder(), places.CacheFolder());
  EXPECT_TRUE(QFile::exists(places.CacheFolder() + QStringLiteral("/rm7022-editor.socket")));
  // A second copy reaches the first, not the planted socket.
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);
  SingleInstance second(QStringLiteral("rm7022-editor"));
  EXPECT_EQ(second.Acquire(), SingleInstance::Result::Forwarded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 1; }, 5000));
  EXPECT_FALSE(planted.hasPendingConnections());
}

// The real programs: a second copy ends at once, another program runs beside.
class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A copy that ends by itself must not fail on the leak check of a sanitizer build.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  }
  void TearDown() override {
    for (QProcess* p : started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }
  QProcess* Start(const char* program) {
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QString::fromLocal8Bit(program), QStringList());
    started.push_back(p);
    return p;
  }
  bool Listening(const char* name, const QString& folder = QString()) {
    const QString socket =
        QDir(folder.isEmpty() ? runtime.path() : folder).filePath(QString::fromLatin1(name) + ".socket");
    return QTest::qWaitFor([&] { return QFile::exists(socket); }, 30000);
  }
  QTemporaryDir runtime;
  QProcessEnvironment env;
  std::vector<QProcess*> started;
};

TEST_F(Programs, ASecondCopyEndsAndAnotherProgramRunsBeside) {
  QProcess* first = Start(EDITOR_RM7022);
  ASSERT_TRUE(first->waitForStarted(10000));
  // A started process may not have reached its lock yet. Without this wait the second copy could
  // win the race and become the first.
  ASSERT_TRUE(Listening("rm7022-editor"));

  QProcess* second = Start(EDITOR_RM7022);
  ASSERT_TRUE(second->waitForStarted(10000));
  EXPECT_TRUE(second->waitForFinished(30000));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);

  QProcess* other = Start(EDITOR_RM7033);
  ASSERT_TRUE(other->waitForStarted(10000));
  EXPECT_TRUE(Listening("rm7033-editor"));
  EXPECT_EQ(other->state(), QProcess::Running);
  EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(Programs, WithoutARuntimeFolderEntriesPlantedInTheSharedFolderDoNotStopTheProgram) {
  // XDG_RUNTIME_DIR unset (su, ssh, cron) and the shared temporary folder
  // prepared by someone else: the folder Qt would fall back to taken by a
  // file, a lock that cannot be taken over, a socket that listens.
  QTemporaryDir home, shared;
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
  env.insert(QStringLiteral("TMPDIR"), shared.path());
  QFile blocker(shared.filePath(QStringLiteral("runtime-") + UserName()));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), shared.filePath(QStringLiteral("rm7022-editor.lock"))));
  QLocalServer planted;
  ASSERT_TRUE(planted.listen(shared.filePath(QStringLiteral("rm7022-editor.socket"))));

  QProcess* first = Start(EDITOR_RM7022);
  ASSERT_TRUE(first->waitForStarted(10000));
  const QString own = home.filePath(QStringLiteral(".cache/dsp-editor"));
  ASSERT_TRUE(Listening("rm7022-editor", own)) << "it runs, its lock and socket in the user's own folder";
  EXPECT_EQ(ModeOf(own) & 07777, 0700u);
  EXPECT_EQ(first->state(), QProcess::Running);

  // A second copy comes to the first, not to the planted socket.
  QProcess* second = Start(EDITOR_RM7022);
  ASSERT_TRUE(second->waitForStarted(10000));
  EXPECT_TRUE(second->waitForFinished(30000));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_FALSE(planted.hasPendingConnections());
}

TEST_F(Programs, ACopyThatCannotReachTheRunningOneSaysSoAndRuns) {
  QProcess* first = Start(EDITOR_RM7022);
  ASSERT_TRUE(first->waitForStarted(10000));
  ASSERT_TRUE(Listening("rm7022-editor"));
  // The first copy holds its lock but can no longer be reached.
  ASSERT_TRUE(QFile::remove(runtime.filePath(QStringLiteral("rm7022-editor.socket"))));

  auto* second = new QProcess;
  started.push_back(second);
  second->setProcessEnvironment(env);
  second->start(QString::fromLocal8Bit(EDITOR_RM7022), QStringList());
  ASSERT_TRUE(second->waitForStarted(10000));
  QByteArray told;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    told += second->readAllStandardError();
    return told.contains("does not answer");
  }, 30000)) << told.toStdString();
  EXPECT_TRUE(told.contains(runtime.filePath(QStringLiteral("rm7022-editor.lock")).toLocal8Bit()))
      << told.toStdString();
  // The box that says the same is up, and the window follows it; nothing ends it.
  EXPECT_FALSE(second->waitForFinished(1500));
  EXPECT_EQ(second->state(), QProcess::Running);
  EXPECT_EQ(first->state(), QProcess::Running);
}
