// One program per port: the lock that serial programs on Linux share.
//
// Two programs on one port hang each other: each takes bytes the other
// waits for. TIOCEXCL keeps other users' programs out, but not root's, and
// its refusal is a bare "busy". So every program of ours that opens a port
// (LpUtil, lptool, lploader, the probe) also
//
//   - takes flock(LOCK_EX | LOCK_NB) on the open device. The kernel drops it
//     when the descriptor closes, however the program ends, and it binds
//     root as well;
//   - writes a lock record, the UUCP-style file "LCK..<name>" (<name> is the
//     device's path under /dev, '/' written as '_': LCK..ttyUSB0,
//     LCK..pts_3) holding the pid as ten digits and a newline, then the
//     program's name and a newline. It goes into /run/lock when that folder
//     can be written, else into $XDG_RUNTIME_DIR, else the cache folder.
//     Other serial programs that follow the convention see it, and a second
//     program of ours reads it to name the holder.
//
// A record whose pid no longer runs is stale and removed. A live record of
// another program refuses the port even when the flock was free (that
// program keeps the convention, not flock). A holder found without a record
// (a program that only takes flock) is named from /proc/locks.
//
// The simulated box's memory is locked the same way (portLockFile): flock on
// a lock file beside the memory, whose contents are the record.
//
// No Qt, no other part of the system: lploader links this too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PortHolder {
  long pid = 0;         // 0: unknown
  std::string program;  // "" when unknown
};

enum class [[nodiscard]] PortLockResult {
  Ok = 0,
  Busy,         // another program holds it; the holder is filled in
  SystemError,  // the lock file cannot be made or locked; errno kept
};

const char* portLockResultName(PortLockResult r);

// A lock held by this process; give it back with portLockRelease.
struct PortLock {
  int fd = -1;          // the locked descriptor
  bool ownsFd = false;  // a lock file of ours (closed on release), not a port
  std::string record;   // the record we wrote, removed on release ("" none)
};

// Locks the device `devicePath`, open on `fd`: flock plus the record. On
// Busy the flock is not kept and `*holder` (may be null) names the holder.
// A file system that refuses flock, or no folder for the record, is no
// reason to refuse the port: Ok is returned with what could be taken.
PortLockResult portLockDevice(int fd, const std::string& devicePath, PortLock& out, PortHolder* holder);

// Locks `lockPath` (created 0600 when missing; its folder must exist) and
// writes this process's record into it. Busy with `*holder` from the file
// when another program holds it; SystemError (errno kept) when it cannot
// be opened.
PortLockResult portLockFile(const std::string& lockPath, PortLock& out, PortHolder* holder);

// Gives the lock back: removes our record, closes a lock file of ours (a
// port's descriptor is the caller's: release before closing it). Safe on an
// empty lock.
void portLockRelease(PortLock& lock);

// Who holds the device `devicePath`: its live record, else its flock in
// /proc/locks. For a port that open() refused as busy (TIOCEXCL). False
// when nobody can be named.
bool portLockFindHolder(const std::string& devicePath, PortHolder& out);

// Who holds the lock file `lockPath`; false when it is free (whatever a
// crashed holder left in it) or unreadable.
bool portLockFileHolder(const std::string& lockPath, PortHolder& out);

// The record's file name for a device: "LCK..ttyUSB0" for /dev/ttyUSB0 (the
// device's real path, so that a symbolic link and its target agree).
std::string portLockRecordName(const std::string& devicePath);

// The folders a record may be in, in the order they are tried.
std::vector<std::string> portLockDirs();

// "lptool (pid 123)", or "another program" when the holder is unknown.
std::string portHolderText(const PortHolder& h);

// "the port P is in use by lptool (pid 123)": the refusal every program
// shows.
std::string portInUseText(std::string_view port, const PortHolder& h);
std::string portInUseText(std::string_view port, std::string_view holderText);
