// Where the program keeps its files on Linux.
//
//   config folder  $XDG_CONFIG_HOME/Quenvale (default ~/.config/Quenvale):
//                  VTKnit.ini, dia.ini, win.ini
//   cache folder   $XDG_CACHE_HOME/Quenvale (default ~/.cache/Quenvale), mode
//                  0700: converted ".sti" files, dump files, preview pages,
//                  the simulator's state
//   result file    "lploader.ret" in $APPDATA when set, else the cache folder
//
// Every function fills a std::string and returns a PathResult; the folders
// are created (with their parents) on demand.
#pragma once

#include <string>
#include <string_view>

enum class [[nodiscard]] PathResult {
  Ok = 0,
  NoHome,       // neither the XDG variable nor HOME is set
  SystemError,  // mkdir/chmod failed; errno is kept
};

const char* pathResultName(PathResult r);

// The config folder, created when missing.
PathResult pathConfigDir(std::string& out);

// The private cache folder, created when missing and kept at mode 0700.
PathResult pathCacheDir(std::string& out);

// A file in the config / cache folder. `name` must be a bare file name.
PathResult pathConfigFile(std::string_view name, std::string& out);
PathResult pathCacheFile(std::string_view name, std::string& out);

// The full path of "lploader.ret": $APPDATA/lploader.ret when APPDATA is set
// and not empty, else lploader.ret in the cache folder. Shared by LpUtil,
// lptool and lploader so that both sides agree on the file.
PathResult pathLoaderResultFile(std::string& out);

// Makes `name` safe to use as a file name inside one of our folders: drops
// everything up to the last '/' or '\\', keeps letters, digits, blank, '.',
// '-', '_', '+', '(' and ')', replaces anything else by '_', and refuses the
// names "", "." and ".." by returning "_". Used for names that come from
// outside (the box, a file's contents).
std::string pathSafeFileName(std::string_view name);

// Creates `dir` and its parents with `mode` (existing folders are kept).
PathResult pathMakeDirs(const std::string& dir, unsigned mode);
