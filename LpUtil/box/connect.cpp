// The box connection at start-up (see connect.h).
#include "LpUtil/box/connect.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "LpUtil/box/firmware_update.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/msgbox.h"
#include "platform/ports.h"
#include "platform/serial.h"
#include "platform/settings.h"

namespace {

std::span<const uint8_t> bytesOf(const Msg* m) {
  return {m->data, m->data != nullptr ? static_cast<size_t>(m->length) : 0};
}

int sendShort(uint8_t code) {
  BoxRequest r;
  if (boxBuildShort(r, code) != BoxResult::Ok) return kMsgBadArgument;
  return mymsgSend(kVtMailbox, kVtKnitMailbox, r.bytes.data(), static_cast<int32_t>(r.size));
}

}  // namespace

const char* connectResultName(ConnectResult r) {
  switch (r) {
    case ConnectResult::Ok: return "ok";
    case ConnectResult::NoBox: return "no box on the port";
    case ConnectResult::ThreadFailed: return "protocol thread not started";
    case ConnectResult::ThreadEnded: return "protocol thread ended";
    case ConnectResult::BadReply: return "bad reply";
  }
  return "?";
}

// One rule for the whole program: the firmware update keeps it.
bool boxFirmwareOk(int major, int minor) {
  return major >= 0 && major <= 255 && minor >= 0 && minor <= 255 &&
         firmwareUpdateOffer(static_cast<uint8_t>(major), static_cast<uint8_t>(minor)).firmwareOk;
}

const char* boxFirmwareOffer(int major, int minor) {
  if (major < 0 || major > 255 || minor < 0 || minor > 255) return nullptr;
  return firmwareUpdateOffer(static_cast<uint8_t>(major), static_cast<uint8_t>(minor)).image;
}

ConnectResult BoxConnectPort(Coll* coll, bool showNoBox, ConnectReport& out) {
  char port[33] = "";
  (void)collGetString(coll, kItemPort1, port, sizeof port);
  protoUsePortNotices();  // a port that cannot be opened is told in our words
  out.probe = VTonPort(port);
  if (out.probe != kProbeBox) {
    if (showNoBox)
      lpShowMessage(lpMessageFormat(kMsgThreadCreateTitle), kMsgNoBoxOnPort, kMbOk | kMbIconWarning, {port});
    return ConnectResult::NoBox;
  }
  // The adapter's configuration word: nothing to do on this system, but
  // the step stays so that an adapter layer that keeps one is asked.
  uint16_t config = 0;
  if (portsConfigWord(port, 0xFFFF, &config) > 0) (void)portsConfigWord(port, config | 0x0020, nullptr);
  out.latency = portsSetLatencyTimer(port, kBoxLatencyTimerMs);
  // The hint once per run: the box works without it, only slower, and the
  // configuration loop may connect several times.
  static std::atomic<bool> hinted{false};
  if (out.latency == kPortsNoRights && !hinted.exchange(true))
    msgBoxShow(kPortsUdevHint, "Latency timer", kMbOk | kMbIconWarning);
  clockSleepMs(500);

  // The port was probed just now: a thread left from before is stopped
  // first, so that the new one can open it.
  if (collGetNumeric(coll, kItemProtocolThread) != 0) ProtocolThreadShutdown(coll);
  int err = 0;
  const int32_t handle = ProtocolThreadCreate(port, &err);
  collSetNumeric(coll, kItemProtocolThread, handle);
  if (handle == 0) {
    lpShowMessage(lpMessageFormat(kMsgThreadCreateTitle), kMsgThreadCreate, kMbOk | kMbIconError,
                  {port, std::to_string(err)});
    return ConnectResult::ThreadFailed;
  }
  (void)settingsWritePort(port);
  return ConnectResult::Ok;
}

ConnectResult BoxReadIdentity(Coll* coll, ConnectReport& out) {
  protoFlush();
  (void)sendShort(RQ_INFO);
  Msg* reply = nullptr;
  BoxInfo info;
  for (;;) {
    const int rc = ProtoReplyWait(coll, &reply);
    if (rc != 0) {
      out.waitCode = static_cast<uint32_t>(rc);
      return ConnectResult::ThreadEnded;
    }
    // Replies of earlier requests may still come; only the identity counts,
    // and only when its frame arrived whole.
    const auto bytes = bytesOf(reply);
    const bool identity = !bytes.empty() && bytes[0] == boxReplyCode(RQ_INFO) && protoReplyTrusted(reply);
    if (identity) break;
    const bool damaged = !protoReplyTrusted(reply);
    msgFree(reply);
    reply = nullptr;
    // A damaged frame may have been the identity: the box does not send it
    // again, so ask again (a second answer is harmless, the next flush takes it).
    if (damaged) (void)sendShort(RQ_INFO);
  }
  const BoxResult r = boxReadInfo(bytesOf(reply), info);
  msgFree(reply);
  if (r != BoxResult::Ok) return ConnectResult::BadReply;

  out.major = info.major;
  out.minor = info.minor;
  out.serial = info.serialWord;
  collSetNumeric(coll, kItemMajorVersion, info.major);
  collSetNumeric(coll, kItemMinorVersion, info.minor);
  out.firmwareOk = boxFirmwareOk(info.major, info.minor);
  if (out.firmwareOk) collSetNumeric(coll, kItemFirmwareOK, 1);
  out.offer = boxFirmwareOffer(info.major, info.minor);
  if (out.offer == nullptr) {
    (void)settingsWriteFirmware(info.major, info.minor);
    (void)settingsWriteSerial(static_cast<int32_t>(info.serialWord));
  }

  // The pattern in the box: its name is kept when it has rows and stitches.
  (void)sendShort(RQ_PATTERN_STATUS);
  const int rc = ProtoReplyWait(coll, &reply);
  if (rc != 0) {
    out.waitCode = static_cast<uint32_t>(rc);
    return ConnectResult::ThreadEnded;
  }
  BoxPatternStatus ps;
  if (protoReplyTrusted(reply) && boxReadPatternStatus(bytesOf(reply), ps) == BoxResult::Ok && ps.rows != 0 &&
      ps.stitches != 0) {
    // Byte 7 counts the name with its zero byte; a name that runs longer is
    // cut there.
    size_t n = std::strlen(ps.name.data());
    if (ps.nameLength != 0 && ps.nameLength - 1u < n) n = ps.nameLength - 1u;
    std::snprintf(out.pattern, sizeof out.pattern, "%.*s", static_cast<int>(n), ps.name.data());
    collSetString(coll, kItemPattern, out.pattern);
    boxChecksumText(ps.checksum, out.checksum);
    out.rows = ps.rows;
  }
  msgFree(reply);
  return ConnectResult::Ok;
}
