// The serial port over real pseudo-terminals: our side opens the pty's slave
// by its path, as it would open /dev/ttyUSB0; the test plays the box on the
// master side.
#include "platform/serial.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "sim/sim.h"

namespace {

// Boxes shown by the layer (some from the watcher thread).
struct Boxes {
  std::mutex mu;
  std::vector<std::string> titles;
  std::vector<std::string> texts;
  bool has(const std::string& title) {
    std::lock_guard<std::mutex> lock(mu);
    for (const auto& t : titles) {
      if (t == title) return true;
    }
    return false;
  }
};

int recordBox(void* context, const char* text, const char* title, unsigned) {
  auto* boxes = static_cast<Boxes*>(context);
  std::lock_guard<std::mutex> lock(boxes->mu);
  boxes->titles.emplace_back(title);
  boxes->texts.emplace_back(text);
  return kIdOk;
}

struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = ptsname(master);
  }
  ~Pty() { closeMaster(); }
  void closeMaster() {
    if (master >= 0) close(master);
    master = -1;
  }
  void send(std::initializer_list<uint8_t> bytes) const {
    std::vector<uint8_t> v(bytes);
    ASSERT_EQ(write(master, v.data(), v.size()), static_cast<ssize_t>(v.size()));
  }
  // Bytes that reach the master within `ms`.
  std::vector<uint8_t> receive(size_t want, int ms) const {
    std::vector<uint8_t> got;
    const Deadline end = deadlineIn(static_cast<unsigned>(ms));
    while (got.size() < want) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(deadlineRemainingMs(end))) <= 0) break;
      uint8_t buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }
};

class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    msgBoxSetHook(recordBox, &boxes_);
    serialSetTurnaroundMs(kTurnaroundMinMs);
    ASSERT_GE(pty_.master, 0);
  }
  void TearDown() override {
    serialSetRunning(false);
    (void)serialClose();
    EXPECT_TRUE(serialStopWatcher(2000));
    serialCloseLinkEvents();
    serialSetSimStarter(nullptr, nullptr);
    msgBoxSetHook(nullptr, nullptr);
  }
  void open() { ASSERT_EQ(serialOpen(pty_.slave, nullptr), SerialResult::Ok); }

  Boxes boxes_;
  Pty pty_;
};

TEST(SerialNames, DevicePathForEachKindOfName) {
  struct Case {
    const char* name;
    const char* path;
  } const cases[] = {
      {"", "/dev/ttyS0"},
      {"ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/ttyACM1", "/dev/ttyACM1"},
      {"/dev/serial/by-id/usb-x-port0", "/dev/serial/by-id/usb-x-port0"},
      {"./ttyX", "./ttyX"},
      {"sim", "sim"},
      {"SIM", "sim"},
      {"simulator", "/dev/simulator"},
  };
  for (const Case& c : cases) EXPECT_EQ(serialDevicePath(c.name), c.path) << c.name;
}

TEST(SerialNames, TurnaroundRule) {
  struct Case {
    uint64_t t1, t2;
    unsigned want;
  } const cases[] = {
      {1000, 1000, 200}, {1000, 1150, 200}, {1000, 1200, 200},
      {1000, 1201, 201}, {1000, 1350, 350}, {1000, 900, 200},  // clock never runs back, but be safe
  };
  for (const Case& c : cases) EXPECT_EQ(serialTurnaroundFrom(c.t1, c.t2), c.want) << c.t2 - c.t1;
}

TEST_F(SerialTest, OpenAppliesRawLineSettingsVisibleFromTheOtherSide) {
  open();
  termios tio{};
  ASSERT_EQ(tcgetattr(pty_.master, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B57600));
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B57600));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(tio.c_cflag & CREAD, 0u);
  EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);
  EXPECT_TRUE(serialIsOpen());
  EXPECT_GE(serialHandle(), 0);
  EXPECT_EQ(serialOpenPath(), pty_.slave);
}

