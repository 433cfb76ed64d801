// Test helpers for the picture readers: a private temporary folder, running
// the real picture tools (ImageMagick's convert, netpbm) without a shell,
// and comparing a pattern image with the tools' own decoding of a file.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/sti.h"
#include "platform/msgbox.h"

extern char** environ;

namespace pictest {

// The system's ImageMagick, not a wrapper earlier on PATH.
inline constexpr const char* kConvert = "/usr/bin/convert";

inline std::string toolPath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return "/usr/bin/" + name;
}

inline bool toolPresent(const std::string& name) { return ::access(toolPath(name).c_str(), X_OK) == 0; }

// A folder of its own under the system's temporary folder, removed with
// everything in it when the test ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lp-pic-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

// Runs argv[0] (a bare name means /usr/bin/NAME) with the arguments, stdin
// from `in` and stdout to `out` when given, stderr to `out` as well when
// `errToOut`. The exit status, or -1 when the program could not be started.
inline int runTool(const std::vector<std::string>& argv, const std::string& in = {},
                   const std::string& out = {}, bool errToOut = false) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!in.empty()) posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  if (!out.empty()) posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!out.empty() && errToOut) posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::vector<std::string> args = argv;
  args[0] = toolPath(args[0]);
  std::vector<char*> cargv;
  for (auto& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, cargv[0], &fa, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline void writeBytes(const std::string& path, const void* data, size_t n) {
  std::ofstream f(path, std::ios::binary);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

// A decoded picture as 8-bit red, green, blue, top row first.
struct Rgb {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Reads a raw P6 file (what netpbm's ppmtoppm writes); samples are scaled
// to 0..255 with rounding. False on anything else.
inline bool readRawPpm(const std::string& path, Rgb& out) {
  std::vector<uint8_t> b = readBytes(path);
  size_t pos = 0;
  auto number = [&](unsigned& v) {
    while (pos < b.size() && (std::isspace(b[pos]) || b[pos] == '#')) {
      if (b[pos] == '#')
        while (pos < b.size() && b[pos] != '\n') ++pos;
      else
        ++pos;
    }
    if (pos >= b.size() || !std::isdigit(b[pos])) return false;
    v = 0;
    while (pos < b.size() && std::isdigit(b[pos])) v = v * 10 + (b[pos++] - '0');
    return true;
  };
  if (b.size() < 2 || b[0] != 'P' || b[1] != '6') return false;
  pos = 2;
  unsigned maxval = 0;
  if (!number(out.width) || !number(out.height) || !number(maxval) || maxval == 0 || maxval > 255) return false;
  ++pos;
  size_t n = size_t{out.width} * out.height * 3;
  if (b.size() - pos < n) return false;
  out.rgb.resize(n);
  for (size_t i = 0; i < n; ++i) out.rgb[i] = static_cast<uint8_t>((b[pos + i] * 255 + maxval / 2) / maxval);
  return true;
}

// Decodes `file` with netpbm (`decoder` turns it into a Netpbm file,
// ppmtoppm makes that a pixmap) into `out`.
inline bool decodeWithNetpbm(const TempDir& dir, const std::string& decoder, const std::string& file, Rgb& out) {
  std::string pnm = dir.file("ref.pnm"), ppm = dir.file("ref.ppm");
  if (decoder.empty()) {
    if (runTool({"ppmtoppm"}, file, ppm) != 0) return false;
  } else {
    if (runTool({decoder, file}, {}, pnm) != 0) return false;
    if (runTool({"ppmtoppm"}, pnm, ppm) != 0) return false;
  }
  return readRawPpm(ppm, out);
}

// Decodes `file` with ImageMagick into `out`: the reference for files that
// netpbm refuses.
inline bool decodeWithMagick(const TempDir& dir, const std::string& file, Rgb& out) {
  const std::string ppm = dir.file("ref.ppm");
  return runTool({kConvert, file, "-depth", "8", "ppm:" + ppm}) == 0 && readRawPpm(ppm, out);
}

// Compares the image's colours (palette entry of every pixel) with the
// reference, image row 0 being the reference's bottom row. Empty when they
// agree, else a description of the first difference.
inline std::string compareColors(const Sti* s, const Rgb& ref) {
  char msg[200];
  if (s->stitches != ref.width || s->rows != ref.height) {
    std::snprintf(msg, sizeof msg, "size %ux%u, reference %ux%u", s->stitches, s->rows, ref.width, ref.height);
    return msg;
  }
  for (unsigned y = 0; y < ref.height; ++y) {
    const uint8_t* row = stiRow(s, ref.height - 1 - y);
    for (unsigned x = 0; x < ref.width; ++x) {
      const StiColor& c = s->palette[row[x]];
      const uint8_t* r = &ref.rgb[(size_t{y} * ref.width + x) * 3];
      if (c.red != r[0] || c.green != r[1] || c.blue != r[2]) {
        std::snprintf(msg, sizeof msg, "pixel (%u,%u) from top: index %u = (%u,%u,%u), reference (%u,%u,%u)", x, y,
                      row[x], c.red, c.green, c.blue, r[0], r[1], r[2]);
        return msg;
      }
    }
  }
  return {};
}

// A palette entry as 0xRRGGBB.
inline uint32_t rgbOf(const StiColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }

// The message boxes shown while it lives (the readers' messages go through
// msgBoxShow); the previous hook comes back at its end.
struct BoxCapture {
  struct Box {
    std::string text, title;
  };
  std::vector<Box> boxes;
  MsgBoxHook previous = nullptr;
  BoxCapture() { previous = msgBoxSetHook(capture, this); }
  ~BoxCapture() { msgBoxSetHook(previous, nullptr); }
  BoxCapture(const BoxCapture&) = delete;
  BoxCapture& operator=(const BoxCapture&) = delete;

 private:
  static int capture(void* context, const char* text, const char* title, unsigned) {
    static_cast<BoxCapture*>(context)->boxes.push_back({text, title});
    return kIdOk;
  }
};

// Owner of a reader's result.
struct Image {
  Sti* sti = nullptr;
  size_t size = 0;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() { PoolFree(kPoolDefault, sti); }
};

}  // namespace pictest

namespace pictest {

// Makes the shared source pictures in `dir`: src.ppm (69 x 45, odd width
// so that every row needs padding, 250 colours), q16.ppm (16 colours),
// mono.pbm (two colours) and grey.pgm (8-bit grey). False when a tool fails.
inline bool makeSources(const TempDir& dir) {
  const std::string src = dir.file("src.ppm");
  return runTool({kConvert, "rose:", "-crop", "69x45+0+0", "+repage", "-colors", "250", "-depth", "8",
                  "ppm:" + src}) == 0 &&
         runTool({kConvert, src, "-colors", "16", "-depth", "8", "ppm:" + dir.file("q16.ppm")}) == 0 &&
         runTool({kConvert, src, "-monochrome", "pbm:" + dir.file("mono.pbm")}) == 0 &&
         runTool({kConvert, src, "-colorspace", "gray", "-depth", "8", "pgm:" + dir.file("grey.pgm")}) == 0;
}

// One file written by a real tool: argv with "{dir}" standing for the
// temporary folder; the tool writes {dir}/out.X itself, or its standard
// output is sent there when `toStdout`.
struct ToolCase {
  const char* name;
  std::vector<std::string> argv;
  bool toStdout;
  const char* outName;
};

inline void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

inline std::string expand(std::string s, const TempDir& dir) {
  const std::string key = "{dir}";
  for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), dir.path.string());
  return s;
}

// Writes the case's file; its path, or empty when the tool failed.
inline std::string makeToolFile(const ToolCase& c, const TempDir& dir) {
  std::vector<std::string> argv;
  for (const auto& a : c.argv) argv.push_back(expand(a, dir));
  std::string out = dir.file(c.outName);
  if (runTool(argv, {}, c.toStdout ? out : std::string()) != 0) return {};
  return out;
}

// Every tool a case needs, for a clean skip when one is truly absent.
inline bool toolsPresent(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (!toolPresent(n)) return false;
  return true;
}

// The real-tool suite of one reader (ReadBmpTools and the like derive from
// it): each case writes a file with ImageMagick or netpbm, netpbm decodes
// it, and the reader must give the same colour at every pixel.
class ReaderToolTest : public testing::TestWithParam<ToolCase> {
 protected:
  // `decoder` turns the file into a Netpbm file ("" when it is one
  // already); `writers` are the netpbm programs the cases write with.
  void expectColoursMatchNetpbm(StiReader reader, const std::string& decoder,
                                std::initializer_list<const char*> writers) {
    if (!toolsPresent({kConvert, "ppmtoppm"}) || !toolsPresent(writers) ||
        (!decoder.empty() && !toolPresent(decoder)))
      GTEST_SKIP() << "ImageMagick or netpbm not installed";
    TempDir dir;
    ASSERT_TRUE(makeSources(dir));
    const std::string file = makeToolFile(GetParam(), dir);
    ASSERT_FALSE(file.empty()) << "the tool failed";
    Rgb ref;
    ASSERT_TRUE(decodeWithNetpbm(dir, decoder, file, ref));
    Sti* sti = nullptr;
    size_t size = 0;
    ASSERT_EQ(reader(nullptr, &sti, &size, file.c_str(), nullptr, 0), 0);
    PoolPtr<Sti> owner(sti);
    EXPECT_EQ(compareColors(sti, ref), "");
  }
};

}  // namespace pictest
