#pragma once

#include <string>
#include <vector>

#include "platform/folder_listing.h"

// Every name a listing of `pattern` under `filter` hands out, in its order.
inline std::vector<std::string> ListAll(FindState& state, const std::string& pattern,
                                        EntryFilter filter) {
  std::vector<std::string> names;
  for (std::string name = FindFirstEntry(state, pattern, filter); !name.empty();
       name = FindNextEntry(state, filter)) {
    names.push_back(name);
  }
  return names;
}
