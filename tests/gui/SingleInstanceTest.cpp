// One running copy per user and program: the lock, the socket, the programs.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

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
  // Nobody can create a folder under /proc, not even root, so the failure does not depend on who
  // runs the test.
  SingleInstance instance(QStringLiteral("rm7022-editor"), QStringLiteral("/proc/no-such-folder"));
  EXPECT_EQ(instance.Acquire(), SingleInstance::Result::First);
}

// The real programs: a second copy ends at once, another program runs beside.
class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    env = QProcessEnvironment::systemEnvironment();
    // Keeps the started editors apart from one that the user of this machine may have open.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A copy that ends by itself must not fail on the leak check of a sanitizer build.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  }
  void TearDown() override {
    // A failed ASSERT leaves the test early with editors still running. They end here, before the
    // runtime folder is removed with the fixture.
    for (QProcess* p : started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }
  // Returns without waiting for the start; the fixture keeps the pointer and deletes it in
  // TearDown.
  QProcess* Start(const char* program) {
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QString::fromLocal8Bit(program), QStringList());
    started.push_back(p);
    return p;
  }
  bool Listening(const char* name) {
    // Looks only for the socket file in the runtime folder, named after the program, and gives a
    // slow start up to 30 seconds.
    return QTest::qWaitFor([&] { return QFile::exists(runtime.filePath(QString::fromLatin1(name) + ".socket")); },
                           30000);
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