TEST_F(SerialTest, OpenRefusalsCarryTheirCodes) {
  char dir[] = "/tmp/lp_serial_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/plain";
  const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  close(fd);

  int err = 0;
  EXPECT_EQ(serialOpen(std::string(dir) + "/missing", &err), SerialResult::SystemError);
  EXPECT_EQ(err, ENOENT);
  EXPECT_EQ(serialOpen(file, &err), SerialResult::NotATerminal);
  EXPECT_EQ(err, ENOTTY);
  EXPECT_EQ(serialOpen("sim", &err), SerialResult::SimUnavailable);
  EXPECT_EQ(err, ENODEV);
  EXPECT_FALSE(serialIsOpen());
  EXPECT_TRUE(boxes_.has("Serial port"));  // the user is told each time

  open();
  EXPECT_EQ(serialOpen(pty_.slave, &err), SerialResult::InUse);
  EXPECT_EQ(err, EBUSY);
  EXPECT_EQ(serialClose(), 0);
  EXPECT_EQ(serialClose(), EBADF);
  unlink(file.c_str());
  rmdir(dir);
}

TEST_F(SerialTest, SimNameOpensThePtyTheStarterHandsBack) {
  struct Starter {
    std::string path;
    int calls = 0;
    int error = 0;
  } starter{pty_.slave, 0, 0};
  auto start = [](void* context, char* path, size_t size) -> int {
    auto* s = static_cast<Starter*>(context);
    ++s->calls;
    if (s->error != 0) return s->error;
    std::snprintf(path, size, "%s", s->path.c_str());
    return 0;
  };
  serialSetSimStarter(start, &starter);
  ASSERT_EQ(serialOpen("Sim", nullptr), SerialResult::Ok);
  EXPECT_EQ(serialOpenPath(), pty_.slave);
  const uint8_t hello[] = {0x01, 0x02};
  EXPECT_EQ(serialWrite(hello), 0u);
  EXPECT_EQ(pty_.receive(2, 1000), std::vector<uint8_t>({0x01, 0x02}));
  EXPECT_EQ(serialClose(), 0);

  starter.error = EAGAIN;
  int err = 0;
  EXPECT_EQ(serialOpen("sim", &err), SerialResult::SimUnavailable);
  EXPECT_EQ(err, EAGAIN);
  EXPECT_EQ(starter.calls, 2);
}

TEST_F(SerialTest, WriteAndReadBytesBothWays) {
  open();
  const uint8_t frame[] = {0x01, 0x03, 0x00, 0x02, 0x41, 0x00, 0x7F, 0x03, 0x3E};
  EXPECT_EQ(serialWrite(frame), 0u);
  EXPECT_EQ(pty_.receive(sizeof frame, 1000), std::vector<uint8_t>(std::begin(frame), std::end(frame)));

  // Bytes that already wait are read at once, one per call, unchanged
  // (no CR/LF translation, no XON/XOFF swallowing).
  pty_.send({0x0D, 0x0A, 0x11, 0x13, 0x00, 0xFF});
  clockSleepMs(20);
  std::vector<uint8_t> got;
  const uint64_t start = clockNowMs();
  uint8_t b = 0;
  while (got.size() < 6 && serialRead(&b, 1000) == 1) got.push_back(b);
  EXPECT_EQ(got, std::vector<uint8_t>({0x0D, 0x0A, 0x11, 0x13, 0x00, 0xFF}));
  EXPECT_LT(clockNowMs() - start, 500u);

  // Nothing waiting: a read times out with 0.
  EXPECT_EQ(serialRead(&b, 100), 0);
}

TEST_F(SerialTest, ProbeModeReadWaitsAboutHalfItsTimeOut) {
  open();
  uint8_t b = 0;
  const uint64_t start = clockNowMs();
  EXPECT_EQ(serialRead(&b, 1000), 0);
  const uint64_t took = clockNowMs() - start;
  EXPECT_GE(took, 400u);
  EXPECT_LT(took, 900u);  // a full wait would be 1000 ms or more
}

