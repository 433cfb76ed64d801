// Worker threads of the long box commands (retrieval, calibration, the
// knitting run).
//
// A worker runs one body function on its own thread with a small stack (the
// 64 KiB the commands ask for, more under the sanitizers) and keeps the
// body's result. The caller waits for it with a time-out and may let go of
// the handle before the body ends: the thread then finishes on its own and
// frees what it shares with the caller, so a dialog that stops waiting after
// its 2000 ms never leaves a dangling record behind.
//
// Thread safety: every function may be called from any thread; one handle
// belongs to one owner.
#pragma once

#include <cstdint>

struct LpWorker;

// The body: gets `arg`, returns the command's result (1 / -1 for the
// commands).
using LpWorkerBody = int (*)(void* arg);

// Starts `body(arg)` on a new thread. Returns the handle, or null with the
// errno value in *sysError (may be null) when no thread could be made.
LpWorker* lpWorkerStart(LpWorkerBody body, void* arg, int* sysError);

// Waits up to `ms` (0: just looks) for the body to return; true when it has,
// with its result in *result (may be null).
bool lpWorkerWait(LpWorker* worker, uint32_t ms, int* result);

// Lets go of the handle; a body still running finishes on its own. Null
// does nothing.
void lpWorkerRelease(LpWorker* worker);
