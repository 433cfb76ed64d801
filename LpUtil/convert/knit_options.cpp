// The knit option record, its item names and the dialog's rules.
#include "LpUtil/convert/knit_options.h"

#include <cstring>

#include "LpUtil/items.h"
#include "platform/coll.h"

namespace {

constexpr KnitOptionField kFields[] = {
    {kItemWidth, &KnitOptions::Width},
    {kItemLeftMargin, &KnitOptions::LeftMargin},
    {kItemRightMargin, &KnitOptions::RightMargin},
    {kItemCenter, &KnitOptions::Center},
    {kItemRepeat, &KnitOptions::Repeat},
    {kItemWrap, &KnitOptions::Wrap},
    {kItemDoubleRows, &KnitOptions::DoubleRows},
    {kItemDoubleSts, &KnitOptions::DoubleSts},
    {kItemMirror, &KnitOptions::Mirror},
    {kItemChevron, &KnitOptions::Chevron},
    {kItemMirrorV, &KnitOptions::MirrorV},
    {kItemReflection, &KnitOptions::Reflection},
    {kItemUpsideDown, &KnitOptions::UpsideDown},
    {kItemReversed, &KnitOptions::Reversed},
    {kItemNegative, &KnitOptions::Negative},
    {kItemExchange, &KnitOptions::Exchange},
    {kItemBirdseyeL, &KnitOptions::BirdseyeL},
    {kItemBirdseyeR, &KnitOptions::BirdseyeR},
    {kItemSpaced, &KnitOptions::Spaced},
    {kItemEndNeedles, &KnitOptions::EndNeedles},
    {kItemSkipStitch, &KnitOptions::SkipStitch},
    {kItemFairisleRib, &KnitOptions::FairisleRib},
    {kItemJacquard, &KnitOptions::Jacquard},
    {kItemDoubleBed, &KnitOptions::DoubleBed},
    {kItemStartPos, &KnitOptions::StartPos},
    {kItemMachine, &KnitOptions::Machine},
    {kItemNeedles, &KnitOptions::Needles},
    {kItemMinNeedles, &KnitOptions::MinNeedles},
    {kItemPILeft, &KnitOptions::PI_Left},
    {kItemPIRight, &KnitOptions::PI_Right},
    {kItemPIBottom, &KnitOptions::PI_Bottom},
    {kItemPITop, &KnitOptions::PI_Top},
};

bool in16(int32_t v) { return v >= 0 && v <= 0xFFFF; }

}  // namespace

const std::span<const KnitOptionField> kKnitOptionFields{kFields};

void knitOptionsFromLookup(KnitOptions& out, KnitOptionGet get, void* context) {
  out = KnitOptions{};
  for (const auto& f : kFields) {
    int32_t v = 0;
    if (get(context, f.name, v)) out.*(f.field) = v;
  }
  int32_t pos = 0;
  out.hasPosition = get(context, kItemPosition, pos);
  out.Position = out.hasPosition ? pos : 0;
}

void knitOptionsToStore(const KnitOptions& in, KnitOptionSet set, void* context) {
  for (const auto& f : kFields) set(context, f.name, in.*(f.field));
  if (in.hasPosition) set(context, kItemPosition, in.Position);
}

bool knitOptionsSet(KnitOptions& opts, std::string_view name, int32_t value) {
  if (name == kItemPosition) {
    opts.hasPosition = true;
    opts.Position = value;
    return true;
  }
  for (const auto& f : kFields) {
    if (name == f.name) {
      opts.*(f.field) = value;
      return true;
    }
  }
  return false;
}

uint8_t knitOptionsStartPos(const KnitOptions& opts) { return opts.StartPos == 1 ? 1 : 2; }

const char* knitOptionsResultName(KnitOptionsResult r) {
  switch (r) {
    case KnitOptionsResult::Ok: return "ok";
    case KnitOptionsResult::BadWidth: return "width must be 0 to 65535 stitches";
    case KnitOptionsResult::BadMargin: return "margins must be 0 to 65535 stitches";
    case KnitOptionsResult::BadMachine: return "unknown machine";
    case KnitOptionsResult::BadArea: return "picture area numbers must be 0 to 65535";
    case KnitOptionsResult::BadStartPos: return "start position must be left (1) or right (2)";
  }
  return "unknown";
}

KnitOptionsResult knitOptionsCheck(const KnitOptions& opts) {
  if (!in16(opts.Width)) return KnitOptionsResult::BadWidth;
  if (!in16(opts.LeftMargin) || !in16(opts.RightMargin)) return KnitOptionsResult::BadMargin;
  if (machineByIndex(opts.Machine) == nullptr) return KnitOptionsResult::BadMachine;
  if (!in16(opts.PI_Left) || !in16(opts.PI_Right) || !in16(opts.PI_Bottom) || !in16(opts.PI_Top)) {
    return KnitOptionsResult::BadArea;
  }
  if (opts.StartPos < 0 || opts.StartPos > 2) return KnitOptionsResult::BadStartPos;
  return KnitOptionsResult::Ok;
}

int knitOptionsConflict(const KnitOptions& opts) {
  const bool skip = opts.SkipStitch != 0;
  const bool rib = opts.FairisleRib != 0;
  const bool jac = opts.Jacquard != 0;
  if (opts.EndNeedles != 0 && (skip || rib || jac)) return 3058;
  if (int(skip) + int(rib) + int(jac) > 1) return 3059;
  return 0;
}

bool knitOptionsWidthFits(const KnitOptions& opts) {
  const MachineRow* m = machineByIndex(opts.Machine);
  return m != nullptr && opts.Width <= m->Needles;
}

bool knitFirmwareAllowsSend(bool haveVersion, int major, int minor) {
  if (!haveVersion) return false;
  return (major == 2 && minor >= 1) || (major == 1 && minor >= 130);
}

namespace {

bool collLookup(void* context, const char* name, int32_t& value) {
  Coll* coll = static_cast<Coll*>(context);
  if (collGetType(coll, name) == 0) return false;
  value = collGetNumeric(coll, name);
  return true;
}

void collStore(void* context, const char* name, int32_t value) {
  (void)collSetNumeric(static_cast<Coll*>(context), name, value);
}

}  // namespace

void knitOptionsRead(Coll* coll, KnitOptions& out) { knitOptionsFromLookup(out, collLookup, coll); }

void knitOptionsWrite(Coll* coll, const KnitOptions& in) { knitOptionsToStore(in, collStore, coll); }
