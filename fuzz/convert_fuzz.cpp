// Fuzzes the pattern conversion: a small pattern image built from the input
// (any kind bits, flags, palette marks, colour statistics and extra block,
// as a ".sti" file from outside may hold them, or statistics computed as a
// reader computes them) is converted with knit options decoded from the
// same input, for real or for the preview.
//
// The conversion must end Ok or Stopped with a message whose text can be
// made, and never read or write outside its buffers. On Ok the converted
// image must hold its pixels and the extra block it announces, fit the
// chosen machine and be drawable; a real conversion's row image must have
// the size its rows and padded width give.
//
// Sizes are bounded (a few dozen rows and stitches, widths and margins of a
// few hundred) so that every run is fast: the doubling options, the
// techniques and the lace passes multiply rows, and larger inputs only slow
// the search without reaching other code.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "Common/sti.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/convert/row_image.h"
#include "fuzz/fuzz_draw.h"

namespace {

constexpr int kMaxRows = 20;
constexpr int kMaxStitches = 24;
constexpr int kMaxWidth = 200;
constexpr int kMaxMargin = 40;

// The stitch symbols of lace patterns, and two bytes outside them.
constexpr uint8_t kSymbols[] = {'!', '"', '#', ')', '(', '*', '\'', '/', '$', 0};

// The on/off options, in the order the input's bits set them.
constexpr int32_t KnitOptions::*kSwitches[] = {
    &KnitOptions::Center,     &KnitOptions::Repeat,      &KnitOptions::Wrap,       &KnitOptions::DoubleRows,
    &KnitOptions::DoubleSts,  &KnitOptions::Mirror,      &KnitOptions::Chevron,    &KnitOptions::MirrorV,
    &KnitOptions::Reflection, &KnitOptions::UpsideDown,  &KnitOptions::Reversed,   &KnitOptions::Negative,
    &KnitOptions::Exchange,   &KnitOptions::BirdseyeL,   &KnitOptions::BirdseyeR,  &KnitOptions::Spaced,
    &KnitOptions::EndNeedles, &KnitOptions::SkipStitch,  &KnitOptions::FairisleRib, &KnitOptions::Jacquard,
    &KnitOptions::DoubleBed,
};

KnitOptions decodeOptions(FuzzedDataProvider& in) {
  KnitOptions o;
  const uint32_t bits = in.ConsumeIntegral<uint32_t>();
  for (size_t i = 0; i < std::size(kSwitches); ++i) o.*kSwitches[i] = (bits >> i) & 1u;
  const int machine = in.ConsumeIntegralInRange<int>(-1, kMachineCount);
  if (!knitOptionsSelectMachine(o, machine)) o.Machine = machine;  // out of the table
  o.Width = in.ConsumeIntegralInRange<int32_t>(0, kMaxWidth);
  o.LeftMargin = in.ConsumeIntegralInRange<int32_t>(0, kMaxMargin);
  o.RightMargin = in.ConsumeIntegralInRange<int32_t>(0, kMaxMargin);
  o.StartPos = in.ConsumeIntegralInRange<int32_t>(0, 3);
  o.PI_Left = in.ConsumeIntegralInRange<int32_t>(0, kMaxStitches + 2);
  o.PI_Right = in.ConsumeIntegralInRange<int32_t>(0, kMaxStitches + 2);
  o.PI_Bottom = in.ConsumeIntegralInRange<int32_t>(0, kMaxRows + 2);
  o.PI_Top = in.ConsumeIntegralInRange<int32_t>(0, kMaxRows + 2);
  o.hasPosition = in.ConsumeBool();
  o.Position = in.ConsumeIntegralInRange<int32_t>(-2 * kMaxWidth, 2 * kMaxWidth);
  // Now and then a value from anywhere: it must be refused by the range
  // checks, or it is brought back into the bounds above.
  if ((bits >> 31) != 0) {
    KnitOptions raw = o;
    raw.Width = in.ConsumeIntegral<int32_t>();
    raw.LeftMargin = in.ConsumeIntegral<int32_t>();
    raw.PI_Top = in.ConsumeIntegral<int32_t>();
    if (knitOptionsCheck(raw) != KnitOptionsResult::Ok) o = raw;
  }
  return o;
}

// A pattern image of the input's making, as a whole block.
std::vector<uint8_t> decodeImage(FuzzedDataProvider& in) {
  const auto rows = in.ConsumeIntegralInRange<uint16_t>(0, kMaxRows);
  const auto stitches = in.ConsumeIntegralInRange<uint16_t>(0, kMaxStitches);
  const uint8_t kind = in.ConsumeIntegral<uint8_t>();
  const uint8_t flagBits = in.ConsumeIntegral<uint8_t>();
  const bool symbols = (kind & kStiKindSymbols) != 0;
  const bool rowColors = (flagBits & kStiFlagRowColors) != 0;
  const bool feeders = (flagBits & kStiFlagFeeders) != 0;
  const size_t extra = rowColors ? rows : feeders ? size_t{rows} * 6 : 0;
  size_t size = 0;
  Sti* s = stiAlloc(rows, stitches, extra, &size);
  if (s == nullptr) return {};
  PoolPtr<Sti> owner(s);
  s->kind = kind;
  s->flags = flagBits;
  const int colours = in.ConsumeIntegralInRange<int>(1, 8);
  for (size_t i = 0; i < stiPixelCount(s); ++i) {
    const uint8_t b = in.ConsumeIntegral<uint8_t>();
    s->pixels[i] = symbols ? kSymbols[b % std::size(kSymbols)] : static_cast<uint8_t>(b % colours);
  }
  for (size_t i = 0; i < extra; ++i) s->pixels[stiPixelCount(s) + i] = in.ConsumeIntegral<uint8_t>();
  if (in.ConsumeBool()) {
    // As a reader leaves it.
    stiColorStatistics(s, in.ConsumeBool() ? StiTieRule::Strict : StiTieRule::OrEqual);
  } else {
    // Whatever a file holds.
    s->colorCount = in.ConsumeIntegral<uint8_t>();
    s->mainColor = in.ConsumeIntegral<uint8_t>();
    for (int i = 0; i < 10; ++i) s->palette[in.ConsumeIntegral<uint8_t>()].flags = in.ConsumeIntegral<uint8_t>();
  }
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + size);
  // Now and then a block cut short: it must be refused, not read past its end.
  const size_t cut = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? in.ConsumeIntegralInRange<size_t>(1, 8) : 0;
  bytes.resize(bytes.size() - std::min(bytes.size(), cut));
  return bytes;
}

