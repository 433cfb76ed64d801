// termios implementation of the downloader's port (see loader_port.h).
#include "lploader/loader_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The monotonic clock doesn't jump when the system time is set, so a deadline built on it is
// neither stretched nor cut short.
uint64_t nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// The comparison comes before the subtraction because an unsigned difference would wrap once the
// deadline has passed.
int msLeft(uint64_t end) {
  const uint64_t now = nowMs();
  return now >= end ? 0 : static_cast<int>(end - now);
}

}  // namespace

std::string loaderDevicePath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  return "/dev/" + name;
}

// port.fd is set only after every step has succeeded, so a failed open leaves the port closed, and
// each error path gives back what was taken before it.
int loaderPortOpen(LoaderPort& port, const std::string& path) {
  loaderPortClose(port);
  port.refusal.clear();
  PortHolder holder;
  // O_NONBLOCK keeps the open from waiting for carrier and later reads and writes from blocking,
  // which the time-out loops rely on. O_NOCTTY keeps the line from becoming the controlling
  // terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    // Refused by the holder's exclusive use: name the holder.
    if (e == EBUSY && portLockFindHolder(path, holder)) port.refusal = portInUseText(path, holder);
    return e;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    return ENOTTY;
  }
  // One program per port, root's too: flashing while another program talks
  // to the box would leave it half written.
  if (portLockDevice(fd, path, port.lock, &holder) == PortLockResult::Busy) {
    ::close(fd);
    port.refusal = portInUseText(path, holder);
    return EBUSY;
  }
  // Exclusive use, as the box's adapter must not be shared while flashing.
  if (::ioctl(fd, TIOCEXCL) != 0) {
    // Saved first, since the clean-up calls may overwrite errno.
    const int e = errno;
    portLockRelease(port.lock);
    ::close(fd);
    return e;
  }
  port.fd = fd;
  return 0;
}

int loaderPortSetup(LoaderPort& port, unsigned baud) {
  if (port.fd < 0) return EBADF;
  speed_t speed;
  switch (baud) {
    case 19200: speed = B19200; break;
    case 57600: speed = B57600; break;
    default: return EINVAL;
  }
  termios t{};
  if (tcgetattr(port.fd, &t) != 0) return errno;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at 0 a read returns at once with whatever is queued; the waiting is left to poll in
  // loaderPortRead.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return errno;
  if (tcsetattr(port.fd, TCSANOW, &t) != 0) return errno;
  // Bytes left from before the setup would otherwise be taken for an answer. Unsent output is
  // dropped too.
  tcflush(port.fd, TCIOFLUSH);
  return 0;
}

long loaderPortRead(LoaderPort& port, uint8_t* buf, size_t n) {
  if (port.fd < 0) {
    errno = EBADF;
    return -1;
  }
  // One deadline covers the whole call: with 500 ms, bytes arriving after 400 ms leave 100 ms for
  // the rest.
  const uint64_t end = nowMs() + port.readTimeoutMs;
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(port.fd, buf + got, n - got);
    if (r > 0) {
      got += static_cast<size_t>(r);
      continue;
    }
    // With VMIN 0, a result of 0 means nothing is queued yet, not end of file.
    if (r == 0 || errno == EAGAIN) {
      const int left = msLeft(end);
      if (left == 0) break;
      pollfd p{port.fd, POLLIN, 0};
      const int pr = ::poll(&p, 1, left);
      if (pr < 0 && errno != EINTR) return -1;
      // A hang-up shows as POLLHUP; the next read then reports EIO.
      if (pr > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
        // A successful poll does not set errno, so the caller's reason is set here.
        errno = EIO;
        return -1;
      }
      continue;
    }
    if (errno == EINTR) continue;
    return -1;
  }
  return static_cast<long>(got);
}

int loaderPortWrite(LoaderPort& port, const uint8_t* buf, size_t n) {
  if (port.fd < 0) return EBADF;
  const uint64_t end = nowMs() + port.writeTimeoutMs;
  size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(port.fd, buf + done, n - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno != EAGAIN && errno != EINTR) return errno;
    const int left = msLeft(end);
    // Part of the data may already have gone out by now; the count is not reported.
    if (left == 0) return ETIMEDOUT;
    pollfd p{port.fd, POLLOUT, 0};
    if (::poll(&p, 1, left) < 0 && errno != EINTR) return errno;
    if (p.revents & (POLLHUP | POLLERR)) return EIO;
  }
  return 0;
}

void loaderPortClose(LoaderPort& port) {
  if (port.fd < 0) return;
  portLockRelease(port.lock);  // the record before the descriptor and its flock
  ::close(port.fd);
  // Marks the port closed, so a second close does nothing and cannot hit a reused descriptor
  // number.
  port.fd = -1;
}

bool loaderIsPseudoTerminal(const std::string& path) {
  struct stat st{};
  // The device number tested below has meaning only for a device node, so other paths give false.
  if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  // Unix 98 pty slaves (/dev/pts/N) use majors 136 to 143.
  const unsigned m = major(st.st_rdev);
  return m >= 136 && m <= 143;
}
