// The link state machine (see the header for the driver contract).
//
// One function per state; `phase` says which step inside the state the
// pending action belongs to. Every function returns the next action through
// act(), which also remembers what kind of answer it expects.
#include "LpUtil/link/link_protocol.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view kDefaultReplyTo = "VTKnit";
constexpr uint8_t kRqStop = 0x26;  // '&': the link acts on it itself

constexpr uint8_t kAck[1] = {kLinkAck};
constexpr uint8_t kNak[1] = {kLinkNak};

void copyName(std::array<char, kLinkMailboxNameMax + 1>& dst, std::string_view src) {
  const size_t nul = src.find('\0');
  if (nul != std::string_view::npos) src = src.substr(0, nul);
  if (src.size() > kLinkMailboxNameMax) src = src.substr(0, kLinkMailboxNameMax);
  dst.fill('\0');
  std::memcpy(dst.data(), src.data(), src.size());
}

LinkAction act(LinkMachine& m, LinkState state, uint8_t phase, LinkAction a) {
  m.state = state;
  m.phase = phase;
  m.pending = a.op;
  return a;
}

LinkAction opWrite(std::span<const uint8_t> bytes, bool yieldAround = false) {
  LinkAction a;
  a.op = LinkOp::Write;
  a.bytes = bytes;
  a.yieldAround = yieldAround;
  return a;
}
LinkAction opRead(uint32_t ms) {
  LinkAction a;
  a.op = LinkOp::Read;
  a.ms = ms;
  return a;
}
LinkAction opSleep(uint32_t ms) {
  LinkAction a;
  a.op = LinkOp::Sleep;
  a.ms = ms;
  return a;
}
LinkAction op(LinkOp o, std::span<const uint8_t> bytes = {}) {
  LinkAction a;
  a.op = o;
  a.bytes = bytes;
  return a;
}
LinkAction traced(LinkAction a, LinkTrace t, uint32_t value = 0) {
  a.trace = t;
  a.traceValue = value;
  return a;
}

// ---- entering states --------------------------------------------------------------

// A new link cycle: yield, POL, yield, then the first answer byte within T.
// `trace` belongs to the end of the cycle before.
LinkAction enterPolling(LinkMachine& m, LinkTrace trace = LinkTrace::None, uint32_t value = 0) {
  return act(m, LinkState::Polling, 0, traced(opWrite(kLinkPol, true), trace, value));
}

LinkAction enterDraining(LinkMachine& m, LinkState after) {
  m.afterDrain = after;
  return act(m, LinkState::Draining, 0, opRead(kLinkInterByteMs));
}

// Request handling: look at the oldest request in "VT".
LinkAction enterRequestHandling(LinkMachine& m) { return act(m, LinkState::Idle, 0, op(LinkOp::Peek)); }

LinkAction endWakePhase(LinkMachine& m) {
  m.idles = 0;
  return enterRequestHandling(m);
}

LinkAction nextWakeAttempt(LinkMachine& m) {
  if (m.wakeAttempt >= kLinkWakeAttempts) return endWakePhase(m);
  ++m.wakeAttempt;
  return act(m, LinkState::Waking, 0, op(LinkOp::Peek));
}

LinkAction enterWaking(LinkMachine& m) {
  m.woken = false;
  m.wakeAttempt = 0;
  return nextWakeAttempt(m);
}

LinkAction onIdle(LinkMachine& m) {
  m.timeouts = 0;
  ++m.idles;
  if (m.idles > kLinkIdleLimit) return enterWaking(m);
  return enterRequestHandling(m);
}

LinkAction onSilent(LinkMachine& m) {
  ++m.timeouts;
  if (m.timeouts > kLinkResetLimit)
    return act(m, LinkState::Resetting, 0, traced(op(LinkOp::ClosePort), LinkTrace::TimeoutOnPol));
  return act(m, LinkState::Silent, 0, traced(opSleep(kLinkSilentPauseMs), LinkTrace::TimeoutOnPol));
}