TEST_F(SerialTest, LinkModeReadWakesForAByteAndIsCutShortByAQueuedRequest) {
  open();
  ASSERT_EQ(serialCreateLinkEvents(nullptr), SerialResult::Ok);
  ASSERT_TRUE(serialQueuedEvent());

  // A byte that arrives during the wait ends it at once.
  std::thread box([&] {
    clockSleepMs(100);
    pty_.send({0x04});
  });
  uint8_t b = 0;
  uint64_t start = clockNowMs();
  EXPECT_EQ(serialRead(&b, 3000), 1);
  EXPECT_EQ(b, 0x04);
  EXPECT_LT(clockNowMs() - start, 1500u);
  box.join();

  // A queued request ends it too, with 0, and the event is reset.
  std::thread sender([] {
    clockSleepMs(100);
    eventSet(serialQueuedEvent());
  });
  start = clockNowMs();
  EXPECT_EQ(serialRead(&b, 3000), 0);
  EXPECT_LT(clockNowMs() - start, 1500u);
  sender.join();
  EXPECT_FALSE(eventIsSet(serialQueuedEvent()));

  // Without anything: the full time-out (here no halving).
  start = clockNowMs();
  EXPECT_EQ(serialRead(&b, 200), 0);
  EXPECT_GE(clockNowMs() - start, 180u);

  serialCloseLinkEvents();
  EXPECT_FALSE(serialQueuedEvent());
}

TEST_F(SerialTest, CloseWakesAReaderBlockedOnThePort) {
  open();
  ASSERT_EQ(serialCreateLinkEvents(nullptr), SerialResult::Ok);
  std::atomic<int> result{-1};
  std::atomic<uint64_t> took{0};
  std::thread reader([&] {
    const uint64_t start = clockNowMs();
    uint8_t b = 0;
    result = serialRead(&b, 5000);
    took = clockNowMs() - start;
  });
  clockSleepMs(100);
  EXPECT_EQ(serialClose(), 0);
  reader.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_LT(took.load(), 3000u);
}

TEST_F(SerialTest, WatcherSignalsArrivalAndFollowsAReopenedPort) {
  open();
  ASSERT_EQ(serialCreateLinkEvents(nullptr), SerialResult::Ok);
  serialSetRunning(true);
  ASSERT_EQ(serialStartWatcher(nullptr), SerialResult::Ok);
  EXPECT_EQ(serialStartWatcher(nullptr), SerialResult::InUse);

  pty_.send({0x04});
  EXPECT_TRUE(eventWait(serialRxRdyEvent(), 2000));
  uint8_t b = 0;
  EXPECT_EQ(serialRead(&b, 100), 1);

  // A link reset closes and reopens the port under the watcher.
  EXPECT_EQ(serialClose(), 0);
  open();
  clockSleepMs(50);
  eventReset(serialRxRdyEvent());
  pty_.send({0x05});
  EXPECT_TRUE(eventWait(serialRxRdyEvent(), 3000));
  EXPECT_TRUE(serialWatcherRunning());
  EXPECT_EQ(serialRead(&b, 100), 1);
  EXPECT_EQ(b, 0x05);

  serialSetRunning(false);
  EXPECT_EQ(serialClose(), 0);
  EXPECT_TRUE(serialStopWatcher(2000));
  EXPECT_FALSE(boxes_.has("Watch Error"));
}

TEST_F(SerialTest, PortLossClosesThePortAndEndsTheLinkWithoutHanging) {
  open();
  ASSERT_EQ(serialCreateLinkEvents(nullptr), SerialResult::Ok);
  serialSetRunning(true);
  ASSERT_EQ(serialStartWatcher(nullptr), SerialResult::Ok);
  clockSleepMs(20);

  pty_.closeMaster();  // the adapter is unplugged
  const Deadline end = deadlineIn(3000);
  while (serialIsOpen() && !deadlineExpired(end)) clockSleepMs(10);
  EXPECT_FALSE(serialIsOpen());
  EXPECT_TRUE(serialStopWatcher(2000));
  EXPECT_TRUE(boxes_.has("Box connection"));

  // The link then sees missing bytes, and its next write ends it.
  uint8_t b = 0;
  const uint64_t start = clockNowMs();
  EXPECT_EQ(serialRead(&b, 200), 0);
  EXPECT_LT(clockNowMs() - start, 1000u);
  const uint8_t pol[] = {0x04, 0x70, 0x05};
  EXPECT_EQ(serialWrite(pol), kSerialWriteFailed + EBADF);
}

