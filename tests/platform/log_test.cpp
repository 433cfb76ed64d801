/*
 * Runs the log writer, the thread names, the debug trace and the system description against real
 * files, threads, processes and captured standard error. The Log tests write through
 * WriteLogFileInt, which takes a lock file beside the log, and then read the log back and split it
 * into entries. Message boxes go to recordBox, which notes their titles for the test to compare.
 * The box hook, the lock time-out, the trace switch and the release file are settings outside the
 * test objects, so the tests put them back when done.
 */
#include "platform/log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/msgbox.h"

namespace fs = std::filesystem;

namespace {

// Titles in the order the boxes were shown, so a test can compare the whole sequence.
struct Boxes {
  std::vector<std::string> titles;
};

// Stands in for the user and answers OK at once. The text is the same for each box, so the title
// is what tells one failure from another.
int recordBox(void* context, const char* text, const char* title, unsigned) {
  EXPECT_STREQ(text, "WriteLogFileInt");
  static_cast<Boxes*>(context)->titles.emplace_back(title);
  return kIdOk;
}

class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "log_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    msgBoxSetHook(recordBox, &boxes_);
  }
  void TearDown() override {
    // The hook holds a pointer to boxes_, which is destroyed with the fixture, so it has to be
    // removed before that.
    msgBoxSetHook(nullptr, nullptr);
    logSetLockTimeoutForTest(0);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Splits a log into entries, checking each time stamp.
  static std::vector<std::string> entries(const std::string& text) {
    // Matches a stamp such as "12:34:56.789 ", which is 13 characters with its blank. Seconds may
    // reach 60 and beyond, which leaves room for a leap second.
    static const std::regex stamp("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} ");
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_TRUE(std::regex_search(line, stamp)) << line.substr(0, 40);
      // Drops the 13 characters of the stamp. A shorter line has already failed the check above
      // and yields an empty entry instead of an exception from substr.
      out.push_back(line.size() > 13 ? line.substr(13) : std::string());
    }
    return out;
  }

  fs::path dir_;
  Boxes boxes_;
};

TEST_F(Log, EntriesGetATimeStampAndTextsRunOn) {
  std::string log = path("vt.log");
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "knit row 1\n", 1), 1);
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "no line end", 1), 1);
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "next\n", 1), 1);
  std::string text = read(log);
  std::vector<std::string> e = entries(text);
  // Three calls give two lines, because the second text has no line end and the third continues on
  // its line.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], "knit row 1");
  EXPECT_EQ(e[1].substr(0, 11), "no line end");
  // The second stamp sits in the middle of the line: 12 characters without its blank, directly
  // behind the text before it.
  EXPECT_TRUE(std::regex_search(e[1], std::regex("^no line end[0-9:.]{12} next$"))) << e[1];
  EXPECT_TRUE(boxes_.titles.empty());
}

TEST_F(Log, SwitchedOffOrUnnamedWritesNothing) {
  std::string log = path("off.log");
  // The result is 0 here as for a lock failure, but no box appears, since nothing was meant to be
  // written.
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "x\n", 0), 0);
  EXPECT_EQ(WriteLogFileInt("", "x\n", 1), 0);
  EXPECT_EQ(WriteLogFileInt(nullptr, "x\n", 1), 0);
  EXPECT_FALSE(fs::exists(log));
  EXPECT_FALSE(fs::exists(log + ".lock"));  // no lock either
  EXPECT_TRUE(boxes_.titles.empty());
}

TEST_F(Log, LockFailuresShowTheirBoxes) {
  // No lock file can be made in a folder that does not exist.
  std::string nowhere = path("missing/vt.log");
  EXPECT_EQ(WriteLogFileInt(nowhere.c_str(), "x\n", 1), 0);
  EXPECT_EQ(WriteLogFileInt(nowhere.c_str(), "x\n", 1), 0);  // every writing call says so
  // Another instance holds the lock past the time-out.
  std::string log = path("busy.log");
  // flock ties a lock to the open file and not to the process, so this separate open blocks the
  // writer in the same way as another program would.
  int other = ::open((log + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  // Shortens the wait, since the lock is held until after the next call.
  logSetLockTimeoutForTest(100);
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "lost\n", 1), 0);
  ::flock(other, LOCK_UN);
  // The descriptor is still open but its lock is gone, which is enough for the writer to go on.
  EXPECT_EQ(WriteLogFileInt(log.c_str(), "kept\n", 1), 1);
  ::close(other);
  const std::vector<std::string> want = {"Failed to allocate log handle", "Failed to allocate log handle",
                                         "Failed to wait for log handle"};
  EXPECT_EQ(boxes_.titles, want);
  EXPECT_EQ(entries(read(log)), std::vector<std::string>{"kept"});
}

