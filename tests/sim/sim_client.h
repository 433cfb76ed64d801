// A minimal PC side for the simulator tests: opens the pty slave raw, writes
// control sequences and frames, and reads answers with time-outs. Written
// independently of the link code on purpose, so that a fault shared by both
// sides of our own code does not go unnoticed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace simtest {

using Bytes = std::vector<uint8_t>;

inline const Bytes kPol = {0x04, 0x70, 0x05};
inline const Bytes kSel = {0x04, 0x71, 0x05};
inline const Bytes kCont = {0x04, 0x07};

inline Bytes frameOf(const Bytes& data, bool goodBcc = true) {
  Bytes f = {0x01, static_cast<uint8_t>(data.size()), 0x00, 0x02};
  f.insert(f.end(), data.begin(), data.end());
  f.push_back(0x03);
  uint8_t x = 0;
  for (size_t i = 1; i < f.size(); ++i) x ^= f[i];
  f.push_back(goodBcc ? x : static_cast<uint8_t>(x ^ 1));
  return f;
}

struct Client {
  int fd = -1;

  explicit Client(const std::string& path, speed_t speed = B57600) {
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tcsetattr(fd, TCSANOW, &t);
  }
  ~Client() {
    if (fd >= 0) ::close(fd);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool ok() const { return fd >= 0; }

  void write(const Bytes& b) const {
    size_t done = 0;
    while (done < b.size()) {
      const ssize_t w = ::write(fd, b.data() + done, b.size() - done);
      if (w <= 0) return;
      done += static_cast<size_t>(w);
    }
  }

  // One byte within `ms`; -1 on time-out, -2 when the line is gone.
  int byte(int ms) const {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, ms);
    if (r <= 0) return -1;
    uint8_t b;
    const ssize_t n = ::read(fd, &b, 1);
    if (n == 1) return b;
    return -2;
  }

  // Bytes until none comes within `quietMs`.
  Bytes drain(int quietMs = 150) const {
    Bytes out;
    for (int b; (b = byte(quietMs)) >= 0;) out.push_back(static_cast<uint8_t>(b));
    return out;
  }

  // SEL, then the frame; returns the box's answer to the frame (ACK 0x06,
  // NAK 0x15), or the answer to SEL when it was not ACK, or -1.
  int send(const Bytes& data, bool goodBcc = true) const {
    write(kSel);
    const int s = byte(500);
    if (s != 0x06) return s;
    write(frameOf(data, goodBcc));
    return byte(500);
  }

  // POL once. Returns 0 for EOT with `data` empty, 1 for a good frame (ACK
  // written, data filled), -1 for no answer, -3 for a bad or broken frame.
  int poll(Bytes& data, int firstMs = 500) const {
    data.clear();
    write(kPol);
    const int first = byte(firstMs);
    if (first == 0x04) return 0;
    if (first != 0x01) return first < 0 ? -1 : -3;
    Bytes f;
    for (int i = 0; i < 3; ++i) {
      const int b = byte(100);
      if (b < 0) return -3;
      f.push_back(static_cast<uint8_t>(b));
    }
    const size_t n = f[0];
    for (size_t i = 0; i < n + 2; ++i) {
      const int b = byte(100);
      if (b < 0) return -3;
      f.push_back(static_cast<uint8_t>(b));
    }
    uint8_t x = 0;
    for (uint8_t c : f) x ^= c;
    write(Bytes{static_cast<uint8_t>(x == 0 ? 0x06 : 0x15)});
    if (x != 0) return -3;
    data.assign(f.begin() + 3, f.begin() + 3 + static_cast<long>(n));
    return 1;
  }

  // Polls every 20 ms until a frame comes or `maxMs` passes.
  Bytes reply(int maxMs = 2000) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    Bytes d;
    while (std::chrono::steady_clock::now() < end) {
      if (poll(d) == 1) return d;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  // A request and its reply.
  Bytes ask(const Bytes& req, int maxMs = 2000) const {
    if (send(req) != 0x06) return {};
    return reply(maxMs);
  }
};

}  // namespace simtest
