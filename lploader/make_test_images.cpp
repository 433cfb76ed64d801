// Writes the two built-in test images IDR_LP22.hex and IDR_LP23.hex.
//
//   lp_make_test_images OUTDIR
//
// We have no genuine box firmware to ship, so the build embeds two images
// of the same form as the box's own: 17147 characters of Intel HEX with CR
// LF line ends, 383 records (an extended segment address record for 0, 381
// data records, an end-of-file record), data from 0x0000 to 0x17E9 with a
// gap of 40 bytes after the first 64, and the two images differing in three
// records. Their data are a plain-text test pattern, not code:
//
//   0x0000  "TN7 TEST IMAGE  "
//   0x0010  "NOT BOX FIRMWARE"
//   0x0020  "IMAGE lp-23     " / "IMAGE lp-1-131  "      (differs)
//   0x0030  "TN7VER" major minor, then 8 blanks           (differs)
//   0x0068  "TESTPATTERN-0068", one record per 16 bytes, each naming its address
//   0x17E8  the 16-bit sum of all bytes above, low byte first (differs)
//
// The version mark at 0x0030 is what the simulated box reports in RQ_INFO
// after it was flashed with the image: "lp-23" carries 2.3 (the update for
// 2.2), "lp-1-131" carries 1.131 (the update for 1.130).
//
// The output is the same on every run.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Record {
  uint16_t address;
  std::vector<uint8_t> data;
};

std::string hexRecord(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
  std::string s = ":";
  char b[3];
  unsigned sum = 0;
  auto byte = [&](uint8_t v) {
    std::snprintf(b, sizeof b, "%02X", v);
    s += b;
    sum += v;
  };
  byte(static_cast<uint8_t>(data.size()));
  byte(static_cast<uint8_t>(address >> 8));
  byte(static_cast<uint8_t>(address & 0xFF));
  byte(type);
  for (uint8_t v : data) byte(v);
  byte(static_cast<uint8_t>(-sum & 0xFF));
  s += "\r\n";
  return s;
}

std::vector<Record> records(const char* name, uint8_t major, uint8_t minor) {
  std::vector<Record> out;
  auto text = [&](uint16_t at, const char* t) {
    std::vector<uint8_t> d(16, ' ');
    std::memcpy(d.data(), t, std::min<size_t>(std::strlen(t), 16));
    out.push_back({at, d});
  };
  text(0x0000, "TN7 TEST IMAGE");
  text(0x0010, "NOT BOX FIRMWARE");
  std::string image = std::string("IMAGE ") + name;
  text(0x0020, image.c_str());
  std::vector<uint8_t> mark = {'T', 'N', '7', 'V', 'E', 'R', major, minor};
  mark.resize(16, ' ');
  out.push_back({0x0030, mark});
  for (unsigned at = 0x0068; at < 0x17E8; at += 16) {
    char t[17];
    std::snprintf(t, sizeof t, "TESTPATTERN-%04X", at);
    text(static_cast<uint16_t>(at), t);
  }
  unsigned sum = 0;
  for (const Record& r : out)
    for (uint8_t v : r.data) sum += v;
  out.push_back({0x17E8, {static_cast<uint8_t>(sum & 0xFF), static_cast<uint8_t>(sum >> 8 & 0xFF)}});
  return out;
}

std::string hexText(const std::vector<Record>& recs) {
  std::string s = hexRecord(0x02, 0, {0, 0});
  for (const Record& r : recs) s += hexRecord(0x00, r.address, r.data);
  s += hexRecord(0x01, 0, {});
  return s;
}

bool write(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lp_make_test_images OUTDIR\n");
    return 2;
  }
  const std::vector<Record> r22 = records("lp-1-131", 1, 131), r23 = records("lp-23", 2, 3);
  const std::string t22 = hexText(r22), t23 = hexText(r23);
  // Hold the images to their published form, so a change here cannot slip by.
  size_t differing = 0;
  for (size_t i = 0; i < r22.size() && i < r23.size(); ++i)
    differing += r22[i].address != r23[i].address || r22[i].data != r23[i].data;
  if (t22.size() != 17147 || t23.size() != 17147 || r22.size() != 381 || r23.size() != 381 || differing != 3) {
    std::fprintf(stderr, "lp_make_test_images: images out of form (%zu/%zu characters, %zu differing records)\n",
                 t22.size(), t23.size(), differing);
    return 1;
  }
  const std::string dir = argv[1];
  if (!write(dir + "/IDR_LP22.hex", t22) || !write(dir + "/IDR_LP23.hex", t23)) {
    std::perror("lp_make_test_images");
    return 1;
  }
  return 0;
}
