// Small text records the programs keep between runs (the last send, the
// knit position): read whole with a size limit, and replaced whole, so a
// crash or a full disk leaves the old record or the new one, never half.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class SmallFileResult { Ok, NoFile, TooLarge, SystemError };

// Reads the file at `path` into `out` when it holds at most `maxBytes`.
SmallFileResult smallFileRead(const std::string& path, size_t maxBytes, std::string& out);

// Writes `text` to a new file beside `path`, syncs it and renames it over
// `path`. False on failure, with errno telling why and `path` unchanged.
bool smallFileReplace(const std::string& path, std::string_view text);