// ---- one function per state ---------------------------------------------------

LinkAction stepDraining(LinkMachine& m, const LinkInput& in) {
  if (in.kind == LinkInputKind::Byte) return act(m, LinkState::Draining, 0, opRead(kLinkInterByteMs));
  // The line is quiet again.
  if (m.afterDrain == LinkState::Waking) return nextWakeAttempt(m);
  return enterPolling(m);
}

LinkAction stepPolling(LinkMachine& m, const LinkInput& in) {
  if (m.phase == 0 || m.phase == 2) return act(m, LinkState::Polling, 1, opRead(m.turnaroundMs));
  if (in.kind == LinkInputKind::Timeout) return onSilent(m);
  if (m.ackOverdue) {
    m.ackOverdue = false;
    // The box never answers a POL with ACK: this is its answer to the frame
    // it was sent, late (a busy box, a slow adapter). It has the request, so
    // offering it again would carry it out twice (a knit row knitted twice).
    // It is taken as accepted, and the POL's own answer read next.
    if (in.byte == kLinkAck) {
      m.replyTo = m.txSender;
      return act(m, LinkState::Polling, 2, traced(op(LinkOp::Remove), LinkTrace::LateAck));
    }
  }
  switch (in.byte) {
    case kLinkEot:
      return onIdle(m);
    case kLinkSoh:
      m.rxCount = 0;
      m.rxLen = 0;
      m.rxXor = 0;
      return act(m, LinkState::Receiving, 0, opRead(kLinkInterByteMs));
    default:
      return enterDraining(m, LinkState::Polling);  // garbage
  }
}

LinkAction stepReceiving(LinkMachine& m, const LinkInput& in) {
  // A byte missing inside a frame: no ACK, no NAK, just let the line settle.
  if (in.kind == LinkInputKind::Timeout) return enterDraining(m, LinkState::Polling);
  const uint8_t b = in.byte;
  ++m.rxCount;
  m.rxXor ^= b;
  if (m.rxCount == 1) {
    m.rxLen = b;
  } else if (m.rxCount >= 4 && m.rxCount < 4 + m.rxLen) {
    m.rx[m.rxCount - 4] = b;
  } else if (m.rxCount == 5 + m.rxLen) {
    // BCC read. Only the exclusive-or decides; STX and ETX are not
    // compared, and a bad frame is still handed on after its NAK.
    m.rx[m.rxLen] = 0;
    const bool good = m.rxXor == 0;
    ++m.framesReceived;
    if (!good) ++m.badFrames;
    return act(m, LinkState::Delivering, 0, opWrite(good ? std::span<const uint8_t>(kAck) : kNak));
  }
  return act(m, LinkState::Receiving, 0, opRead(kLinkInterByteMs));
}

LinkAction stepDelivering(LinkMachine& m, const LinkInput&) {
  if (m.phase == 0)
    return act(m, LinkState::Delivering, 1,
               op(LinkOp::Deliver, std::span<const uint8_t>(m.rx.data(), m.rxLen)));
  m.timeouts = 0;
  m.idles = 0;
  return enterPolling(m);
}

// Request handling after an idle answer.
LinkAction stepIdle(LinkMachine& m, const LinkInput& in) {
  if (m.phase == 1) return enterPolling(m);  // idle pause or rejection done
  if (in.kind == LinkInputKind::NoRequest) {
    // While the box is awake the next POL follows at once.
    if (m.woken) return enterPolling(m);
    return act(m, LinkState::Idle, 1, opSleep(kLinkIdlePauseMs));
  }
  const std::span<const uint8_t> data = in.data;
  if (data.empty() || data.size() > kLinkMaxRequest) {
    // The frame's count byte cannot carry it (and an empty request has no
    // code to look at): answer the sender as for a lost box rather than
    // send a frame with a wrapped length or keep it queued for ever.
    return act(m, LinkState::Idle, 1,
               traced(op(LinkOp::Reject, kLinkGiveUpReply), LinkTrace::RequestRejected,
                      static_cast<uint32_t>(data.size())));
  }
  if (data[0] == kRqStop)
    return act(m, LinkState::Stopping, 0, traced(op(LinkOp::Remove), LinkTrace::RqStopReceived));
  m.txSize = linkBuildFrame(data, m.tx);
  copyName(m.txSender, in.sender);
  return act(m, LinkState::Selecting, 0, opWrite(kLinkSel, true));
}

