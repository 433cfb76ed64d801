// Scaling of the pattern conversion: a maximal pattern (250 stitches x 2000
// rows, 4 colours) and one with a quarter of its stitches (125 x 1000),
// both with mirror, repeat to three times their width, double rows and
// jacquard, so every step has 4 times the work. Linear work means the large
// one takes about 4 times as long (ratio <= 4.4 allows for noise on the
// shared machine). Both end at the machine-width question, which comes after
// every transform, so the whole pipeline is timed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Common/sti.h"
#include "LpUtil/convert/convert.h"

namespace {

std::vector<uint8_t> pattern(unsigned rows, unsigned stitches) {
  std::vector<uint8_t> b(kStiPixelOffset + static_cast<size_t>(rows) * stitches + 1, 0);
  std::memcpy(b.data(), "Sti", 4);
  b[4] = static_cast<uint8_t>(rows);
  b[5] = static_cast<uint8_t>(rows >> 8);
  b[6] = static_cast<uint8_t>(stitches);
  b[7] = static_cast<uint8_t>(stitches >> 8);
  b[8] = 0;     // main colour 0
  b[11] = 4;    // colours
  b[16 + 3] = kStiEntryUsedMain;
  uint32_t x = 12345;
  for (size_t i = 0; i < static_cast<size_t>(rows) * stitches; ++i) {
    x = x * 1103515245u + 12345u;
    b[kStiPixelOffset + i] = static_cast<uint8_t>((x >> 16) & 3);
  }
  return b;
}

double medianMs(const std::vector<uint8_t>& img, const KnitOptions& o, int runs, size_t& rowsOut) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    ConvReport rep;
    ConvOutput out;
    const auto a = std::chrono::steady_clock::now();
    (void)convertImage(img, "bench", o, ConvMode::Real, rep, out);
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    rowsOut = rep.messages.empty() ? out.rows : 0;
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int main() {
  KnitOptions o;
  o.Repeat = 1;
  o.Mirror = 1;
  o.DoubleRows = 1;
  o.Jacquard = 1;
  KnitOptions os = o;
  o.Width = 750;
  os.Width = 375;
  const auto big = pattern(2000, 250);
  const auto small = pattern(1000, 125);
  size_t r1 = 0, r2 = 0;
  // Interleave the two sizes so that load bursts hit both.
  double tb = 0, ts = 0;
  for (int round = 0; round < 3; ++round) {
    tb += medianMs(big, o, 5, r1);
    ts += medianMs(small, os, 5, r2);
  }
  const double ratio = tb / ts;
  std::printf("convert 250 x 2000: %.2f ms\n", tb / 3);
  std::printf("convert 125 x 1000: %.2f ms\n", ts / 3);
  std::printf("ratio %.2f (%s)\n", ratio, ratio <= 4.4 ? "linear" : "NOT linear: expected <= 4.4");
  return 0;
}
