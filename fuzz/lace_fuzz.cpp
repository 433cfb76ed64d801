// Fuzzes the lace grammar check and the lace conversion on small symbol
// patterns built from the input (mostly the stitch symbols, now and then
// any byte, and now and then a buffer shorter than its sizes).
//
// The check must name a fault number from 0 to 4 and, with a fault, a row
// and stitch inside the pattern. The conversion runs on every pattern, not
// only those the check passes: the options (width, margins, wrap) change a
// symbol pattern after its check. It must end Ok with selection rows of
// the pattern's width holding only 0, 1 and 2 plus the spare zero byte, or
// TooLarge with nothing. Sizes stay small so that a pattern whose passes
// run up to the 65535-row limit still takes only milliseconds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <vector>

#include "LpUtil/convert/lace.h"

namespace {

constexpr int kMaxRows = 32;
constexpr int kMaxStitches = 32;
constexpr uint8_t kSymbols[] = {'!', '"', '#', ')', '(', '*', '\'', '/'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  FuzzedDataProvider in(data, size);
  const auto height = in.ConsumeIntegralInRange<uint16_t>(0, kMaxRows);
  const auto width = in.ConsumeIntegralInRange<uint16_t>(0, kMaxStitches);
  const bool shortBuffer = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  std::vector<uint8_t> pixels(size_t{height} * width, '!');
  for (uint8_t& p : pixels) {
    const uint8_t b = in.ConsumeIntegral<uint8_t>();
    p = b < 0xF8 ? kSymbols[b % std::size(kSymbols)] : in.ConsumeIntegral<uint8_t>();
  }
  if (shortBuffer && !pixels.empty()) pixels.pop_back();

  const LaceFault f = laceCheck(pixels, height, width);
  if (f.fault < 0 || f.fault > 4) std::abort();
  if (f.fault != 0) {
    if (f.row < 1 || f.row > height || f.stitch < 1 || f.stitch > width) std::abort();
    if (laceFaultText(f.fault) == nullptr) std::abort();
  }

  std::vector<uint8_t> out;
  uint16_t outHeight = 0;
  const LaceResult r = laceConvert(pixels, height, width, out, outHeight);
  if (r == LaceResult::TooLarge) {
    if (outHeight != 0 || out.size() != 1 || out[0] != 0) std::abort();
    return 0;
  }
  if (r != LaceResult::Ok) std::abort();
  if (out.size() != size_t{outHeight} * width + 1 || out.back() != 0) std::abort();
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] > 2) std::abort();
  return 0;
}