LinkAction stepSelecting(LinkMachine& m, const LinkInput& in) {
  if (m.phase == 0) return act(m, LinkState::Selecting, 1, opRead(m.turnaroundMs));
  // Whatever goes wrong, the request stays first in "VT" and is offered
  // again after the next idle answer.
  if (in.kind == LinkInputKind::Timeout) return enterPolling(m, LinkTrace::TimeoutOnSelect);
  if (in.byte == kLinkAck)
    return act(m, LinkState::Sending, 0, opWrite(std::span<const uint8_t>(m.tx.data(), m.txSize)));
  if (in.byte == kLinkNak) return enterPolling(m);
  return enterPolling(m, LinkTrace::SelectFailed, in.byte);
}

LinkAction stepSending(LinkMachine& m, const LinkInput& in) {
  if (m.phase == 0) return act(m, LinkState::Sending, 1, opRead(m.turnaroundMs));
  if (m.phase == 2) return enterPolling(m);  // removed
  if (in.kind == LinkInputKind::Timeout) {
    m.ackOverdue = true;
    return enterPolling(m, LinkTrace::TimeoutOnAck);
  }
  if (in.byte != kLinkAck) return enterPolling(m);
  // The box has the request: from now on its frames go to this sender.
  m.replyTo = m.txSender;
  return act(m, LinkState::Sending, 2, op(LinkOp::Remove));
}

LinkAction stepWaking(LinkMachine& m, const LinkInput& in) {
  switch (m.phase) {
    case 0:  // looked at "VT"
      if (in.kind == LinkInputKind::Request)
        return act(m, LinkState::Waking, 1, op(LinkOp::ResetQueued));
      // Arm only now: looking at the mailbox cancels an earlier arming.
      return act(m, LinkState::Waking, 2, op(LinkOp::ArmQueued));
    case 1:  // QueuedEvent reset; a request waits
      return endWakePhase(m);
    case 2: {  // armed
      LinkAction a = opWrite(kLinkCont);
      a.yieldAround = true;
      return act(m, LinkState::Waking, 3, a);
    }
    case 3:  // CONT written
      return act(m, LinkState::Waking, 4, opRead(kLinkWakeWaitMs));
    case 4:  // first answer byte, or the wait ended (time-out or a request arrived)
      if (in.kind == LinkInputKind::Timeout) return nextWakeAttempt(m);
      if (in.byte == kLinkPollChar || in.byte == kLinkEot) {
        m.wakeFirst = in.byte;
        return act(m, LinkState::Waking, 5, opRead(kLinkInterByteMs));
      }
      return enterDraining(m, LinkState::Waking);
    default:  // second answer byte
      if (in.kind == LinkInputKind::Byte &&
          ((m.wakeFirst == kLinkPollChar && in.byte == kLinkEnq) ||
           (m.wakeFirst == kLinkEot && in.byte == kLinkPollChar))) {
        m.woken = true;
        return endWakePhase(m);
      }
      return enterDraining(m, LinkState::Waking);
  }
}

LinkAction stepSilent(LinkMachine& m, const LinkInput&) { return enterPolling(m); }

