// The file side of the conversion: loading the pattern file through the
// load by extension, and saving the converted image where the knitting run
// finds it again.
#include <cstring>
#include <string>

#include "Common/readers.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/convert_internal.h"
#include "platform/paths.h"
#include "platform/pool.h"

PathResult convStiFilePath(std::string_view pattern2Load, std::string& out) {
  // The name comes from outside (a file the user picked): keep it a plain
  // file name inside the cache folder.
  return pathCacheFile(pathSafeFileName(convStiFileName(pattern2Load)), out);
}

ConvStatus convCheckOptions(const KnitOptions& opts, ConvReport& report) {
  if (!knitOptionsWidthFits(opts)) {
    const MachineRow* m = machineByIndex(opts.Machine);
    const std::string why = m == nullptr ? std::string(knitOptionsResultName(KnitOptionsResult::BadMachine))
                                         : "the width " + std::to_string(opts.Width) + " is more than the " +
                                               std::to_string(m->Needles) + " needles of the " + m->Machine;
    convSay(report, kMsgBadOption, ConvNext::OptionsAgain, {why});
    return ConvStatus::Stopped;
  }
  if (const int conflict = knitOptionsConflict(opts); conflict != 0) {
    convSay(report, conflict, ConvNext::OptionsAgain);
    return ConvStatus::Stopped;
  }
  return ConvStatus::Ok;
}

ConvStatus convertFile(const std::string& path, const KnitOptions& opts, ConvMode mode, ConvReport& report,
                       ConvOutput& out) {
  out = ConvOutput{};
  std::string name, folder;
  convSplitPath(path, name, folder);
  if (path.find('.') == std::string::npos) {
    convSay(report, 3039, ConvNext::End, {path});
    return ConvStatus::Stopped;
  }
  Sti* raw = nullptr;
  size_t size = 0;
  if (!stiLoad(path.c_str(), &raw, &size) || raw == nullptr) {
    convSay(report, 3040, ConvNext::End, {path});
    return ConvStatus::Stopped;
  }
  PoolPtr<Sti> image(raw);
  const ConvStatus st = convertImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(image.get()), size), path, opts, mode, report, out);
  if (st != ConvStatus::Ok || mode != ConvMode::Real) return st;
  std::string sti;
  if (convStiFilePath(name, sti) != PathResult::Ok ||
      stiWriteBytes(sti.c_str(), out.image.data(), out.image.size()) != 0) {
    // The pattern can still be sent; only finding it again for knitting
    // will fail, so this is a note, not a refusal.
    convSay(report, kMsgStiNotSaved, ConvNext::Continue, {sti.empty() ? convStiFileName(name) : sti});
  } else {
    out.stiPath = sti;
  }
  return ConvStatus::Ok;
}
