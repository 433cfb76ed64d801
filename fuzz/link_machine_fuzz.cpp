// The link machine under arbitrary answers: the input decides, action by
// action, what the port, the mailbox and the reopen report. The machine
// must never ask for something out of order (BadInput) nor read or write
// outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "LpUtil/link/link_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  size_t at = 0;
  auto next = [&]() -> int { return at < size ? data[at++] : -1; };
  LinkMachine m;
  linkInit(m, 200, "VTKnit");
  LinkAction a = linkStart(m);
  std::vector<uint8_t> request;
  for (int steps = 0; steps < 20000 && a.op != LinkOp::Exit; ++steps) {
    volatile uint8_t sink = 0;
    for (uint8_t b : a.bytes) sink = static_cast<uint8_t>(sink ^ b);
    LinkInput in = linkDone();
    switch (a.op) {
      case LinkOp::Read: {
        const int s = next();
        if (s < 0) return 0;
        in = (s & 1) ? linkTimeout() : linkByte(static_cast<uint8_t>(next() & 0xFF));
        break;
      }
      case LinkOp::Peek: {
        const int n = next();
        if (n < 0) return 0;
        if (n == 0) {
          in = linkNoRequest();
        } else {
          // Lengths up to 260: beyond what a frame can carry.
          request.assign(static_cast<size_t>(n) + static_cast<size_t>(next() & 7), 0);
          for (uint8_t& b : request) b = static_cast<uint8_t>(next() & 0xFF);
          in = linkRequest(request, "Fuzz");
        }
        break;
      }
      case LinkOp::Reopen: in = (next() & 1) ? linkReopenFailed(5) : linkReopened(); break;
      case LinkOp::BadInput: std::abort();
      default: break;
    }
    a = linkStep(m, in);
  }
  char text[96];
  (void)linkTraceText(a, text);
  return 0;
}