LinkAction stepResetting(LinkMachine& m, const LinkInput& in) {
  switch (m.phase) {
    case 0:  // port closed: release every waiting sender
      m.ackOverdue = false;  // its request is answered with the others
      return act(m, LinkState::Resetting, 1, op(LinkOp::AnswerQueued, kLinkGiveUpReply));
    case 1:
      return act(m, LinkState::Resetting, 2, op(LinkOp::Reopen));
    case 2:
      if (in.kind == LinkInputKind::ReopenFailed) {
        m.running = false;
        LinkAction a;
        a.op = LinkOp::Exit;
        a.code = kLinkExitReopen + static_cast<uint32_t>(in.error);
        a.trace = LinkTrace::ExitThread;
        a.traceValue = a.code;
        // No box "0x00040000+erc": the reopen told the user already, in
        // words, that the port cannot be opened; the code is traced.
        a.sleepAfterMs = 1000;
        return act(m, LinkState::Ended, 0, a);
      }
      m.timeouts = 0;
      ++m.resets;
      return act(m, LinkState::Resetting, 3, opSleep(kLinkSilentPauseMs));
    default:
      return enterPolling(m);
  }
}

LinkAction stepStopping(LinkMachine& m, const LinkInput&) {
  m.running = false;
  LinkAction a;
  a.op = LinkOp::Exit;
  a.code = kLinkExitStopped;
  return act(m, LinkState::Ended, 0, a);
}

bool inputFits(LinkOp pending, LinkInputKind k) {
  switch (pending) {
    case LinkOp::Read: return k == LinkInputKind::Byte || k == LinkInputKind::Timeout;
    case LinkOp::Peek: return k == LinkInputKind::NoRequest || k == LinkInputKind::Request;
    case LinkOp::Reopen: return k == LinkInputKind::Reopened || k == LinkInputKind::ReopenFailed;
    case LinkOp::Exit:
    case LinkOp::BadInput: return false;
    default: return k == LinkInputKind::Done;
  }
}

}  // namespace

size_t linkBuildFrame(std::span<const uint8_t> data,
                      std::span<uint8_t, kLinkMaxRequest + kLinkFrameOverhead> out) {
  if (data.empty() || data.size() > kLinkMaxRequest) return 0;
  const size_t n = data.size();
  out[0] = kLinkSoh;
  out[1] = static_cast<uint8_t>(n);
  out[2] = 0;
  out[3] = kLinkStx;
  std::memcpy(&out[4], data.data(), n);
  out[4 + n] = kLinkEtx;
  uint8_t bcc = 0;
  for (size_t i = 1; i <= 4 + n; ++i) bcc ^= out[i];
  out[5 + n] = bcc;
  return n + kLinkFrameOverhead;
}

const char* linkStateName(LinkState s) {
  switch (s) {
    case LinkState::Draining: return "Draining";
    case LinkState::Polling: return "Polling";
    case LinkState::Receiving: return "Receiving";
    case LinkState::Delivering: return "Delivering";
    case LinkState::Idle: return "Idle";
    case LinkState::Waking: return "Waking";
    case LinkState::Selecting: return "Selecting";
    case LinkState::Sending: return "Sending";
    case LinkState::Silent: return "Silent";
    case LinkState::Resetting: return "Resetting";
    case LinkState::Stopping: return "Stopping";
    case LinkState::Ended: return "Ended";
  }
  return "?";
}

const char* linkOpName(LinkOp o) {
  switch (o) {
    case LinkOp::Write: return "Write";
    case LinkOp::Read: return "Read";
    case LinkOp::Sleep: return "Sleep";
    case LinkOp::Peek: return "Peek";
    case LinkOp::Remove: return "Remove";
    case LinkOp::Reject: return "Reject";
    case LinkOp::Deliver: return "Deliver";
    case LinkOp::ResetQueued: return "ResetQueued";
    case LinkOp::ArmQueued: return "ArmQueued";
    case LinkOp::ClosePort: return "ClosePort";
    case LinkOp::AnswerQueued: return "AnswerQueued";
    case LinkOp::Reopen: return "Reopen";
    case LinkOp::Exit: return "Exit";
    case LinkOp::BadInput: return "BadInput";
  }
  return "?";
}

