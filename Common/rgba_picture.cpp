// Decoded picture rows to a pattern image (see Common/rgba_picture.h).
#include "Common/rgba_picture.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/msgbox.h"

namespace {

// The key of the background: above every red, green, blue key, so it can
// never meet a visible colour in the map.
constexpr uint32_t kBackgroundKey = 0x01000000u;
constexpr size_t kSeenWords = (size_t{1} << 24) / 64;

void markSeen(uint64_t* seen, uint32_t rgb) { seen[rgb >> 6] |= uint64_t{1} << (rgb & 63); }

// Past the 256th colour: the bit set starts with every visible colour the
// map holds. 0 or kStiNoMemory.
int startCounting(RgbaPicture& pic) {
  pic.seen.reset(static_cast<uint64_t*>(POOL_ALLOC(kSeenWords * sizeof(uint64_t))));
  if (!pic.seen) return kStiNoMemory;
  for (size_t slot = 0; slot < ColorIndexMap::kSlots; ++slot) {
    if (pic.map.values[slot] >= 0 && pic.map.keys[slot] != kBackgroundKey) markSeen(pic.seen.get(), pic.map.keys[slot]);
  }
  return 0;
}

unsigned countSeen(const RgbaPicture& pic) {
  unsigned n = pic.background ? 1 : 0;
  for (size_t i = 0; i < kSeenWords; ++i) n += static_cast<unsigned>(std::popcount(pic.seen.get()[i]));
  return n;
}

// The file's name as a shell word for the command in the message: as it
// stands when it is plain, else in single quotes.
std::string shellWord(const std::string& name) {
  bool plain = !name.empty();
  for (char c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::strchr("._-+,@%/", c) != nullptr;
    plain = plain && c != '\0' && safe;
  }
  if (plain) return name;
  std::string quoted = "'";
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void showTooManyColours(const char* path, unsigned colours) {
  std::string name = "picture.png";
  if (path != nullptr && path[0] != '\0') {
    const char* slash = std::strrchr(path, '/');
    name = slash != nullptr ? slash + 1 : path;
  }
  const std::string text = "\"" + name + "\" has " + std::to_string(colours) +
                           " colours, but a knitting pattern can have at most 256. A photograph must first be "
                           "reduced to a few colours: in an image editor (posterize, or an indexed palette of a "
                           "few colours), or with ImageMagick:\n  convert " +
                           shellWord(name) + " +dither -colors 8 pattern.png";
  msgBoxShow(text.c_str(), "Too many colours", kMbOk | kMbIconError);
}

// The lightest grey that none of the visible colours has (there are at
// most 255 of them, so one of the 256 greys is always free).
uint8_t freeGrey(const Sti* s, unsigned count, unsigned skip) {
  for (int g = 255; g >= 0; --g) {
    bool used = false;
    for (unsigned i = 0; i < count && !used; ++i) {
      const StiColor& c = s->palette[i];
      used = i != skip && c.red == g && c.green == g && c.blue == g;
    }
    if (!used) return static_cast<uint8_t>(g);
  }
  return 0;
}

}  // namespace

int rgbaCheckSize(size_t width, size_t height) {
  if (width > kRgbaMaxSide || height > kRgbaMaxSide) return kStiTooLarge;
  if (width * height > kRgbaMaxPixels) return kStiTooLarge;
  if (width == 0 || height == 0) return kStiBadFormat;
  return 0;
}

int rgbaBegin(RgbaPicture& pic, StiImage& img, size_t width, size_t height) {
  if (int rc = rgbaCheckSize(width, height); rc != 0) return rc;
  if (int rc = stiNewPicture(img, static_cast<uint16_t>(height), static_cast<uint16_t>(width)); rc != 0) return rc;
  pic.img = &img;
  pic.width = width;
  pic.height = height;
  return 0;
}

int rgbaAddRow(RgbaPicture& pic, const uint8_t* rgba) {
  if (pic.img == nullptr || pic.rowsAdded >= pic.height) return 0;
  Sti* s = pic.img->sti.get();
  uint8_t* out = stiRow(s, static_cast<unsigned>(pic.height - 1 - pic.rowsAdded));
  ++pic.rowsAdded;
  uint64_t* seen = pic.seen.get();
  // A row of one colour (the background around a small GIF frame, a blank
  // row of a chart) is looked up once.
  const size_t width =
      pic.width > 1 && std::memcmp(rgba, rgba + 4, (pic.width - 1) * 4) == 0 ? 1 : pic.width;
  uint32_t previous = 0;
  for (size_t x = 0; x < width; ++x, rgba += 4) {
    // Patterns are long runs of one colour: a stitch like the one before
    // it takes its index without a look-up.
    const uint32_t pixel = uint32_t{rgba[0]} | uint32_t{rgba[1]} << 8 | uint32_t{rgba[2]} << 16 |
                           uint32_t{rgba[3]} << 24;
    if (x > 0 && pixel == previous && seen == nullptr) {
      out[x] = out[x - 1];
      continue;
    }
    previous = pixel;
    const bool visible = rgba[3] >= kRgbaOpaqueFrom;
    const uint32_t key = visible ? uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2] : kBackgroundKey;
    pic.background = pic.background || !visible;
    if (seen == nullptr && pic.map.count >= kTrueColorLimit && pic.map.find(key) < 0) {
      if (int rc = startCounting(pic); rc != 0) return rc;
      seen = pic.seen.get();
    }
    if (seen != nullptr) {
      if (visible) markSeen(seen, key);
      continue;
    }
    // The background's colour is chosen when all colours are known.
    out[x] = trueColorIndex(pic.map, s, key, rgba[0], rgba[1], rgba[2]);
  }
  if (width < pic.width) std::memset(out + 1, out[0], pic.width - 1);
  return 0;
}

int rgbaFinish(RgbaPicture& pic, const char* path) {
  if (pic.seen) {
    showTooManyColours(path, countSeen(pic));
    return kStiTooManyColors;
  }
  if (pic.img == nullptr || pic.rowsAdded < pic.height) return kStiBadFormat;
  Sti* s = pic.img->sti.get();
  if (pic.map.count < kTrueColorLimit) s->palette[255].blue = s->palette[255].green = s->palette[255].red = 255;
  stiColorStatistics(s, StiTieRule::OrEqual);
  if (pic.background) {
    const int index = pic.map.find(kBackgroundKey);
    const uint8_t grey = freeGrey(s, pic.map.count, static_cast<unsigned>(index));
    StiColor& e = s->palette[index];
    e.blue = e.green = e.red = grey;
    s->palette[s->mainColor & 0xFF].flags &= static_cast<uint8_t>(~kStiEntryMain);
    e.flags |= kStiEntryMain;
    s->mainColor = static_cast<uint16_t>(0x100 | index);
  }
  return 0;
}
