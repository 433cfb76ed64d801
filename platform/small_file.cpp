/*
 * Reads a file whole up to a limit, and replaces one by way of a temporary file. The replacement
 * is written, synced and closed before the rename, so the target's name never points at unfinished
 * data. Any failure removes the temporary file.
 */
#include "platform/small_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

SmallFileResult smallFileRead(const std::string& path, size_t maxBytes, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? SmallFileResult::NoFile : SmallFileResult::SystemError;
  // One byte more than allowed tells a file that is too large.
  std::string text(maxBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // With a limit of 100 the buffer holds 101 bytes: 100 read is accepted, 101 is too large.
  if (got > maxBytes) return SmallFileResult::TooLarge;
  text.resize(got);
  out = std::move(text);
  return SmallFileResult::Ok;
}

bool smallFileReplace(const std::string& path, std::string_view text) {
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    // unlink may have changed errno, so the first failure's value is put back.
    errno = saved;
  }
  return ok;
}
