// The dialogs of the box commands that run on worker threads: reading the
// pattern back, calibrating the carriage sensors, and updating the
// firmware. Each procedure starts the command's worker and shows a dialog
// bound to the items the worker writes; the dialog never waits for the
// worker, and the procedure waits for it only once the dialog has closed.
//
//   PatternFromVt4      reads the box's pattern, with "XfrProgress".
//   Calibrate           the sensor measurement, with "CalibrateProgress".
//   DP_UpdateFirmware   runs lploader with the image its first word names,
//                       with "FirmwareProgress" following lploader's console;
//                       leaves the result in FirmwareUpdateResult.
//   CB_Direction        the direction field: sets the bars of the pass.
//   CB_CloseCalibrate   stops the measurement; while a reply is still on
//                       its way the dialog stays and closes when it comes.
//   CB_FirmwareProgress the update's progress bar.
//   CB_FirmwareClose    the update's Close: unavailable (Esc too) until
//                       lploader has ended; the dialog closes by itself then.
//
// GUI thread only.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;

int PatternFromVt4(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int Calibrate(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int DP_UpdateFirmware(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);

int CB_Direction(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_CloseCalibrate(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_FirmwareProgress(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_FirmwareClose(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// The beep of a calibration pass, through the desktop (from any thread).
void boxDialogsBeep(void* context);