TEST_F(Log, AFileThatCannotBeOpenedLosesTheEntrySilently) {
  std::string folder = path("a-folder");
  fs::create_directory(folder);
  // The lock file "a-folder.lock" can be made next to the folder, so the call gets its lock and
  // returns 1 although a folder cannot be opened as a log. A result of 1 thus does not prove that
  // the entry was stored.
  EXPECT_EQ(WriteLogFileInt(folder.c_str(), "x\n", 1), 1);
  EXPECT_TRUE(boxes_.titles.empty());
}

// Long entries from several processes and threads: each must arrive whole.
std::string entryText(const char* who, int n) {
  // The text follows entirely from who and n, so checkWhole can build it again. The letter changes
  // with n, for instance 'b' for entry 27, so a piece of another entry stands out.
  return std::string(who) + " " + std::to_string(n) + " " + std::string(5000, static_cast<char>('a' + n % 26)) + "\n";
}

// Reads the writer and number from the front of an entry, rebuilds the text it should have and
// compares. Counting per writer then reveals lost or doubled entries. The order is not checked,
// since the writers compete for the lock.
void checkWhole(const std::vector<std::string>& got, const std::vector<std::string>& writers, int perWriter) {
  std::map<std::string, int> count;
  for (const std::string& e : got) {
    std::istringstream in(e);
    std::string who;
    int n = -1;
    in >> who >> n;
    ASSERT_GE(n, 0) << e.substr(0, 40);
    // The line end is added again because entries removed it.
    EXPECT_EQ(e + "\n", entryText(who.c_str(), n)) << "entry " << who << " " << n << " is not whole";
    ++count[who];
  }
  // A writer without a single entry gets a count of 0 from the map and so fails here as well.
  for (const std::string& w : writers) EXPECT_EQ(count[w], perWriter) << w;
}

TEST_F(Log, TwoProcessesAppendWholeEntries) {
  std::string log = path("shared.log");
  constexpr int kEntries = 100;
  std::vector<pid_t> children;
  for (const char* who : {"first", "second"}) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // A failed expectation in the child would not reach the parent's results, so failures are
    // counted and passed on as the exit status. _exit keeps the child from running the rest of the
    // test and TearDown, which would delete the folder still in use.
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kEntries; ++i) failures += WriteLogFileInt(log.c_str(), entryText(who, i).c_str(), 1) == 1 ? 0 : 1;
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    // Both children must have ended before the log is read, or entries could still be missing.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  checkWhole(entries(read(log)), {"first", "second"}, kEntries);
}

TEST_F(Log, ThreadsAppendWholeEntries) {
  std::string log = path("threads.log");
  constexpr int kEntries = 50;
  std::vector<std::thread> threads;
  std::vector<std::string> names = {"t0", "t1", "t2", "t3"};
  for (const std::string& name : names) {
    // The name is copied into the thread, while log is shared by reference and outlives the
    // threads because they are joined below.
    threads.emplace_back([&log, name] {
      for (int i = 0; i < kEntries; ++i) EXPECT_EQ(WriteLogFileInt(log.c_str(), entryText(name.c_str(), i).c_str(), 1), 1);
    });
  }
  for (auto& t : threads) t.join();
  checkWhole(entries(read(log)), names, kEntries);
}

TEST(ThreadName, RecordsFollowTheLayout) {
  struct Case {
    std::string name;
    int length;          // the record's length byte
    bool terminated;     // the stored bytes end with the terminator
  };
  // The length byte counts the terminator if there is room for it: "Main Thread" has 11 characters
  // and gives 12. With 254 characters the total is exactly 255; from 255 on, the name fills the
  // record and the terminator is left out.
  const Case cases[] = {
      {"Main Thread", 12, true},
      {std::string(254, 'n'), 255, true},
      {std::string(255, 'n'), 255, false},
      {std::string(400, 'n'), 255, false},
  };
  for (const Case& c : cases) {
    // A thread of its own for each case, because a name belongs to the calling thread and the test
    // runner's thread should keep its own.
    std::thread([&c] {
      ASSERT_EQ(SetThreadName(c.name.c_str()), 1);
      const uint8_t* r = threadNameRecord();
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(std::memcmp(r, "name=", 5), 0);
      EXPECT_EQ(r[5], c.length);
      // Compares the characters alone, 11 for a length of 12; the terminator is checked next, at
      // index 17 in that case.
      EXPECT_EQ(std::memcmp(r + 6, c.name.data(), static_cast<size_t>(c.length) - (c.terminated ? 1 : 0)), 0);
      if (c.terminated) {
        EXPECT_EQ(r[6 + c.length - 1], 0);
      }
      // Linux keeps at most 15 characters and a terminator for a thread name, so longer names are
      // compared by their first 15.
      char kernel[16] = {};
      ::pthread_getname_np(::pthread_self(), kernel, sizeof kernel);
      EXPECT_EQ(std::string(kernel), c.name.substr(0, 15));
      EXPECT_EQ(ReleaseThreadName(), 1);
    }).join();
  }
}

