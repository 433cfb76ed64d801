// Every box reply reader and the reply check on arbitrary bytes: byte 0 of
// the input is the request code, the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "LpUtil/link/box_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 300) return 0;
  // An exactly sized heap copy, so that any read past the end is caught.
  const std::vector<uint8_t> reply(data + 1, data + size);
  const std::span<const uint8_t> r(reply);
  (void)boxReplyCheck(data[0], r);
  uint8_t code, status;
  (void)boxReadCodeStatus(r, code, status);
  BoxPatternStatus ps;
  (void)boxReadPatternStatus(r, ps);
  BoxRowTaken rt;
  (void)boxReadRowTaken(r, rt);
  BoxPatternEnd pe;
  (void)boxReadPatternEnd(r, pe);
  BoxReadRow rr;
  if (boxReadReadRow(r, rr) == BoxResult::Ok) {
    volatile uint8_t sink = 0;
    for (uint8_t b : rr.row) sink = static_cast<uint8_t>(sink ^ b);
  }
  int16_t rows, stitches;
  (void)boxReadStoredHead(r, rows, stitches);
  BoxKnitStatus ks;
  (void)boxReadKnitStatus(r, ks);
  BoxKnitRow kr;
  (void)boxReadKnitRow(r, kr);
  BoxCamSet cs;
  (void)boxReadCamSet(r, cs);
  BoxCalibration cal;
  (void)boxReadCalibration(r, cal);
  BoxInfo info;
  (void)boxReadInfo(r, info);
  return 0;
}