TEST_F(SerialTest, WriteToAHungUpPortFailsAtOnceWithTheSystemError) {
  open();
  pty_.closeMaster();
  clockSleepMs(20);
  const uint8_t pol[] = {0x04, 0x70, 0x05};
  EXPECT_EQ(serialWrite(pol), kSerialWriteFailed + EIO);
  EXPECT_FALSE(serialIsOpen());
}

TEST_F(SerialTest, WriteThatThePortDoesNotTakeIsGivenUpAfter200ms) {
  open();
  // Nobody reads the master: its buffer fills, and the write must not hang.
  std::vector<uint8_t> block(16384, 0x55);
  const uint64_t start = clockNowMs();
  for (int i = 0; i < 8; ++i) ASSERT_EQ(serialWrite(block), 0u);
  EXPECT_LT(clockNowMs() - start, 8u * 200u + 2000u);
  EXPECT_TRUE(serialIsOpen());
}

// A write the port does not take within its wait stays pending: its rest
// goes out, in order, once the other side reads again, so the box never
// sees a frame cut short followed by the next one.
TEST_F(SerialTest, AWriteNotTakenInTimeStaysPendingAndGoesOutWhole) {
  open();
  // Nobody reads the master: fill the line until a write is left pending.
  std::vector<uint8_t> sent;
  const std::vector<uint8_t> block(1024, 0x55);
  for (int i = 0; i < 4096 && serialPendingBytes() == 0; ++i) {
    ASSERT_EQ(serialWrite(block), 0u);
    sent.insert(sent.end(), block.begin(), block.end());
  }
  ASSERT_GT(serialPendingBytes(), 0u) << "the line never filled";
  // A frame behind it waits too, after the rest of the block.
  const uint8_t frame[] = {0x01, 0x03, 0x00, 0x02, 0x41, 0x00, 0x7F, 0x03, 0x3E};
  ASSERT_EQ(serialWrite(frame), 0u);
  sent.insert(sent.end(), std::begin(frame), std::end(frame));
  EXPECT_GE(serialPendingBytes(), sizeof frame);

  // The other side reads again; our reads hand the pending bytes on, as the
  // link's reads follow its writes.
  std::vector<uint8_t> got;
  const Deadline end = deadlineIn(5000);
  while (got.size() < sent.size() && !deadlineExpired(end)) {
    const std::vector<uint8_t> part = pty_.receive(sent.size() - got.size(), 20);
    got.insert(got.end(), part.begin(), part.end());
    uint8_t b = 0;
    (void)serialRead(&b, 20);
  }
  EXPECT_EQ(serialPendingBytes(), 0u);
  ASSERT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "every byte once, in the order written";
}

// A program with its own texts for the port's troubles gets them through
// the notice hook, with the device path and the error; no box is shown.
TEST_F(SerialTest, OpenFailureAndPortLossGoToTheNoticeHook) {
  struct Notices {
    std::mutex mu;
    std::vector<std::string> seen;
  } notices;
  auto hook = [](void* context, SerialNotice what, const char* path, int err) {
    auto* n = static_cast<Notices*>(context);
    std::lock_guard<std::mutex> lock(n->mu);
    n->seen.push_back(std::string(what == SerialNotice::OpenFailed ? "open " : "lost ") + path + " " +
                      std::to_string(err));
  };
  serialSetNoticeHook(hook, &notices);
  int err = 0;
  EXPECT_EQ(serialOpen("/dev/lp-test-no-such-port", &err), SerialResult::SystemError);

  open();
  ASSERT_EQ(serialCreateLinkEvents(nullptr), SerialResult::Ok);
  serialSetRunning(true);
  ASSERT_EQ(serialStartWatcher(nullptr), SerialResult::Ok);
  clockSleepMs(20);
  pty_.closeMaster();
  const Deadline end = deadlineIn(3000);
  while (serialIsOpen() && !deadlineExpired(end)) clockSleepMs(10);
  EXPECT_TRUE(serialStopWatcher(2000));
  serialSetNoticeHook(nullptr, nullptr);

  std::lock_guard<std::mutex> lock(notices.mu);
  EXPECT_EQ(notices.seen,
            (std::vector<std::string>{"open /dev/lp-test-no-such-port " + std::to_string(ENOENT), "lost " + pty_.slave + " 0"}));
  EXPECT_TRUE(boxes_.titles.empty());
}

