// The port probe: does a box answer on this port, and how quickly?
//
// A box stays silent after a bare EOT (it only speaks when polled or
// selected) and answers SEL with ACK or NAK. Anything that answers the EOT
// is some other device (a modem echoing, a terminal). The time from SEL to
// the answer becomes the link's turnaround time-out, never below 200 ms.
//
// The probe runs on its own, before the protocol thread, so its reads are in
// probe mode (no link events): every read waits about half its nominal
// time. The waits below are the nominal values.
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/serial.h"
#include "platform/serial_internal.h"

namespace {

constexpr uint8_t kSel[] = {0x04, 0x71, 0x05};  // EOT 'q' ENQ
constexpr uint8_t kEot[] = {kSerialEot};

// A write failure during the probe means the port cannot be used; the
// probe then reports it as a port that cannot be opened.
bool probeWrite(std::span<const uint8_t> bytes) { return serialWrite(bytes) == 0; }

}  // namespace

const char* probeResultName(int result) {
  switch (result) {
    case kProbeBox: return "box answered";
    case kProbeCannotOpen: return "port cannot be opened";
    case kProbeNotABox: return "another device answered";
    case kProbeNoAnswer: return "no answer";
    case kProbeTooMuch: return "too many bytes answered";
    case kProbePortInUse: return "port already in use";
    case kProbeWrongAnswer: return "wrong answer";
    default: return "?";
  }
}

int VTonPort(const char* name) {
  if (serialIsOpen()) {
    msgBoxShow("Handle in use", "Panic", kMbOk | kMbIconError);
    return kProbePortInUse;
  }
  int err = 0;
  const SerialResult opened = serialOpen(name != nullptr ? name : "", &err);
  if (opened != SerialResult::Ok) {
    return opened == SerialResult::InUse ? kProbePortInUse : kProbeCannotOpen;
  }

  serialSetRunning(true);
  int watchErr = 0;
  if (serialStartWatcher(&watchErr) == SerialResult::Ok) {
    serialTrace("VTonPort: watcher thread created");
  } else {
    serialTrace("VTonPort: no watcher thread, erc %d", watchErr);
  }
  clockSleepMs(11);
  serialDrain();

  int result = kProbeCannotOpen;
  uint8_t byte = 0;
  if (!probeWrite(kEot)) {
    result = kProbeCannotOpen;
  } else if (serialRead(&byte, serialTurnaroundMs()) == 1) {
    serialTrace("VTonPort: some device responding");
    result = kProbeNotABox;
  } else if (!probeWrite(kSel)) {
    result = kProbeCannotOpen;
  } else {
    clockSleepMs(100);
    const uint64_t t1 = clockNowMs();
    if (serialRead(&byte, 1000) != 1) {
      serialTrace("VTonPort: missed ACK/NAK on select");
      result = kProbeNoAnswer;
    } else {
      const uint64_t t2 = clockNowMs();
      const unsigned turnaround = serialTurnaroundFrom(t1, t2);
      serialSetTurnaroundMs(turnaround);
      serialTrace("VTonPort: turnaround = %u (t2-t1=%lld)", turnaround,
                  static_cast<long long>(t2) - static_cast<long long>(t1));
      uint8_t more = 0;
      if (serialRead(&more, 50) == 1) {
        serialTrace("VTonPort: got more data than expected");
        result = kProbeTooMuch;
      } else if (byte == kSerialAck || byte == kSerialNak) {
        // End the selection, so that the box is idle for the link.
        result = probeWrite(kEot) ? kProbeBox : kProbeCannotOpen;
      } else {
        result = kProbeWrongAnswer;
      }
    }
  }

  serialSetRunning(false);
  const int rc = serialClose();
  if (rc != 0 && rc != EBADF) {  // EBADF: already closed after a failure
    char text[64];
    std::snprintf(text, sizeof text, "failed, error %d", rc);
    msgBoxShow(text, "Close thread handle", kMbOk | kMbIconError);
  }
  if (!serialStopWatcher(500)) msgBoxShow("after 500 milli", "wait for thread", kMbOk | kMbIconWarning);
  return result;
}
