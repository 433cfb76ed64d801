// The port name "sim" through the serial layer: the probe finds the
// simulated box, and the port can be closed and opened again (as a link
// reset does) with the box still there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/serial.h"
#include "sim/sim.h"

namespace {

TEST(SimSerial, ProbeAndReopenThePortNamedSim) {
  // The box's memory, one program at a time, in a cache folder of this
  // test's own: tests running beside it must not find the box taken.
  char cache[] = "/tmp/sim_serial_test_XXXXXX";
  ASSERT_NE(mkdtemp(cache), nullptr);
  setenv("XDG_CACHE_HOME", cache, 1);
  simInstallSerialStarter();
  EXPECT_EQ(VTonPort("sim"), kProbeBox) << "answers SEL, leaves a bare EOT unanswered";

  std::string first, again;
  ASSERT_EQ(simShared(first), SimResult::Ok);
  for (int round = 0; round < 2; ++round) {
    int err = 0;
    ASSERT_EQ(serialOpen("sim", &err), SerialResult::Ok) << err;
    EXPECT_EQ(serialOpenPath(), first);
    serialDrain();
    const uint8_t pol[] = {0x04, 0x70, 0x05};
    ASSERT_EQ(serialWrite(pol), 0u);
    uint8_t b = 0;
    ASSERT_EQ(serialRead(&b, 1000), 1);
    EXPECT_EQ(b, 0x04);
    EXPECT_EQ(serialClose(), 0);
    // The port was opened for exclusive use; on a pty that outlives the
    // close. The next open of "sim" must find it lifted, or any user but
    // root gets EBUSY (root is let through, so ask the flag itself).
    char path[256];
    ASSERT_EQ(simSerialStarter(nullptr, path, sizeof path), 0);
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int exclusive = -1;
    ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(fd);
  }
  ASSERT_EQ(simShared(again), SimResult::Ok);
  EXPECT_EQ(again, first) << "one box for the whole process";
  simSharedStop();
  (void)serialSetSimStarter(nullptr, nullptr);
  std::filesystem::remove_all(cache);
}

}  // namespace