void linkInit(LinkMachine& m, uint32_t turnaroundMs, std::string_view replyTo) {
  m = LinkMachine{};
  m.turnaroundMs = turnaroundMs < kLinkTurnaroundMin ? kLinkTurnaroundMin : turnaroundMs;
  copyName(m.replyTo, replyTo.empty() ? kDefaultReplyTo : replyTo);
  m.state = LinkState::Ended;
}

LinkAction linkStart(LinkMachine& m) {
  m.running = true;
  m.timeouts = 0;
  m.idles = 0;
  m.woken = false;
  return enterDraining(m, LinkState::Polling);
}

LinkAction linkStep(LinkMachine& m, const LinkInput& in) {
  if (m.state == LinkState::Ended || !inputFits(m.pending, in.kind)) {
    LinkAction a;
    a.op = LinkOp::BadInput;
    return a;
  }
  switch (m.state) {
    case LinkState::Draining: return stepDraining(m, in);
    case LinkState::Polling: return stepPolling(m, in);
    case LinkState::Receiving: return stepReceiving(m, in);
    case LinkState::Delivering: return stepDelivering(m, in);
    case LinkState::Idle: return stepIdle(m, in);
    case LinkState::Waking: return stepWaking(m, in);
    case LinkState::Selecting: return stepSelecting(m, in);
    case LinkState::Sending: return stepSending(m, in);
    case LinkState::Silent: return stepSilent(m, in);
    case LinkState::Resetting: return stepResetting(m, in);
    case LinkState::Stopping: return stepStopping(m, in);
    case LinkState::Ended: break;
  }
  LinkAction a;
  a.op = LinkOp::BadInput;
  return a;
}

LinkAction linkFatal(LinkMachine& m, LinkFatal what, int systemError) {
  const uint32_t err = static_cast<uint32_t>(systemError);
  LinkAction a;
  a.op = LinkOp::Exit;
  switch (what) {
    case LinkFatal::WriteFailed:
      // The port is closed first so that the next thread can open it.
      a.code = kLinkExitWrite + err;
      a.closePort = true;
      a.sleepBeforeMs = 1000;
      a.trace = LinkTrace::ExitThread;
      a.traceValue = a.code;
      a.sleepAfterMs = 500;
      break;
    case LinkFatal::OverlappedFailed:
      a.code = kLinkExitOverlapped + err;
      a.trace = LinkTrace::OverlappedFailed;
      a.traceValue = err;
      a.sleepAfterMs = 500;
      a.boxText = "0x0002000+erc";
      a.boxCaption = "xmit";
      break;
    case LinkFatal::OpenFailed:
      a.code = kLinkExitOpen + err;
      a.trace = LinkTrace::ExitThread;
      a.traceValue = a.code;
      // The open told the user in words (the port and the system error);
      // the bare code "0x0003000+erc" is for the trace only.
      a.sleepAfterMs = 1000;
      break;
  }
  m.running = false;
  return act(m, LinkState::Ended, 0, a);
}

const char* linkTraceText(const LinkAction& a, std::span<char> out) {
  if (out.empty()) return "";
  const char* fmt = "";
  switch (a.trace) {
    case LinkTrace::None: fmt = ""; break;
    case LinkTrace::TimeoutOnPol: fmt = "timeout on pol"; break;
    case LinkTrace::RqStopReceived: fmt = "RQ_STOP received"; break;
    case LinkTrace::TimeoutOnAck: fmt = "timeout on ack"; break;
    case LinkTrace::TimeoutOnSelect: fmt = "timeout on select"; break;
    case LinkTrace::SelectFailed: fmt = "select failed %02X"; break;
    case LinkTrace::RequestRejected: fmt = "request of %u bytes cannot be framed"; break;
    case LinkTrace::ExitThread: fmt = "Exit Protocol Thread, erc %08X"; break;
    case LinkTrace::OverlappedFailed: fmt = "overlapped write failed Erc = %08X"; break;
    case LinkTrace::LateAck: fmt = "late ack: request taken"; break;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(out.data(), out.size(), fmt, static_cast<unsigned>(a.traceValue));
#pragma GCC diagnostic pop
  return out.data();
}
