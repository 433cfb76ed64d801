// Shared between coll.cpp and coll_table.cpp: the table record and the small
// text helpers both use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CollTable {
  int32_t fields = 0;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> names;   // row -5, also row -1 with a field index
  std::vector<std::string> format;  // row -6
  std::string wide1;                // (-1, -4)
  std::string wide2;                // (-1, -5)
  int32_t selection = -1;
};

namespace collinternal {

// Copies `text` into buffer (terminated, cut to size - 1). Returns the
// characters stored plus one, or 0 when there is no room at all.
int32_t copyText(std::string_view text, char* buffer, int32_t size);

// ASCII case-insensitive ordering for item and collection names.
struct CaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

}  // namespace collinternal
