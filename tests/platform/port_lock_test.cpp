// The port lock between programs, over a real pseudo-terminal: a forked
// child stands for the other program, so that the kernel's flock and the
// lock record meet as they do between lptool, lploader and LpUtil.
#include "platform/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Opens the master side of a pseudo-terminal and keeps it for the object's life, because the slave
// can't be opened once the master is closed. If any setup step fails, `slave` stays empty, which
// is what the tests assert on before they go further.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
  // Each call makes a new open file description. flock belongs to the description, so locks taken
  // through two of these calls conflict even inside one process.
  int open() const { return ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); }
};

// Where a record for `device` is, or "" when there is none.
std::string recordOf(const std::string& device) {
  for (const std::string& dir : portLockDirs()) {
    const std::string path = dir + "/" + portLockRecordName(device);
    struct stat st {};
    // lstat rather than stat, so a symbolic link counts as a record even when its target is gone.
    if (lstat(path.c_str(), &st) == 0) return path;
  }
  return "";
}

// The first folder a record can be written to (where ours will go).
std::string recordDir() {
  for (const std::string& dir : portLockDirs())
    if (access(dir.c_str(), W_OK) == 0) return dir;
  return "";
}

// A missing file and an empty one both come back as "".
std::string slurp(const std::string& path) {
  std::ifstream f(path);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The other program: a child that takes the lock `how` says, tells the
// parent, and keeps it until it is killed.
enum class Hold { DeviceLock, FlockOnly, LockFile };

// Forks in the constructor and waits on a pipe until the child has tried its lock, so once the
// object exists the lock is either held or ok() is false. A failed pipe or fork also leaves ok()
// false.
class OtherProgram {
 public:
  OtherProgram(Hold how, const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      bool ok = false;
      PortLock lock;
      if (how == Hold::LockFile) {
        ok = portLockFile(path, lock, nullptr) == PortLockResult::Ok;
      } else {
        // This descriptor is never closed in the child: the flock lasts only as long as the
        // descriptor is open.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ok = fd >= 0 && (how == Hold::FlockOnly ? flock(fd, LOCK_EX | LOCK_NB) == 0
                                                : portLockDevice(fd, path, lock, nullptr) == PortLockResult::Ok);
      }
      const char c = ok ? 'y' : 'n';
      // _exit skips the exit handlers and stdio buffers the child copied from the test process.
      if (write(ready[1], &c, 1) != 1) _exit(2);
      // pause returns after a handled signal, hence the loop. The child must not leave this
      // constructor, or it would run the rest of the test a second time.
      for (;;) pause();
    }
    // The parent's write end has to be closed before the read. Otherwise a child that died without
    // writing would leave the read waiting instead of giving end of file.
    close(ready[1]);
    char c = 0;
    ok_ = pid_ > 0 && read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
  }
  ~OtherProgram() { end(); }
  // Ends the program as a crash would: no clean-up of its own.
  void end() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Reaping matters as well as killing: until then the pid still exists as a zombie and could
    // pass for a live holder.
    waitpid(pid_, nullptr, 0);
    // Makes a second call harmless, since the tests call end() themselves and the destructor calls
    // it again.
    pid_ = -1;
  }
  bool ok() const { return ok_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

TEST(PortLock, RefusalNamesTheHolderAndASecondProgramGetsThePortOnceItEnds) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  struct Case {
    const char* name;
    Hold how;
    bool withRecord;  // the holder left a record behind when it ended
  } const cases[] = {
      {"a program of ours: flock and record", Hold::DeviceLock, true},
      {"a program that only takes flock (named from /proc/locks)", Hold::FlockOnly, false},
  };
  // Each case goes through refusal, the holder's death and takeover on the same pty, so the
  // release at the end must leave no record for the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t otherPid = 0;
    {
      OtherProgram other(c.how, pty.slave);
      ASSERT_TRUE(other.ok());
      otherPid = other.pid();
      const int fd = pty.open();
      ASSERT_GE(fd, 0) << "root, or no TIOCEXCL: only the lock keeps us out";
      PortLock lock;
      PortHolder holder;
      ASSERT_EQ(portLockDevice(fd, pty.slave, lock, &holder), PortLockResult::Busy);
      EXPECT_EQ(holder.pid, static_cast<long>(other.pid()));
      // The child is a fork of this test: the same program name, cut to the
      // kernel's 15 characters when it comes from /proc.
      EXPECT_EQ(holder.program, std::string(program_invocation_short_name).substr(0, c.withRecord ? 100 : 15));
      EXPECT_EQ(portInUseText(pty.slave, holder), "the port " + pty.slave + " is in use by " + holder.program +
                                                      " (pid " + std::to_string(other.pid()) + ")");
      PortHolder found;
      ASSERT_TRUE(portLockFindHolder(pty.slave, found));
      EXPECT_EQ(found.pid, holder.pid);
      // For the flock-only holder this also shows that our refused attempt left no record of its
      // own.
      EXPECT_EQ(recordOf(pty.slave).empty(), !c.withRecord);
      close(fd);
      other.end();  // killed: its flock goes with it, its record stays
    }
    EXPECT_EQ(recordOf(pty.slave).empty(), !c.withRecord) << "a crash leaves the record";

    const int fd = pty.open();
    ASSERT_GE(fd, 0);
    PortLock lock;
    ASSERT_EQ(portLockDevice(fd, pty.slave, lock, nullptr), PortLockResult::Ok) << "the stale record is removed";
    const std::string record = recordOf(pty.slave);
    ASSERT_FALSE(record.empty());
    char mine[16];
    // The pid is right-aligned in ten columns: 4321 becomes six spaces, the digits and a newline.
    // That is 11 characters plus the terminator, which fits in 16.
    std::snprintf(mine, sizeof mine, "%10ld\n", static_cast<long>(getpid()));
    EXPECT_EQ(slurp(record), std::string(mine) + program_invocation_short_name + "\n");
    EXPECT_NE(otherPid, getpid());
    portLockRelease(lock);
    EXPECT_EQ(recordOf(pty.slave), "") << "released: the record goes";
    close(fd);
  }
}