void checkConverted(const ConvOutput& out, const KnitOptions& o, ConvMode mode) {
  if (out.image.size() < kStiPixelOffset || std::memcmp(out.image.data(), "Sti", 4) != 0) std::abort();
  const auto* sti = reinterpret_cast<const Sti*>(out.image.data());
  size_t need = kStiPixelOffset + stiPixelCount(sti);
  if (stiHasRowColors(sti)) {
    need += sti->rows;
  } else if (stiHasFeeders(sti)) {
    need += size_t{sti->rows} * 6;
  }
  if (out.image.size() < need) std::abort();
  if (const MachineRow* m = machineByIndex(o.Machine)) {
    if (sti->stitches > m->Needles || sti->stitches < m->MinNeedles) std::abort();
  }
  fuzzDrawImage(sti, out.image.size());
  if (mode == ConvMode::Real) {
    uint16_t padded = 0;
    size_t bytes = 0;
    if (!rowImageSize(sti->rows, sti->stitches, padded, bytes)) std::abort();
    if (out.rows != sti->rows || out.paddedWidth != padded || out.rowImage.size() != bytes) std::abort();
    if (out.startPos != knitOptionsStartPos(o)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  FuzzedDataProvider in(data, size);
  const KnitOptions opts = decodeOptions(in);
  const ConvMode mode = in.ConsumeBool() ? ConvMode::Real : ConvMode::Preview;
  const std::vector<uint8_t> image = decodeImage(in);
  ConvReport report;
  ConvOutput out;
  const ConvStatus st = convertImage(image, "fuzz.sti", opts, mode, report, out);
  for (const ConvMessage& m : report.messages) {
    // Every message must make its text (a missing value, a stray format
    // field must not read past the values).
    const std::string text = convMessageText(m);
    if (text.empty() || convMessageTitle(m).empty()) std::abort();
  }
  if (st == ConvStatus::Stopped) {
    if (report.stop() == nullptr) std::abort();
    return 0;
  }
  if (st != ConvStatus::Ok || report.stop() != nullptr) std::abort();
  checkConverted(out, opts, mode);
  return 0;
}
