// The row turnaround of a knitting run, read from the simulated box's byte
// log (tn7sim --log, SimOptions::logPath): from the box's row report (0x92)
// leaving the box to the next RQ_KNIT_ROW (0x12) arriving whole at the box.
// Shared by the knitting benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace knitlog {

struct Frame {
  double t;      // time of its last byte
  uint8_t code;  // data byte 0
  uint16_t row;  // data bytes 3-4 when present
};

// Frames (SOH len 0 STX data ETX BCC) in one direction of the byte log.
inline std::vector<Frame> framesOf(const std::string& logPath, const char* dir) {
  std::vector<std::pair<double, uint8_t>> bytes;
  FILE* f = std::fopen(logPath.c_str(), "r");
  if (f == nullptr) return {};
  double t = 0;
  char d[16];
  unsigned b = 0;
  while (std::fscanf(f, "%lf %15s %x", &t, d, &b) == 3) {
    if (std::string(d) == dir) bytes.emplace_back(t, static_cast<uint8_t>(b));
  }
  std::fclose(f);
  std::vector<Frame> out;
  for (size_t i = 0; i + 4 < bytes.size(); ++i) {
    if (bytes[i].second != 0x01 || bytes[i + 3].second != 0x02) continue;
    const size_t len = bytes[i + 1].second;
    if (len == 0 || i + 4 + len + 1 >= bytes.size() || bytes[i + 4 + len].second != 0x03) continue;
    Frame fr{bytes[i + 5 + len].first, bytes[i + 4].second, 0};
    if (len >= 5) fr.row = static_cast<uint16_t>(bytes[i + 7].second | bytes[i + 8].second << 8);
    out.push_back(fr);
    i += 5 + len;
  }
  return out;
}

struct Figures {
  double medianMs = 0, p99Ms = 0, rowsPerSecond = 0;
  size_t samples = 0;
};

inline Figures measure(const std::string& logPath) {
  const std::vector<Frame> out = framesOf(logPath, "box>pc");
  const std::vector<Frame> in = framesOf(logPath, "pc>box");
  std::vector<double> turn;
  double first = -1, last = 0;
  size_t j = 0;
  for (const Frame& r : out) {
    if (r.code != 0x92) continue;
    last = r.t;
    while (j < in.size() && (in[j].t <= r.t || in[j].code != 0x12)) ++j;
    if (j < in.size()) turn.push_back((in[j].t - r.t) * 1000.0);
  }
  for (const Frame& q : in)
    if (q.code == 0x12) {
      first = q.t;
      break;
    }
  Figures fig;
  if (turn.empty()) return fig;
  std::sort(turn.begin(), turn.end());
  fig.samples = turn.size();
  fig.medianMs = turn[turn.size() / 2];
  fig.p99Ms = turn[std::min(turn.size() - 1, turn.size() * 99 / 100)];
  fig.rowsPerSecond = last > first ? static_cast<double>(turn.size() + 1) / (last - first) : 0;
  return fig;
}

}  // namespace knitlog
