// Calibrating the carriage sensors: the measurement items, the bars, the
// close logic and the calibration thread.
#include "LpUtil/calibrate.h"

#include <cstring>

#include "platform/coll.h"

const char* calibrateDirectionText(uint8_t bits) {
  return (bits & kBoxCalRightToLeft) != 0 ? kCalRightToLeft : kCalLeftToRight;
}

// The reply is decoded in full before the first item is written, so on failure the items of the
// previous measurement stay and the caller gets the reader's result.
BoxResult calibrateStoreReply(Coll* coll, std::span<const uint8_t> reply) {
  BoxCalibration m;
  const BoxResult r = boxReadCalibration(reply, m);
  if (r != BoxResult::Ok) return r;
  collSetNumeric(coll, kItemCalStatus, m.status);
  collSetNumeric(coll, kItemPC1Before, m.sensor1Before);
  collSetNumeric(coll, kItemPC1After, m.sensor1After);
  collSetNumeric(coll, kItemPC2Before, m.sensor2Before);
  collSetNumeric(coll, kItemPC2After, m.sensor2After);
  collSetString(coll, kItemDirection, calibrateDirectionText(m.bits));
  collSetNumeric(coll, kItemBits, m.bits);
  return BoxResult::Ok;
}

const CalibrateBars& calibrateUpdateBars(Coll* coll) {
  // Read one measurement as a whole: the thread may be writing the next.
  collLock(coll);
  char direction[32] = "";
  collGetString(coll, kItemDirection, direction, sizeof direction);
  // Only the exact right-to-left text picks that set; anything else, an empty string included,
  // falls to the left-to-right bars.
  const CalibrateBars& bars = std::strcmp(direction, kCalRightToLeft) == 0 ? kCalBarsR2L : kCalBarsL2R;
  const int32_t b1 = collGetNumeric(coll, kItemPC1Before), a1 = collGetNumeric(coll, kItemPC1After);
  const int32_t b2 = collGetNumeric(coll, kItemPC2Before), a2 = collGetNumeric(coll, kItemPC2After);
  collSetNumeric(coll, bars.sensor1, b1);
  // The range bar holds the sum of both readings, not the second alone: 30 before and 12 after
  // give 30 for the sensor bar and 42 for its range.
  collSetNumeric(coll, bars.sensor1Range, b1 + a1);
  collSetNumeric(coll, bars.sensor2, b2);
  collSetNumeric(coll, bars.sensor2Range, b2 + a2);
  collUnlock(coll);
  // Tells the caller which set of items was just written, as the other direction's items are not
  // updated here.
  return bars;
}
