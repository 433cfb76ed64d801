// The conversion from a loaded pattern image to the converted image, the
// box row image and its checksum (see convert.h). The steps before the
// transforms live here: the option and image checks, the colour count, the
// lace grammar check, the picture area and the crop; the transforms are in
// transforms.cpp.
#include "LpUtil/convert/convert.h"

#include <algorithm>
#include <cstring>

#include "LpUtil/convert/convert_internal.h"
#include "LpUtil/convert/lace.h"
#include "LpUtil/strings.h"

namespace {

constexpr const char* kMarginTitle = "Apply Margin";
constexpr const char* kMarginText = "No main color found in row %d";

// Low byte first and one byte at a time, so alignment does not matter: 0xF4 0x01 reads as 500.
uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) {
  // The casts come before the shifts because a plain byte promotes to int, where a high byte
  // shifted by 24 would reach the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void wr16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void wr32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string num(long v) { return std::to_string(v); }

// The header fields decoded from the block. `rowColors` and `feeders` say which extra block
// follows the pixels; readHeader sets at most one of them.
struct Header {
  uint16_t rows, stitches, mainColor;
  uint8_t kind, colorCount;
  uint32_t flags;
  bool rowColors, feeders;
};

// Checks the block before anything reads it: magic, and room for the
// pixels and for the extra block its flags announce.
bool readHeader(std::span<const uint8_t> b, Header& h) {
  // The size test has to come first, as the reads below use fixed offsets. Comparing four bytes
  // includes the zero after "Sti".
  if (b.size() < kStiPixelOffset || std::memcmp(b.data(), "Sti", 4) != 0) return false;
  h.rows = rd16(&b[4]);
  h.stitches = rd16(&b[6]);
  h.mainColor = rd16(&b[8]);
  h.kind = b[10];
  h.colorCount = b[11];
  h.flags = rd32(&b[12]);
  h.rowColors = (h.flags & kStiFlagRowColors) != 0;
  // Row colours win when both flags are set, so feeders are then ignored.
  h.feeders = !h.rowColors && (h.flags & kStiFlagFeeders) != 0;
  // The cast makes the product size_t, as two 16-bit sizes can overflow an int. For 500 rows of 64
  // stitches the pixels take 32000 bytes, row colours add 500 and feeders 3000.
  size_t need = kStiPixelOffset + static_cast<size_t>(h.rows) * h.stitches;
  if (h.rowColors) need += h.rows;
  if (h.feeders) need += static_cast<size_t>(h.rows) * 6;
  return b.size() >= need;
}

// The colour count rules; false (with the message) when the pattern cannot
// be knitted with these options.
bool colourCountFits(int c, const KnitOptions& o, bool feeders, ConvReport& r) {
  if (c == 1 || c > 6) {
    convSay(r, 3041, ConvNext::End, {num(c)});
    return false;
  }
  const bool tech = o.SkipStitch || o.FairisleRib || o.Jacquard;
  if (c >= 3 && o.EndNeedles) {
    convSay(r, 3042, ConvNext::OptionsAgain, {num(c)});
    return false;
  }
  // Three colours need one of the techniques; four or more need SkipStitch or Jacquard, or
  // FairisleRib with feeders in the image. So FairisleRib alone passes with three colours, but
  // with four it stops at 3043 when there is no feeder block.
  if ((c == 3 && !tech) || (c >= 4 && !o.SkipStitch && !o.Jacquard && !(o.FairisleRib && feeders))) {
    convSay(r, 3043, ConvNext::OptionsAgain, {num(c)});
    return false;
  }
  return true;
}

// Picture area fault number (0 = none) and the inclusive bounds.
int pictureArea(const KnitOptions& o, const Header& h, unsigned& left, unsigned& right, unsigned& bottom,
                unsigned& top) {
  // Bounds count from 1 and include both ends; an option of 0 stands for the image's own edge.
  // With 500 rows, PI_Bottom 0 and PI_Top 100 select rows 1 to 100.
  left = o.PI_Left ? static_cast<unsigned>(o.PI_Left) : 1u;
  right = o.PI_Right ? static_cast<unsigned>(o.PI_Right) : h.stitches;
  bottom = o.PI_Bottom ? static_cast<unsigned>(o.PI_Bottom) : 1u;
  top = o.PI_Top ? static_cast<unsigned>(o.PI_Top) : h.rows;
  // Passing all four tests gives 1 <= left <= right <= stitches, and the same for the rows. The
  // crop's offsets rely on this.
  if (left > right) return 1;
  if (bottom > top) return 2;
  if (top > h.rows) return 3;
  if (right > h.stitches) return 4;
  return 0;
}

// Writes the working copy out as a new image block: header, palette, pixels, then at most one
// extra block. `in` supplies only the header bytes that are not rewritten, such as the kind.
void buildImage(const ConvWork& k, std::span<const uint8_t> in, const Header& hd, bool wrap,
                std::vector<uint8_t>& out) {
  const size_t pixels = static_cast<size_t>(k.h) * k.w;
  size_t extra = 0;
  if (k.hasRowColors) {
    extra = k.h;
  } else if (k.hasFeeders) {
    extra = static_cast<size_t>(k.h) * 6;
  }
  // Zero-filled, with one byte more than the blocks need, so a zero follows the last block.
  out.assign(kStiPixelOffset + pixels + extra + 1, 0);
  std::memcpy(out.data(), in.data(), kStiHeaderSize);
  wr16(&out[4], k.h);
  wr16(&out[6], k.w);
  wr16(&out[8], k.mainColor);
  // Only the block this image really carries may be announced.
  uint32_t flags = hd.flags & ~(kStiFlagWrap | kStiFlagMemo | kStiFlagRowColors | kStiFlagFeeders);
  if (wrap) flags |= kStiFlagWrap;
  if (k.hasRowColors) {
    flags |= kStiFlagRowColors;
  } else if (k.hasFeeders) {
    flags |= kStiFlagFeeders;
  }
  wr32(&out[12], flags);
  std::memcpy(&out[kStiHeaderSize], k.palette, sizeof k.palette);
  std::memcpy(&out[kStiPixelOffset], k.px.data(), pixels);
  if (k.hasRowColors) {
    std::memcpy(&out[kStiPixelOffset + pixels], k.rowColors.data(), extra);
  } else if (k.hasFeeders) {
    std::memcpy(&out[kStiPixelOffset + pixels], k.feeders.data(), extra);
  }
}

}  // namespace

