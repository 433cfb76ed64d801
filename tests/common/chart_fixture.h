// Helpers for the chart reader tests: a byte builder for fixtures whose
// headers are hundreds of bytes long (each test says how its fixture is laid
// out), and a call that runs a reader on bytes and keeps the image.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"

namespace fixture {

// A growing byte array with little- and big-endian setters at fixed offsets
// (the array grows to fit) and appenders.
struct Bytes {
  std::vector<uint8_t> v;

  explicit Bytes(size_t size = 0) : v(size, 0) {}
  void fit(size_t n) {
    if (v.size() < n) v.resize(n, 0);
  }
  Bytes& set8(size_t at, uint8_t x) {
    fit(at + 1);
    v[at] = x;
    return *this;
  }
  Bytes& set16(size_t at, uint16_t x) {
    fit(at + 2);
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
    return *this;
  }
  Bytes& set16be(size_t at, uint16_t x) {
    fit(at + 2);
    v[at] = static_cast<uint8_t>(x >> 8);
    v[at + 1] = static_cast<uint8_t>(x);
    return *this;
  }
  Bytes& set32(size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) set8(at + i, static_cast<uint8_t>(x >> (8 * i)));
    return *this;
  }
  Bytes& set32be(size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) set8(at + i, static_cast<uint8_t>(x >> (8 * (3 - i))));
    return *this;
  }
  Bytes& text(size_t at, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) set8(at + i, static_cast<uint8_t>(s[i]));
    return *this;
  }
  Bytes& put(std::initializer_list<uint8_t> xs) {
    v.insert(v.end(), xs.begin(), xs.end());
    return *this;
  }
  Bytes& put(const std::vector<uint8_t>& xs) {
    v.insert(v.end(), xs.begin(), xs.end());
    return *this;
  }
  Bytes& put16(uint16_t x) { return put({static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8)}); }
  Bytes& zeros(size_t n) {
    v.insert(v.end(), n, 0);
    return *this;
  }
  size_t size() const { return v.size(); }
};

// The outcome of one reader call on a buffer.
struct Read {
  int rc = 0;
  PoolPtr<Sti> image;
  size_t size = 0;
  const Sti* operator->() const { return image.get(); }
  uint8_t px(unsigned row, unsigned stitch) const { return stiRow(image.get(), row)[stitch]; }
  const uint8_t* extra() const { return reinterpret_cast<const uint8_t*>(image.get()) + stiExtraOffset(image.get()); }
};

// With LP_FUZZ_SEED_DIR set, every fixture a test runs is also written to
// $LP_FUZZ_SEED_DIR/<suite in snake case>/<test>-<n>, which is how the fuzz
// seeds in fuzz/seeds/read_<format>/ are made.
inline void dumpSeed(const std::vector<uint8_t>& bytes) {
  const char* dir = std::getenv("LP_FUZZ_SEED_DIR");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (dir == nullptr || info == nullptr) return;
  std::string suite;
  for (const char* c = info->test_suite_name(); *c != '\0'; ++c) {
    if (*c >= 'A' && *c <= 'Z') {
      if (!suite.empty()) suite += '_';
      suite += static_cast<char>(*c - 'A' + 'a');
    } else {
      suite += *c;
    }
  }
  const std::string folder = std::string(dir) + "/" + suite;
  ::mkdir(folder.c_str(), 0755);
  static int counter = 0;
  const std::string path = folder + "/" + info->name() + "-" + std::to_string(counter++);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

template <typename Reader>
Read run(Reader reader, const std::vector<uint8_t>& bytes, const char* inPath = "fixture.bin") {
  dumpSeed(bytes);
  Read r;
  Sti* out = nullptr;
  // A distinct non-null pointer even for an empty input: a null buffer
  // would make the reader open inPath instead.
  static const uint8_t kEmpty = 0;
  r.rc = reader(nullptr, &out, &r.size, inPath, bytes.empty() ? &kEmpty : bytes.data(), bytes.size());
  r.image.reset(out);
  return r;
}

inline Read run(const Bytes& b, int (*reader)(const char*, Sti**, size_t*, const char*, const uint8_t*, size_t)) {
  return run(reader, b.v);
}

}  // namespace fixture