// ---- the probe -----------------------------------------------------------------

// How the scripted peer answers.
enum class Peer {
  Box,           // quiet after EOT, ACK after SEL (after `delayMs`)
  BoxNak,        // NAK after SEL
  EchoEot,       // answers the bare EOT
  Silent,        // answers nothing
  TwoBytes,      // ACK and one more byte after SEL
  OtherByte,     // 'X' after SEL
};

struct PeerRun {
  std::vector<uint8_t> received;
  bool sawSel = false;
};

// Plays the other end until `stop` is set: collects what the probe sends
// and answers per `kind`.
void runPeer(const Pty& pty, Peer kind, unsigned delayMs, std::atomic<bool>& stop, PeerRun& run) {
  bool answered = false;
  while (!stop.load()) {
    pollfd p{pty.master, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    uint8_t buffer[64];
    const ssize_t n = read(pty.master, buffer, sizeof buffer);
    if (n <= 0) {
      clockSleepMs(5);  // our side is closed between runs: EIO
      continue;
    }
    run.received.insert(run.received.end(), buffer, buffer + n);
    const auto& r = run.received;
    if (kind == Peer::EchoEot && !answered && r.size() == 1 && r[0] == 0x04) {
      answered = true;
      const uint8_t eot = 0x04;
      (void)!write(pty.master, &eot, 1);
    }
    const bool sel = r.size() >= 3 && r[r.size() - 3] == 0x04 && r[r.size() - 2] == 0x71 && r.back() == 0x05;
    if (sel && !answered) {
      run.sawSel = true;
      answered = true;
      clockSleepMs(delayMs);
      std::vector<uint8_t> answer;
      if (kind == Peer::Box) answer = {0x06};
      if (kind == Peer::BoxNak) answer = {0x15};
      if (kind == Peer::TwoBytes) answer = {0x06, 0x06};
      if (kind == Peer::OtherByte) answer = {'X'};
      if (!answer.empty()) (void)!write(pty.master, answer.data(), answer.size());
    }
  }
}

TEST_F(SerialTest, ProbeResultsForEachKindOfPeer) {
  struct Case {
    const char* what;
    Peer peer;
    int want;
    bool selSent;
  } const cases[] = {
      {"a box answering ACK", Peer::Box, kProbeBox, true},
      {"a box answering NAK", Peer::BoxNak, kProbeBox, true},
      {"a device answering the bare EOT", Peer::EchoEot, kProbeNotABox, false},
      {"nothing answering", Peer::Silent, kProbeNoAnswer, true},
      {"two bytes answering SEL", Peer::TwoBytes, kProbeTooMuch, true},
      {"another byte answering SEL", Peer::OtherByte, kProbeWrongAnswer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> stop{false};
    PeerRun run;
    std::thread peer([&] { runPeer(pty_, c.peer, 0, stop, run); });
    const int result = VTonPort(pty_.slave.c_str());
    clockSleepMs(30);
    stop = true;
    peer.join();
    EXPECT_EQ(result, c.want) << probeResultName(result);
    EXPECT_EQ(run.sawSel, c.selSent);
    EXPECT_FALSE(serialIsOpen());
    EXPECT_FALSE(serialWatcherRunning());
    if (c.want == kProbeBox) {
      // The selection is ended with EOT: EOT, SEL, EOT.
      EXPECT_EQ(run.received, std::vector<uint8_t>({0x04, 0x04, 0x71, 0x05, 0x04}));
      EXPECT_EQ(serialTurnaroundMs(), kTurnaroundMinMs);
    }
  }
}

TEST_F(SerialTest, ProbeRefusesMissingPortsAndAPortAlreadyOpen) {
  EXPECT_EQ(VTonPort("/dev/lp-no-such-port"), kProbeCannotOpen);
  open();
  EXPECT_EQ(VTonPort(pty_.slave.c_str()), kProbePortInUse);
  EXPECT_TRUE(boxes_.has("Panic"));
  EXPECT_TRUE(serialIsOpen());  // the holder's port is left alone
}

// Another program on the port (a forked child of this test, holding it as
// lptool or lploader would): the open and the probe, which LpUtil runs on
// its configured port, are refused at once and the box names the holder,
// root or not; once the holder is gone the port opens.
TEST_F(SerialTest, PortHeldByAnotherProgramIsRefusedNamingIt) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const char c = serialOpen(pty_.slave, nullptr) == SerialResult::Ok ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');
  const std::string refusal = "the port " + pty_.slave + " is in use by " + program_invocation_short_name +
                              " (pid " + std::to_string(holder) + ")";

  int err = 0;
  EXPECT_EQ(serialOpen(pty_.slave, &err), SerialResult::Locked);
  EXPECT_EQ(err, EBUSY);
  EXPECT_FALSE(serialIsOpen());
  EXPECT_EQ(VTonPort(pty_.slave.c_str()), kProbeCannotOpen);
  {
    std::lock_guard<std::mutex> lock(boxes_.mu);
    ASSERT_EQ(boxes_.texts.size(), 2u);
    EXPECT_EQ(boxes_.texts[0], refusal);
    EXPECT_EQ(boxes_.texts[1], refusal);
    EXPECT_EQ(boxes_.titles[1], "Serial port");
  }
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ASSERT_EQ(serialOpen(pty_.slave, &err), SerialResult::Ok) << "the holder is gone: " << err;
}

TEST_F(SerialTest, ProbeMeasuresASlowTurnaround) {
  // The probe notes t1 100 ms after writing SEL; a box answering 450 ms
  // after SEL gives a turnaround near 350 ms.
  std::atomic<bool> stop{false};
  PeerRun run;
  std::thread peer([&] { runPeer(pty_, Peer::Box, 450, stop, run); });
  const int result = VTonPort(pty_.slave.c_str());
  stop = true;
  peer.join();
  EXPECT_EQ(result, kProbeBox);
  EXPECT_GE(serialTurnaroundMs(), 320u);
  EXPECT_LE(serialTurnaroundMs(), 480u);
}

// ---- against the project's simulator -----------------------------------------

TEST_F(SerialTest, ProbeFindsTheSimulatedBoxBothByPathAndByTheNameSim) {
  SimOptions options;
  options.keepState = false;
  SimHandle* sim = nullptr;
  std::string slave;
  ASSERT_EQ(simStart(options, &sim, slave), SimResult::Ok);
  EXPECT_EQ(VTonPort(slave.c_str()), kProbeBox);
  EXPECT_EQ(serialTurnaroundMs(), kTurnaroundMinMs);  // a pty answers at once
  // A link reset closes and reopens the port while the simulator keeps its
  // side open: the reopen must not be refused by our own exclusive use.
  // Root may open an exclusive tty anyway, so the child that tries it gives
  // up CAP_SYS_ADMIN first.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (syscall(SYS_capget, &header, caps) != 0) _exit(90);
    caps[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
    caps[CAP_SYS_ADMIN / 32].permitted &= ~(1u << (CAP_SYS_ADMIN % 32));
    if (syscall(SYS_capset, &header, caps) != 0) _exit(91);
    for (int i = 0; i < 2; ++i) {
      if (serialOpen(slave, nullptr) != SerialResult::Ok) _exit(10 + i);
      if (serialClose() != 0) _exit(20 + i);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  simStop(sim);

  // The box of "sim" keeps its memory in the cache folder, one program at
  // a time: a folder of this test's own, so that tests running beside it
  // do not find that box taken.
  char cache[] = "/tmp/serial_test_cache_XXXXXX";
  ASSERT_NE(mkdtemp(cache), nullptr);
  const char* oldCache = std::getenv("XDG_CACHE_HOME");
  const std::string keep = oldCache != nullptr ? oldCache : "";
  setenv("XDG_CACHE_HOME", cache, 1);
  simInstallSerialStarter();
  EXPECT_EQ(VTonPort("sim"), kProbeBox);
  simSharedStop();
  if (oldCache != nullptr) setenv("XDG_CACHE_HOME", keep.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
  std::filesystem::remove_all(cache);
}

}  // namespace