// The margin message has its text in this file; all others are looked up by id in the string
// table.
std::string convMessageText(const ConvMessage& m) {
  if (m.id == kMsgMargin) return stringFill(kMarginText, m.values);
  return stringFormat(m.id, m.values);
}

std::string convMessageTitle(const ConvMessage& m) {
  if (m.id == kMsgMargin) return kMarginTitle;
  const char* t = stringText(kMsgTitle);
  return t != nullptr ? t : "";
}

// Only the last message decides: null when there is none or when it lets the conversion go on. The
// pointer refers to an element of `messages` and is good only as long as that element is.
const ConvMessage* ConvReport::stop() const {
  if (messages.empty()) return nullptr;
  const ConvMessage& m = messages.back();
  return (m.next == ConvNext::Continue || m.next == ConvNext::StepSkipped) ? nullptr : &m;
}

ConvStatus convertImage(std::span<const uint8_t> image, std::string_view source, const KnitOptions& opts,
                        ConvMode mode, ConvReport& report, ConvOutput& out) {
  // Cleared first, and cleared again by the late failures below, so a Stopped result leaves no
  // half-filled output.
  out = ConvOutput{};
  const KnitOptionsResult optCheck = knitOptionsCheck(opts);
  if (optCheck != KnitOptionsResult::Ok) {
    convSay(report, kMsgBadOption, ConvNext::OptionsAgain, {knitOptionsResultName(optCheck)});
    return ConvStatus::Stopped;
  }
  Header hd{};
  if (!readHeader(image, hd)) {
    convSay(report, 3040, ConvNext::End, {std::string(source)});
    return ConvStatus::Stopped;
  }
  const bool wrap = opts.Wrap != 0;
  const bool colour = (hd.kind & kStiKindSymbols) == 0;
  if (!colourCountFits(hd.colorCount, opts, hd.feeders, report)) return ConvStatus::Stopped;
  if (hd.rows == 0 || hd.stitches == 0) {
    // Nothing to knit; the colour statistics normally catch this as one colour.
    convSay(report, 3041, ConvNext::End, {num(hd.colorCount)});
    return ConvStatus::Stopped;
  }
  const uint8_t* pixels = image.data() + kStiPixelOffset;
  const size_t pixelCount = static_cast<size_t>(hd.rows) * hd.stitches;

  // Symbol patterns keep these whole-image bounds: the picture area options are read only for
  // colour patterns, so lace is not cropped.
  unsigned left = 1, right = hd.stitches, bottom = 1, top = hd.rows;
  if (!colour) {
    const LaceFault f = laceCheck(std::span<const uint8_t>(pixels, pixelCount), hd.rows, hd.stitches);
    if (f.fault != 0) {
      convSay(report, 3086, ConvNext::OptionsAgain, {laceFaultText(f.fault), num(f.row), num(f.stitch)});
      return ConvStatus::Stopped;
    }
  } else {
    const int fault = pictureArea(opts, hd, left, right, bottom, top);
    if (fault != 0) {
      // The fault number is offset by 1000, so a top bound past the last row is reported as 1003.
      convSay(report, 3030, ConvNext::OptionsAgain, {num(1000 + fault)});
      return ConvStatus::Stopped;
    }
  }

  // Crop into the working copy.
  ConvWork k;
  k.colour = colour;
  k.secondSet = (hd.kind & kStiKindSecondSet) != 0;
  k.mainColor = hd.mainColor;
  k.colorCount = hd.colorCount;
  std::memcpy(k.palette, image.data() + kStiHeaderSize, sizeof k.palette);
  // Both ends are included: rows 11 to 30 make 20 rows.
  const unsigned h = top - bottom + 1, w = right - left + 1;
  k.h = static_cast<uint16_t>(h);
  k.w = static_cast<uint16_t>(w);
  k.px.assign(static_cast<size_t>(h) * w + 1, 0);
  for (unsigned y = 0; y < h; ++y) {
    // Bounds count from 1 and offsets from 0. With 64 stitches per row, bottom 11 and left 5, the
    // first copied pixel is at 10 * 64 + 4 = 644.
    std::memcpy(&k.px[static_cast<size_t>(y) * w], pixels + static_cast<size_t>(bottom - 1 + y) * hd.stitches + (left - 1), w);
  }
  const uint8_t* extra = pixels + pixelCount;
  if (hd.rowColors) {
    k.hasRowColors = true;
    // One byte per row, so only the row bounds matter; cropping stitches leaves this block alone.
    // The feeders below work the same way with six bytes per row.
    k.rowColors.assign(extra + (bottom - 1), extra + (bottom - 1) + h);
  } else if (hd.feeders) {
    k.hasFeeders = true;
    k.feeders.assign(extra + static_cast<size_t>(bottom - 1) * 6, extra + static_cast<size_t>(bottom - 1 + h) * 6);
  }
  k.changed = h != hd.rows || w != hd.stitches;

  if (!convApplyTransforms(k, opts, mode, report)) return ConvStatus::Stopped;

  // `changed` already covers a crop; the size tests compare with the cropped size and so catch a
  // transform that altered the height or width.
  if (k.changed || k.h != h || k.w != w) {
    buildImage(k, image, hd, wrap, out.image);
  } else {
    // Unchanged stitches: the loaded image itself, with its wrap flag and
    // the palette edits of the conversion.
    const size_t size = std::max(image.size(), kStiPixelOffset + pixelCount + 1);
    out.image.assign(size, 0);
    std::memcpy(out.image.data(), image.data(), image.size());
    // Only the wrap flag is replaced. The other flags may stay, because the blocks they announce
    // were copied along with the image.
    uint32_t flags = hd.flags & ~kStiFlagWrap;
    if (wrap) flags |= kStiFlagWrap;
    wr32(&out.image[12], flags);
    wr16(&out.image[8], k.mainColor);
    std::memcpy(&out.image[kStiHeaderSize], k.palette, sizeof k.palette);
  }

  if (mode == ConvMode::Real) {
    // Points into out.image, so that vector must not be resized or cleared before the row image is
    // built.
    const Sti* sti = reinterpret_cast<const Sti*>(out.image.data());
    size_t bytes = 0;
    // Also sets out.paddedWidth, which the checksum below needs.
    if (!rowImageSize(k.h, k.w, out.paddedWidth, bytes)) {
      convSay(report, kMsgTooLarge, ConvNext::OptionsAgain, {"box row image", num(k.h), num(k.w)});
      // Drops the converted image as well, which was already in `out` by now.
      out = ConvOutput{};
      return ConvStatus::Stopped;
    }
    out.rowImage.assign(bytes, 0);
    if (!rowImageBuild(sti, out.rowImage)) {
      convSay(report, kMsgTooLarge, ConvNext::OptionsAgain, {"box row image", num(k.h), num(k.w)});
      out = ConvOutput{};
      return ConvStatus::Stopped;
    }
    out.rows = k.h;
    out.startPos = knitOptionsStartPos(opts);
    // Comes last because it depends on the finished row image, the padded width and the start
    // position.
    out.checksum = patternChecksum(out.rowImage, out.rows, out.paddedWidth, out.startPos);
  }
  return ConvStatus::Ok;
}

// Accepts both kinds of separator and keeps the last one in the folder, so folder + name gives the
// path back: "a/b.sti" splits into "a/" and "b.sti". A path ending in a separator has an empty
// name.
void convSplitPath(std::string_view path, std::string& name, std::string& folder) {
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) {
    name = std::string(path);
    folder.clear();
    return;
  }
  name = std::string(path.substr(cut + 1));
  folder = std::string(path.substr(0, cut + 1));
}

// Only the part after the last dot is replaced: "scarf.v2.bmp" becomes "scarf.v2.sti", and "scarf"
// becomes "scarf.sti". Pass a name without its folder, since a dot in a folder name would be taken
// for the extension: "a.b/c" gives "a.sti".
std::string convStiFileName(std::string_view name) {
  const size_t dot = name.rfind('.');
  std::string out(dot == std::string_view::npos ? name : name.substr(0, dot));
  out += ".sti";
  return out;
}