TEST(ThreadName, OneNamePerThreadUntilReleased) {
  std::thread([] {
    EXPECT_EQ(SetThreadName(nullptr), 0);
    EXPECT_EQ(SetThreadName(""), 0);
    // The two refused names above left no record, so there is nothing to release.
    EXPECT_EQ(ReleaseThreadName(), 0);
    EXPECT_EQ(SetThreadName("KnitProc"), 1);
    EXPECT_EQ(SetThreadName("calibrate"), 0);  // the first name stays
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(threadNameRecord() + 6)), "KnitProc");
    EXPECT_EQ(ReleaseThreadName(), 1);
    EXPECT_EQ(ReleaseThreadName(), 0);
    EXPECT_EQ(threadNameRecord(), nullptr);
    EXPECT_EQ(SetThreadName("calibrate"), 1);
    // Ending without a release frees the record too (LeakSanitizer checks).
  }).join();
  // Slots are per thread.
  std::thread([] { EXPECT_EQ(threadNameRecord(), nullptr); }).join();
}

TEST(DebugTraceOutput, LinesGoToStandardErrorOnlyWhenOn) {
  const uint8_t bytes[] = {0x02, 0xAB, 0x00, 0xFF};
  debugTraceSetEnabled(1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(DebugTrace("row %d of %s\n", 3, "x"), 0);
  // The two numbers differ on purpose: the line reports 4 bytes but lists the first 3.
  DebugTraceBytes("Rx", bytes, 3, 4);
  // With a count of 0 nothing is listed, and the null pointer goes with that.
  DebugTraceBytes("Tx", nullptr, 5, 0);
  // A single trace is cut to 1023 characters, so 977 of the 2000 are dropped.
  DebugTrace("%s", std::string(2000, 'z').c_str());
  std::string on = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(on, "row 3 of x\nRx 4 bytes direct: 02 ab 00 \nTx 0 bytes direct: \n" + std::string(1023, 'z'));
  debugTraceSetEnabled(0);
  ::testing::internal::CaptureStderr();
  DebugTrace("hidden\n");
  DebugTraceBytes("Rx", bytes, 4, 4);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  debugTraceSetEnabled(-1);
}

TEST(OsDescription, DistributionKernelAndArchitecture) {
  struct utsname u {};
  ASSERT_EQ(::uname(&u), 0);
  // The kernel part comes from the running machine, so it is computed here and the cases spell out
  // just the distribution part.
  const std::string kernel = std::string(", Linux ") + u.release + ", " + u.machine;
  struct Case {
    const char* file;  // os-release contents; null: the file does not exist
    std::string want;
  };
  // PRETTY_NAME wins over NAME; without it, NAME and VERSION are joined by a blank. Quotes of
  // either kind are removed, an escaped quote inside is restored, a CR at the line end is dropped,
  // a line without an equals sign is skipped and a tab becomes a blank.
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)" + kernel},
      {"PRETTY_NAME='Single Quoted'\n", "Single Quoted" + kernel},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\"" + kernel},
      {"PRETTY_NAME=Bare\r\n", "Bare" + kernel},
      {"NAME=Fedora Linux\nVERSION=\"39 (Workstation)\"\n", "Fedora Linux 39 (Workstation)" + kernel},
      {"garbage without equals\nPRETTY_NAME=\"Tab\there\"\n", "Tab here" + kernel},
  };
  // The process number in the name keeps test runs going on at the same time from sharing the
  // file.
  fs::path file = fs::temp_directory_path() / ("os-release-test-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the contents are in the file before GetOsDescription
      // reads it.
      std::ofstream out(file, std::ios::binary);
      out << c.file;
    }
    osSetReleaseFileForTest(file.c_str());
    char buf[512];
    int n = GetOsDescription(buf, sizeof buf);
    EXPECT_EQ(std::string(buf), c.want);
    EXPECT_EQ(n, static_cast<int>(c.want.size()));
  }
  char small[8];
  // The result counts what was stored and not what was wanted: 8 bytes hold 7 characters and the
  // terminator.
  EXPECT_EQ(GetOsDescription(small, sizeof small), 7);
  EXPECT_EQ(std::strlen(small), 7u);
  EXPECT_EQ(GetOsDescription(nullptr, 10), 0);
  fs::remove(file);
  osSetReleaseFileForTest(nullptr);
  char real[512];
  EXPECT_GT(GetOsDescription(real, sizeof real), 0);
  // With the override removed the distribution part depends on the machine, so only the kernel
  // part can be checked.
  EXPECT_NE(std::string(real).find(kernel), std::string::npos);
}

}  // namespace