TEST(PortLock, RecordsOfProgramsThatKeepOnlyTheConvention) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  const std::string dir = recordDir();
  ASSERT_FALSE(dir.empty());
  const std::string record = dir + "/" + portLockRecordName(pty.slave);

  // A live process that is not ours and takes no flock: a "sleep" stands in.
  const pid_t sleeper = fork();
  ASSERT_GE(sleeper, 0);
  if (sleeper == 0) {
    // The 30 seconds bound how long the process outlives a failed ASSERT, which returns before the
    // kill at the end of this test.
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    // Reached only if exec fails; without it the child would carry on as a second copy of the
    // test.
    _exit(127);
  }
  usleep(100000);  // let it become "sleep"
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  // Once it is reaped, the pid no longer names a process, which the "pid gone" case depends on.
  waitpid(gone, nullptr, 0);

  char live[16], dead[16];
  std::snprintf(live, sizeof live, "%10ld\n", static_cast<long>(sleeper));
  std::snprintf(dead, sizeof dead, "%10ld\n", static_cast<long>(gone));
  struct Case {
    const char* name;
    std::string text;
    PortLockResult want;
    long holderPid;
    const char* holderProgram;
  } const cases[] = {
      {"live pid, ten digits only (named from /proc)", live, PortLockResult::Busy, sleeper, "sleep"},
      {"live pid with a program name", std::string(live) + "minicom\n", PortLockResult::Busy, sleeper, "minicom"},
      {"pid gone: stale", dead, PortLockResult::Ok, 0, ""},
      {"torn file: stale", "   ", PortLockResult::Ok, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream f(record, std::ios::trunc);
      f << c.text;
    }
    const int fd = pty.open();
    ASSERT_GE(fd, 0);
    PortLock lock;
    PortHolder holder;
    EXPECT_EQ(portLockDevice(fd, pty.slave, lock, &holder), c.want);
    EXPECT_EQ(holder.pid, c.holderPid);
    EXPECT_EQ(holder.program, c.holderProgram);
    if (c.want == PortLockResult::Busy) {
      EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "a refusal keeps no flock";
      EXPECT_EQ(slurp(record), c.text) << "a live record is left alone";
    } else {
      EXPECT_NE(slurp(record).find(std::to_string(getpid())), std::string::npos) << "replaced by ours";
    }
    // Runs after a refusal too, so release has to accept a lock that was never taken.
    portLockRelease(lock);
    close(fd);
    // After a refusal the hand-written record is still there. After a grant the release may
    // already have removed it, so the result is ignored.
    unlink(record.c_str());
  }
  kill(sleeper, SIGKILL);
  waitpid(sleeper, nullptr, 0);
}

TEST(PortLock, LockFileHoldsItsOwnRecord) {
  // mkdtemp writes the chosen name over the six X's, so this must be a writable array and `path`
  // can only be built afterwards.
  char tmpl[] = "/tmp/port_lock_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/box.lock";
  {
    OtherProgram other(Hold::LockFile, path);
    ASSERT_TRUE(other.ok());
    PortLock lock;
    PortHolder holder;
    ASSERT_EQ(portLockFile(path, lock, &holder), PortLockResult::Busy);
    EXPECT_EQ(holder.pid, static_cast<long>(other.pid()));
    // Compared in full, without the cut to 15 characters, because the name comes from the lock
    // file and not from /proc.
    EXPECT_EQ(holder.program, program_invocation_short_name);
    PortHolder found;
    ASSERT_TRUE(portLockFileHolder(path, found));
    EXPECT_EQ(found.pid, holder.pid);
  }
  PortLock lock;
  ASSERT_EQ(portLockFile(path, lock, nullptr), PortLockResult::Ok) << "the holder ended";
  portLockRelease(lock);
  EXPECT_EQ(slurp(path), "") << "a free lock file names nobody";
  // The file goes first, as rmdir removes only an empty folder.
  unlink(path.c_str());
  rmdir(tmpl);
}

TEST(PortLock, RefusalText) {
  EXPECT_EQ(portInUseText("/dev/ttyUSB0", PortHolder{123, "lptool"}),
            "the port /dev/ttyUSB0 is in use by lptool (pid 123)");
  // A default PortHolder stands for a holder that could not be identified, so the text gives
  // neither name nor pid.
  EXPECT_EQ(portInUseText("sim", PortHolder{}), "the port sim is in use by another program");
  EXPECT_EQ(portLockRecordName("/dev/ttyUSB0"), "LCK..ttyUSB0");
  // "/dev/" is dropped and the slash left in "pts/7" becomes an underscore; kept as it is, it
  // would make the record's path point into a subfolder.
  EXPECT_EQ(portLockRecordName("/dev/pts/7"), "LCK..pts_7");
}

}  // namespace
