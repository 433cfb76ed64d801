// Loading speed of the picture readers (decode + colour statistics, from a
// buffer) on large synthetic pictures of 512^2, 1024^2 and 2048^2 pixels,
// reported per pixel so that linear cost shows as a flat rate. Beside each
// reader runs a reference: one pass that only sums the same input bytes,
// the floor any reader of that file has to pay.
//
// Before timing, every picture is decoded once and its colours compared
// with the generator's, pixel for pixel: a fast wrong reader fails here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"

namespace {

// 64 colours; the picture is a knitting-like motif: bands of small
// diamonds with a scatter of single stitches.
struct Picture {
  unsigned width, height;
  std::vector<uint8_t> index;  // top row first
  uint8_t rgb[64][3];
};

Picture makePicture(unsigned side) {
  Picture p{side, side, std::vector<uint8_t>(size_t{side} * side), {}};
  for (unsigned i = 0; i < 64; ++i) {
    p.rgb[i][0] = static_cast<uint8_t>(i * 4);
    p.rgb[i][1] = static_cast<uint8_t>(255 - i * 3);
    p.rgb[i][2] = static_cast<uint8_t>((i * 37) & 0xFF);
  }
  uint32_t seed = 12345;
  for (unsigned y = 0; y < side; ++y) {
    for (unsigned x = 0; x < side; ++x) {
      seed = seed * 1103515245u + 12345u;
      unsigned dx = x % 16 < 8 ? x % 16 : 15 - x % 16;
      unsigned dy = y % 16 < 8 ? y % 16 : 15 - y % 16;
      unsigned v = (dx + dy > 7) ? (y / 16) % 8 : 8 + (x / 16) % 8;
      if ((seed >> 24) < 8) v = 16 + (seed >> 16) % 48;
      p.index[size_t{y} * side + x] = static_cast<uint8_t>(v);
    }
  }
  return p;
}

void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (unsigned i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> bmp24(const Picture& p) {
  const size_t stride = (size_t{p.width} * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + stride * p.height, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<uint32_t>(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, p.width);
  put32(b, 22, p.height);
  put16(b, 26, 1);
  put16(b, 28, 24);
  for (unsigned r = 0; r < p.height; ++r) {  // bottom row first
    const uint8_t* src = &p.index[size_t{p.height - 1 - r} * p.width];
    uint8_t* out = &b[54 + r * stride];
    for (unsigned x = 0; x < p.width; ++x) {
      out[3 * x] = p.rgb[src[x]][2];
      out[3 * x + 1] = p.rgb[src[x]][1];
      out[3 * x + 2] = p.rgb[src[x]][0];
    }
  }
  return b;
}

std::vector<uint8_t> ppmRaw(const Picture& p) {
  char head[64];
  int n = std::snprintf(head, sizeof head, "P6\n%u %u\n255\n", p.width, p.height);
  std::vector<uint8_t> b(head, head + n);
  for (uint8_t v : p.index) b.insert(b.end(), p.rgb[v], p.rgb[v] + 3);
  return b;
}

std::vector<uint8_t> pcx8(const Picture& p) {
  const unsigned bpl = (p.width + 1) / 2 * 2;
  std::vector<uint8_t> b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  put16(b, 8, p.width - 1);
  put16(b, 10, p.height - 1);
  b[65] = 1;
  put16(b, 66, bpl);
  for (unsigned y = 0; y < p.height; ++y) {  // top row first
    const uint8_t* row = &p.index[size_t{y} * p.width];
    for (unsigned x = 0; x < bpl;) {
      uint8_t v = x < p.width ? row[x] : 0;
      unsigned n = 1;
      while (x + n < bpl && n < 63 && (x + n < p.width ? row[x + n] : 0) == v) ++n;
      if (n > 1 || v >= 0xC0) b.push_back(static_cast<uint8_t>(0xC0 | n));
      b.push_back(v);
      x += n;
    }
  }
  b.push_back(12);
  for (unsigned i = 0; i < 256; ++i)
    for (unsigned c = 0; c < 3; ++c) b.push_back(i < 64 ? p.rgb[i][c] : 0);
  return b;
}

struct Case {
  const char* name;
  StiReader reader;
  std::vector<uint8_t> (*encode)(const Picture&);
};
constexpr Case kCases[] = {
    {"Bmp24", stiReadBmp, bmp24},
    {"Ppm", stiReadPnm, ppmRaw},
    {"Pcx8", stiReadPcx, pcx8},
};

// Decodes once and compares every pixel's colour with the generator's.
bool decodesRight(const Case& c, const Picture& p, const std::vector<uint8_t>& file) {
  Sti* s = nullptr;
  size_t size = 0;
  if (c.reader(nullptr, &s, &size, "bench", file.data(), file.size()) < 0) return false;
  PoolPtr<Sti> owner(s);
  if (s->rows != p.height || s->stitches != p.width) return false;
  for (unsigned y = 0; y < p.height; ++y) {
    const uint8_t* row = stiRow(s, p.height - 1 - y);
    for (unsigned x = 0; x < p.width; ++x) {
      const StiColor& e = s->palette[row[x]];
      const uint8_t* want = p.rgb[p.index[size_t{y} * p.width + x]];
      if (e.red != want[0] || e.green != want[1] || e.blue != want[2]) return false;
    }
  }
  return true;
}

void runReader(benchmark::State& state, const Case& c) {
  const Picture p = makePicture(static_cast<unsigned>(state.range(0)));
  const std::vector<uint8_t> file = c.encode(p);
  if (!decodesRight(c, p, file)) {
    state.SkipWithError("decoded colours differ from the source picture");
    return;
  }
  for (auto _ : state) {
    Sti* s = nullptr;
    size_t size = 0;
    benchmark::DoNotOptimize(c.reader(nullptr, &s, &size, "bench", file.data(), file.size()));
    PoolFree(kPoolDefault, s);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * p.width * p.height);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

// The reference: one pass over the same bytes.
void runTouch(benchmark::State& state, const Case& c) {
  const Picture p = makePicture(static_cast<unsigned>(state.range(0)));
  const std::vector<uint8_t> file = c.encode(p);
  for (auto _ : state) {
    uint64_t sum = 0;
    for (uint8_t b : file) sum += b;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * p.width * p.height);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

const int kRegistered = [] {
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("Read/") + c.name).c_str(), runReader, c)
        ->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("TouchBytes/") + c.name).c_str(), runTouch, c)
        ->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
