// The knitting run: finding the pattern image of the box's pattern, the
// preparation and the knit thread.
#include "LpUtil/knit.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "LpUtil/convert.h"
#include "LpUtil/row_image.h"
#include "platform/coll.h"

namespace {

struct HookState {
  std::mutex mu;
  KnitHooks hooks;
};
HookState& hookState() {
  static HookState h;
  return h;
}

}  // namespace

KnitHooks knitSetHooks(const KnitHooks& hooks) {
  HookState& h = hookState();
  std::lock_guard<std::mutex> lock(h.mu);
  KnitHooks old = h.hooks;
  h.hooks = hooks;
  return old;
}

[[maybe_unused]] static KnitHooks currentHooks() {
  HookState& h = hookState();
  std::lock_guard<std::mutex> lock(h.mu);
  return h.hooks;
}

// ---- finding the pattern image ----------------------------------------------

KnitResult knitCheckFileImage(std::span<const uint8_t> image, const BoxPatternStatus& box) {
  if (KnitResult r = knitCheckImage(image); r != KnitResult::Ok)
    return r == KnitResult::BadArgument ? KnitResult::Short : r;
  const auto* s = reinterpret_cast<const Sti*>(image.data());
  if (s->rows != box.rows) return KnitResult::OtherRows;
  uint16_t padded = 0;
  size_t bytes = 0;
  // The box is told the padded width as its stitch count; another width
  // cannot give the box's checksum.
  if (!rowImageSize(s->rows, s->stitches, padded, bytes) || padded != box.stitches) return KnitResult::OtherChecksum;
  std::vector<uint8_t> rowImage(bytes);
  if (!rowImageBuild(s, rowImage)) return KnitResult::OtherChecksum;
  const PatternChecksum want = box.checksum;
  // The first checksum byte holds the start position the pattern was sent
  // with, while the box reports where its carriage stands now; the two part
  // after every odd number of rows knitted. So besides the carriage side the
  // two start positions a send uses (1 left, 2 right) are tried: the rest of
  // the sum still has to match the row image exactly.
  const uint8_t starts[] = {box.side, 1, 2};
  for (uint8_t start : starts) {
    if (patternChecksum(rowImage, box.rows, box.stitches, start) == want) return KnitResult::Ok;
  }
  return KnitResult::OtherChecksum;
}

KnitResult knitFindImage(Coll* coll, const BoxPatternStatus& box, PoolBlock& image, bool& fromFile) {
  image = PoolBlock{};
  fromFile = false;
  if (coll == nullptr) return KnitResult::BadArgument;

  // The image the last send stored in this run, used as it is.
  const int32_t itemSize = collGetItem(coll, kItemSti, nullptr, 0);
  if (itemSize > 0 && collGetType(coll, kItemSti) == kCollTypeBlock) {
    PoolBlock copy;
    copy.data.reset(static_cast<uint8_t*>(POOL_ALLOC(static_cast<size_t>(itemSize))));
    if (!copy.data) return KnitResult::NoMemory;
    copy.size = static_cast<size_t>(collGetItem(coll, kItemSti, copy.data.get(), itemSize));
    // The item is used without comparing it with the box, but it is read
    // like any other block: it must hold what its header says.
    if (KnitResult r = knitCheckImage({copy.data.get(), copy.size}); r != KnitResult::Ok) return KnitResult::Short;
    image = std::move(copy);
    return KnitResult::Ok;
  }

  // Else the converted image file that the send wrote for this name. The
  // name comes from the box: convStiFilePath keeps it a plain file name
  // inside the cache folder.
  std::string name(box.name.data(), strnlen(box.name.data(), box.name.size()));
  std::string path;
  if (convStiFilePath(name, path) != PathResult::Ok) return KnitResult::NoFile;
  PoolBlock file;
  const int rc = stiLoadFile(path.c_str(), 0, file);
  if (rc == kStiNoMemory) return KnitResult::NoMemory;
  if (rc != 0) return KnitResult::NoFile;
  if (KnitResult r = knitCheckFileImage({file.data.get(), file.size}, box); r != KnitResult::Ok) return r;
  image = std::move(file);
  fromFile = true;
  return KnitResult::Ok;
}
